#include "dictionary/dictionary_services.h"

#include "core/general_routines.h"
#include "dictionary/dictionary_data.h"
#include "dictionary/dictionary_forms.h"
#include "platform/text_control.h"
#include "platform/vb.h"

#include <algorithm>

using dictionary::Entry;
using dictionary::Forms_Of;

// The first entry in table order whose whole word is the word answers. A
// sound is also found for the word without the article its entry has, or with
// one the entry lacks ("hund" for "en hund"), and past an entry of the same
// word that has no sound of its own.
int Locate_Foreign_Word(const QString& word, Locate_Purpose purpose) {
  Wait_For_Dictionary();  // the entries are made at their first use
  dictionary::Forms();
  const QString w = platform::Trim(word.toLower());
  if (w.isEmpty()) return 0;
  const int exact = dictionary::First_With_Trimmed(w);
  if (purpose == Locate_Purpose::Field) return exact;
  auto has_sound = [](int p) { return p != 0 && dictionary::Entry_Number_Value(Entry(p).Sound_Number) != 0; };
  if (has_sound(exact)) return exact;
  const QString bare = Strip_Leading_Article(w, static_cast<std::int16_t>(std::min<qsizetype>(w.size(), 32767)));
  for (const int p : dictionary::All_With_Stripped(bare))
    if (has_sound(p)) return p;
  return exact;
}

std::int16_t Foreign_Word_Sound_Number(const QString& word) {
  Wait_For_Dictionary();  // the entries are made at their first use
  const int p = Locate_Foreign_Word(word, Locate_Purpose::Sound_Number);
  return p == 0 ? 0 : dictionary::Entry_Number_Value(Entry(p).Sound_Number);
}

QString Find_Foreign_Word(const QString& word, std::int16_t selector) {
  Wait_For_Dictionary();  // the entries are made at their first use
  const int p = Locate_Foreign_Word(word, Locate_Purpose::Field);
  if (p == 0) return {};
  const Dictionary_Entry& e = Entry(p);
  switch (selector) {
    case 0:
    case 1: return e.Finnish_Word;
    case 2: return e.Sound_Number;
    case 3: return u' ' + QString::number(p);
    case 4: return e.Picture_Number;
    case 5: return e.Own_Row ? QStringLiteral("True") : QStringLiteral("False");
    default: return {};
  }
}

void Format_Dictionary_Entry(platform::TextControl& SKinfo, Measuring_Label& lSovitus, const QString& word,
                             const QString& translation, const QString& inflection, const QString& base_form,
                             const QString& extra, std::int16_t number, std::int16_t /*rebuild*/) {
  using namespace entry_colours;
  struct Run {
    QString text;
    long colour;
    bool bold;
    bool link;
  };
  std::vector<Run> runs;
  auto part = [&](const QString& label, const QString& text, long colour) {
    if (text.isEmpty()) return;
    runs.push_back({label, Label, false, false});
    runs.push_back({text, colour, true, false});
  };
  part(QStringLiteral("Sana: "), word, Word);
  if (!translation.isEmpty()) {
    runs.push_back({QStringLiteral(" = "), Label, false, false});
    // Each "£" joins two translations; it shows as a white " = ".
    const QStringList pieces = translation.split(QChar(0x00A3));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
      if (i > 0) runs.push_back({QStringLiteral(" = "), Label, true, false});
      if (!pieces[i].isEmpty()) runs.push_back({pieces[i], Translation, true, false});
    }
  }
  part(QStringLiteral(" Lisätieto: "), extra, Extra);
  part(QStringLiteral(" Taivutus: "), inflection, Inflection);
  if (!base_form.isEmpty()) {
    runs.push_back({QStringLiteral(" Perusmuoto: "), Label, false, false});
    runs.push_back({base_form, Base_Form, true, true});
  }

  SKinfo.SetLockWindowUpdate(true);
  SKinfo.Clear();
  QString text;
  for (const Run& r : runs) text += r.text;
  SKinfo.SetText(text);
  SKinfo.SetFormatSelection(true);
  long start = 0;
  for (const Run& r : runs) {
    SKinfo.SetSelStart(start);
    SKinfo.SetSelLength(r.text.size());
    SKinfo.SetForeColor(r.colour);
    SKinfo.SetFontBold(r.bold);
    SKinfo.SetFontUnderline(r.link ? 1 : 0);
    if (r.link) {
      const int id = SKinfo.FieldInsert(r.text);
      SKinfo.SetFieldKind(id, 1);
      SKinfo.SetFieldData(id, QString::number(number));
    }
    start += r.text.size();
  }

  // One line at 10 points when it fits, else 8 points on one, two or more lines.
  lSovitus.Font_Size = 10;
  lSovitus.Set_Caption(platform::Trim(SKinfo.Text()));
  auto place = [&](int topTwips, int heightTwips) {
    SKinfo.setGeometry(SKinfo.x(), platform::CInt(topTwips / 15.0), SKinfo.width(), platform::CInt(heightTwips / 15.0));
  };
  SKinfo.SetFormatSelection(false);
  int scroll = 0;
  if (SKinfo.width() >= lSovitus.Width) {
    place(2400, 350);
    SKinfo.SetFontSize(10);
  } else {
    place(2310, 475);
    SKinfo.SetFontSize(8);
    lSovitus.Font_Size = 8;
    lSovitus.Measure();
    scroll = 2 * SKinfo.width() <= lSovitus.Width ? 2 : 0;
    if (SKinfo.width() > lSovitus.Width) place(2420, 330);
  }
  SKinfo.setProperty("ScrollBars", scroll);
  SKinfo.SetFormatSelection(true);
  SKinfo.SetSelStart(SKinfo.TextLength());
  SKinfo.SetSelLength(0);
  SKinfo.SetLockWindowUpdate(false);
}
