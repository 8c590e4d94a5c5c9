#include "dictionary/dictionary_services.h"

#include "core/general_routines.h"
#include "dictionary/dictionary_data.h"
#include "dictionary/dictionary_forms.h"
#include "platform/text_control.h"
#include "platform/vb.h"

#include <algorithm>

using dictionary::Entry;
using dictionary::Forms_Of;

namespace {

QString Strip(const QString& text, qsizetype n) {
  return Strip_Leading_Article(text, static_cast<std::int16_t>(std::clamp<qsizetype>(n, 0, 32767)));
}

// The word as the location compares it: lower-cased and trimmed, whether it
// begins with an article, its key.
struct Sought {
  QString w;
  bool art = false;
  QString kw;
  qsizetype m = 0;  // length of the key from the first tests on

  explicit Sought(const QString& word) {
    w = platform::Trim(word.toLower());
    art = Strip(w, w.size()) != w;
    kw = Collation_Key(w).toLower();
  }
  // The compared form of the entry at p and its key.
  QString Form(int p) const {
    const auto& f = Forms_Of(p);
    return art ? f.Trimmed.Text : platform::Trim(f.Stripped.Text.left(m));
  }
  QString Key(int p, const QString& form) const {
    const auto& f = Forms_Of(p);
    return art ? f.Trimmed.Key : f.Stripped.Key_Of_Left(form.size());
  }
  bool Key_Matches(const QString& key) const { return platform::Trim(key.left(kw.size()).toLower()) == kw; }
};

struct Bisection {
  bool found = false;
  int mid = 1;
  int examined = 1;  // the entry whose form was taken last
};

// The first and last tests and the bisection by sort keys.
Bisection Bisect(Sought& s) {
  Bisection r;
  const int last = dictionary::Last_Entry();
  if (last < 1) return r;
  int lo = 1, hi = last;
  s.m = s.w.size();
  auto untrimmed = [&](int p) {
    const auto& f = Forms_Of(p);
    return s.art ? f.Lower : f.Stripped.Text.left(s.m);
  };
  QString form = untrimmed(1);
  s.m = s.kw.size();
  if (form == s.w) {
    r.found = true;
    return r;
  }
  form = untrimmed(hi);
  r.examined = hi;
  if (form == s.w) {
    r.found = true;
    r.mid = hi;
    return r;
  }
  while (!r.found && hi - lo > 1) {
    r.mid = (lo + hi) / 2;
    form = s.Form(r.mid);
    r.examined = r.mid;
    QString ke = s.Key(r.mid, form);
    const QString lastForm = form;
    if (s.Key_Matches(ke)) {
      // Near the key's hit, the entry whose real spelling begins with the word.
      const int saved = r.mid;
      int dir = -1;
      for (;;) {
        if (platform::Trim(form.left(s.w.size())) == s.w) break;
        r.mid += dir;
        if (r.mid < 1 || r.mid > last) {
          r.mid = saved;
          break;
        }
        form = s.Form(r.mid);
        r.examined = r.mid;
        ke = s.Key(r.mid, form);
        if (!s.Key_Matches(ke)) {
          if (dir == 1) {
            r.mid = saved;
            break;
          }
          dir = 1;
          r.mid = saved;
        }
      }
      if (r.mid == saved) r.examined = saved;
      r.found = true;
    } else {
      const QString a = Strip(platform::Trim(ke.toLower()), s.m);
      const QString b = Strip(s.kw, s.m);
      if (a < b) lo = r.mid;
      if (a > b) hi = r.mid;
      const QString stripped = Strip(ke, s.m);
      if (stripped == b) {
        if (lastForm == stripped && s.kw != b) ++r.mid;
        r.found = true;
      } else if (a == b) {
        r.found = true;  // neither less nor greater: the bisection ends here
      }
    }
  }
  return r;
}

}  // namespace

int Locate_Foreign_Word(const QString& word, Locate_Purpose purpose) {
  dictionary::Forms();
  Sought s(word);
  Bisection r = Bisect(s);
  if (!r.found) return 0;
  const int last = dictionary::Last_Entry();
  const qsizetype lw = s.w.size();
  auto c_of = [&](int p) {
    const auto& f = Forms_Of(p);
    return s.art ? f.Trimmed.Text : f.Stripped.Text.left(std::min(s.m, lw));
  };
  const QString sw_sound = Strip(s.w.left(s.m), s.m);
  const QString sw_find = Strip(s.w, s.m);
  auto text_differs = [&](const QString& c) {
    return purpose == Locate_Purpose::Sound_Number ? Strip(c.left(s.m), sw_sound.size()) != sw_sound
                                                   : Strip(c, sw_find.size()) != sw_find;
  };
  // Back to the first entry of the matching run.
  int mid = std::clamp(r.mid, 1, last);
  QString c = c_of(r.examined);
  QString ke = s.art ? Forms_Of(r.examined).Trimmed.Key : Forms_Of(r.examined).Stripped.Key_Of_Left(c.size());
  const QString kwLeft = s.kw.left(s.m);
  while (mid != 1) {
    if (ke.toLower().left(s.m) != kwLeft && text_differs(c)) break;
    --mid;
    c = c_of(mid);
    const auto& f = Forms_Of(mid);
    ke = (s.art ? f.Trimmed.Key : f.Stripped.Key_Of_Left(c.size())).left(lw);
  }
  if (purpose == Locate_Purpose::Sound_Number) {
    if ((s.art && c != s.w) || (!s.art && c != Strip(s.w, lw))) ++mid;
  } else {
    const int count = std::min<int>(Dictionary_Entry_Count, last);
    while (Forms_Of(mid).Lower != s.w && mid < count && mid > 1) ++mid;
    if (Forms_Of(mid).Trimmed.Text != s.w) ++mid;
  }
  if (mid < 1 || mid > last) return 0;
  return Forms_Of(mid).Trimmed.Text == s.w ? mid : 0;
}

std::int16_t Foreign_Word_Sound_Number(const QString& word) {
  const int p = Locate_Foreign_Word(word, Locate_Purpose::Sound_Number);
  return p == 0 ? 0 : dictionary::Entry_Number_Value(Entry(p).Sound_Number);
}

QString Find_Foreign_Word(const QString& word, std::int16_t selector) {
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
