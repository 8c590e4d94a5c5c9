// What a selected row of the dictionary's lists shows: the second list (the
// translations of the selected word), the sound numbers the listen button
// plays, the picture number, the back button's target and the entry text.
#include "dictionary/dictionary_services.h"
#include "dictionary/dictionary_window.h"

#include "core/general_routines.h"
#include "dictionary/dictionary_forms.h"
#include "dictionary/open_dictionary.h"
#include "frame/tooltip.h"
#include "platform/text_control.h"
#include "platform/vb.h"

#include <QLineEdit>
#include <QListWidget>

using dictionary::Entry;
using dictionary::Entry_Number_Value;
using Side = Dictionary_Side;

namespace {

QString Strip_Whole(const QString& text) {
  return Strip_Leading_Article(text, platform::To_Int16(std::min<qsizetype>(text.size(), 32767)));
}

// An entry's picture number; an empty text is no picture.
std::int16_t Picture_Of(const Dictionary_Entry& e) { return e.Picture_Number.isEmpty() ? 0 : Entry_Number_Value(e.Picture_Number); }

QStringList Items(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

}  // namespace

// Switching the timer off and on starts its 100 ms afresh, so moving quickly through the rows
// keeps putting off the tick that writes the entry text.
void frmSanakirja::Restart_NappiKello() {
  NappiKello.Set_Enabled(false);
  NappiKello.Set_Interval(100);
  NappiKello.Set_Enabled(true);
}

// Sets the count Kuvakello goes on from: the Show methods pass 0, the second list's focus handlers
// 5. A timer already running is left on; just its count changes.
void frmSanakirja::Start_Picture(std::int16_t ticks) {
  if (Dictionary_Pictures_On != -1) return;
  Picture_Tick_Count = ticks;
  if (!Kuvakello.Enabled()) Kuvakello.Set_Enabled(true);
}

// Looks from the end of the index down, so an entry listed twice gives its highest position; 0
// means it is not in the index.
std::int16_t frmSanakirja::Word_Index_Position(std::int16_t entry) {
  for (int k = Dictionary_Word_Index.UBound(); k >= 1; --k)
    if (Dictionary_Word_Index[k] == entry) return static_cast<std::int16_t>(k);
  return 0;
}

// Fills the first row whose foreign word, Finnish word and base form are all empty; with no free
// row the entry is dropped. Show_Foreign_Entry appends one list item after each call, which keeps
// row r the partner of list item r.
void frmSanakirja::TäytäListaSuomi(std::int16_t /*unused*/, std::int16_t entry) {
  for (int r = Translation_Rows.LBound(); r <= Translation_Rows.UBound(); ++r) {
    Translation_Row& row = Translation_Rows[r];
    if (!row.Foreign_Word.isEmpty() || !row.Finnish_Word.isEmpty() || !row.Foreign_Base_Form.isEmpty()) continue;
    const Dictionary_Entry& e = Entry(entry);
    row = {e.Foreign_Word, e.Finnish_Word, e.Inflection, e.Foreign_Base_Form, e.Extra_Information, entry};
    return;
  }
}

// Starts the second run of a Show method: the flag at -1 makes it write the entry text, and it
// sets the flag back to 0 itself. The timer must be switched off after the call, because both
// methods restart it and the tick would otherwise repeat.
void frmSanakirja::NappiKello_Timer() {
  Entry_Text_Due = -1;
  if (Is_White(Side::Finnish)) Show_Finnish_Entry();
  else Show_Foreign_Entry();
  NappiKello.Set_Enabled(false);
}

// The Finnish view: the selected Finnish word's translations into the second list.
void frmSanakirja::Show_Finnish_Entry() {
  Restart_NappiKello();
  Shown_Sound_Numbers.ReDim(0, 0);
  const int selected = Selected_Row(Side::Finnish);
  // Window row 0 is the entry before the first match, so list row 0 belongs to window row 1. With
  // nothing selected (-1) this reads window row 0.
  const std::int16_t e = Dictionary_Window[selected + 1];
  const Dictionary_Entry& E = Entry(e);
  const QString rowText = selected >= 0 ? platform::Trim(Lista_suomi->item(selected)->text()) : QString();
  QString base;
  if (Entry_Text_Due == -1) SKinfo->Clear();
  if (!E.Foreign_Base_Form.isEmpty()) {
    base = Find_Foreign_Word(E.Foreign_Base_Form, 0);
    Back_Tag = QString::number(e);
    Shared_Tooltip.Set_ToolText(SKinfo, Link_Hint_Text);
  } else {
    Shared_Tooltip.Set_ToolText(SKinfo, QString());
  }
  SKinfo->SetSelLength(0);

  // The first index position with this Finnish word (never before position 0).
  int p = Word_Index_Position(e) - 1;
  while (p >= 1 && platform::Trim(Entry(dictionary::Index_Entry(p)).Finnish_Word) == rowText) --p;
  // The walk stops one before the run. With the word at positions 6 to 8 and the entry at 8, p
  // goes 7, 6, 5 and comes back to 6. An entry missing from the index starts at -1 and ends at 0.
  ++p;
  Clear_List(Side::Foreign);
  Dictionary_Entry_Number = Picture_Of(Entry(dictionary::Index_Entry(p)));
  const Dictionary_Entry first = Entry(dictionary::Index_Entry(p));

  Shown_Sound_Numbers.ReDim(0, 100);
  Translation_Rows.ReDim(0, 20);
  int j = 0;
  for (;;) {
    const Dictionary_Entry& C = Entry(dictionary::Index_Entry(p));
    if (platform::Trim(C.Finnish_Word) != rowText) break;
    ++j;
    Shown_Sound_Numbers.ReDim_Preserve(std::max(j, Shown_Sound_Numbers.UBound()));
    Translation_Rows.ReDim_Preserve(std::max(j, Translation_Rows.UBound()));
    // In this view Number holds an index position, not an entry number, and rows count from 1.
    // Lista_englanti_GotFocus relies on both: it reads row selected + 1 and goes through
    // Index_Entry.
    Translation_Rows[j].Number = static_cast<std::int16_t>(p);
    const QString inflection = platform::Trim(C.Inflection);
    Add_List_Item(Side::Foreign, inflection.isEmpty() ? C.Foreign_Word : C.Foreign_Word + QStringLiteral(", ") + C.Inflection);
    Shown_Sound_Numbers[j] = Entry_Number_Value(C.Sound_Number);
    ++p;
    if (p > Dictionary_Word_Index.UBound()) break;
  }
  Shown_Sound_Numbers.ReDim_Preserve(j);

  // The translations joined by "£ ", which the entry text shows as " = ".
  QString translation;
  // Items "hund" and "vovve" give " hund£ vovve£"; cutting the last sign and the outer spaces
  // leaves "hund£ vovve".
  for (const QString& item : Items(Lista_englanti)) translation += u' ' + item + QChar(0x00A3);
  if (translation.endsWith(QChar(0x00A3))) translation.chop(1);
  translation = platform::Trim(translation);
  if (Lista_englanti->count() == 0) Add_List_Item(Side::Foreign, first.Foreign_Word + u' ' + first.Inflection);
  Start_Picture(0);
  if (Entry_Text_Due == -1) {
    search.Box_Switch_Allowed = -1;
    Entry_Text_Due = 0;
    Format_Dictionary_Entry(*SKinfo, lSovitus, platform::Trim(E.Finnish_Word) + u' ', translation, QString(), base,
                            E.Extra_Information, e, -1);
  }
  SKinfo->SetSelLength(0);
  (Is_White(Side::Finnish) ? Suomalainen_teksti : Englantilainen_teksti)->setFocus();
}

// The Swedish view: the selected word's Finnish translations and those of its homographs.
void frmSanakirja::Show_Foreign_Entry() {
  // A scroll request lasts for one search: left at -1 it could shift the window again at the next
  // search and would keep that search from selecting row 0.
  search.Scroll_Request = 0;
  Restart_NappiKello();
  Shown_Sound_Numbers.ReDim(0, 1);
  const std::int16_t e = Dictionary_Window[Selected_Row(Side::Foreign) + 1];
  const Dictionary_Entry E = Entry(e);
  const QString W = platform::Trim(E.Foreign_Word);
  Shown_Sound_Numbers[1] = Entry_Number_Value(E.Sound_Number);
  if (Entry_Text_Due == -1) {
    SKinfo->Clear();
    if (!E.Foreign_Base_Form.isEmpty() && E.Own_Row) {
      Shared_Tooltip.Set_ToolText(SKinfo, Link_Hint_Text);
      // SKinfo_Link_Click leaves the redraw pending at -1 after a jump, so the text run for the
      // word jumped to does not overwrite the entry to go back to.
      if (search.Window_Redraw_Pending == 0) Back_Tag = QString::number(e);
    } else {
      Shared_Tooltip.Set_ToolText(SKinfo, QString());
    }
  }
  SKinfo->SetSelLength(0);
  Dictionary_Entry_Number = Picture_Of(E);

  // The first run fills the list and Translation_Rows; the text run skips this and works on what
  // the first one left there.
  if (Entry_Text_Due == 0) {
    Clear_List(Side::Finnish);
    Translation_Rows.ReDim(0, 20);
    auto filled = [&] { return Lista_suomi->count(); };
    auto finnish_of_row = [&](int r) -> QString {
      const Translation_Row& row = Translation_Rows[r];
      return row.Finnish_Word;
    };
    // Homographs: the same word once articles are removed, with the same inflection.
    const QString key = Strip_Whole(W).toLower();
    auto same_word = [&](int n) {
      const Dictionary_Entry& N = Entry(n);
      return Strip_Whole(platform::Trim(N.Foreign_Word)).toLower() == key && N.Inflection == E.Inflection;
    };
    // Puts entry n into the list if it is a homograph not yet shown. An entry without a Finnish
    // word is shown through its base form and is a duplicate when a row already has f as its
    // Finnish word. A plain word is also compared with the translations of the base forms in
    // earlier rows.
    auto offer = [&](int i, int n) {
      if (!same_word(n)) return;
      const Dictionary_Entry& N = Entry(n);
      QString text;
      bool duplicate = false;
      if (N.Finnish_Word.isEmpty()) {
        const QString f = Find_Foreign_Word(N.Foreign_Base_Form, 0);
        text = f + QStringLiteral(" (=") + N.Foreign_Base_Form + u')';
        for (int r = 0; r < filled() && !duplicate; ++r) duplicate = finnish_of_row(r) == f;
      } else {
        text = N.Finnish_Word;
        for (int r = 0; r < filled() && !duplicate; ++r) {
          const Translation_Row& row = Translation_Rows[r];
          duplicate = row.Finnish_Word == text ||
                      (row.Finnish_Word.isEmpty() && Find_Foreign_Word(row.Foreign_Base_Form, 0) == text);
        }
      }
      // Twenty-one rows fit, 0 to 20. The test comes before both writes, so the list and the table
      // gain a row together or not at all.
      if (duplicate || filled() > Translation_Rows.UBound()) return;
      TäytäListaSuomi(static_cast<std::int16_t>(i), static_cast<std::int16_t>(n));
      Add_List_Item(Side::Finnish, text);
    };
    const int last = Dictionary_Entries.UBound();
    // Goes outwards from the entry, so nearer homographs come first: for e = 10 the order is 10,
    // 9, 11, 8 and so on, covering 4 to 15. Up to e = 5 it looks forward only, e = 3 covering 3 to
    // 6, which keeps e - 1 - i from falling below 0.
    for (int i = 0; i <= std::min<int>(e, 5); ++i) {
      if (e + i <= last) offer(i, e + i);  // the last entry too: it has its translation row
      if (e > 5) offer(i, e - 1 - i);
    }
    // One homograph of an inflected form: a form spelled like one of this word's forms.
    bool added = false;
    // Foreign_Match_List holds the entries the search collected, from slot 1. K is a form of the
    // selected word; K2 is spelled like K but has another base form. The first such K2 not yet
    // listed ends both loops.
    for (int a = 1; a <= Foreign_Match_List.UBound() && !added; ++a) {
      const Dictionary_Entry& K = Entry(Foreign_Match_List[a]);
      if (K.Foreign_Base_Form != W) continue;
      for (int b = 1; b <= Foreign_Match_List.UBound() && !added; ++b) {
        const Dictionary_Entry& K2 = Entry(Foreign_Match_List[b]);
        if (K2.Foreign_Base_Form == W || K2.Foreign_Word != K.Foreign_Word || K2.Foreign_Base_Form.isEmpty()) continue;
        const QString f = Find_Foreign_Word(K2.Foreign_Base_Form, 0);
        const QString text = f + QStringLiteral(" (=") + K2.Foreign_Base_Form + u')';
        bool duplicate = false;
        for (int r = 0; r < filled() && !duplicate; ++r) duplicate = finnish_of_row(r) == f || finnish_of_row(r) == text;
        if (duplicate || filled() > Translation_Rows.UBound()) continue;
        TäytäListaSuomi(0, Foreign_Match_List[b]);
        Add_List_Item(Side::Finnish, text);
        added = true;
      }
    }
  }

  // Both runs: the rows cut to the list, each text once, the wanted word first.
  Translation_Rows.ReDim_Preserve(std::max(0, Lista_suomi->count() - 1));
  QStringList texts;
  QList<Translation_Row> rows;
  const QStringList items = Items(Lista_suomi);
  // Text and row are added as a pair, with an empty row where the table has none, so index i means
  // the same translation in both.
  for (int i = 0; i < items.size(); ++i) {
    if (eiListalla(items[i], texts)) continue;
    texts << items[i];
    rows << (Translation_Rows.In_Range(i) ? Translation_Rows[i] : Translation_Row{});
  }
  // One empty pair keeps texts[0] and the upper bound rows.size() - 1 valid. The list loop below
  // stops at the empty text, and the selected entry's own Finnish word is added instead.
  if (texts.isEmpty()) {
    texts << QString();
    rows << Translation_Row{};
  }
  if (!Wanted_Finnish_Word.isEmpty()) {
    const QString wanted = Wanted_Finnish_Word.toLower();
    for (qsizetype i = 0; i < texts.size(); ++i) {
      if (platform::Trim(texts[i]).toLower() != wanted) continue;
      // A swap, not a shift: wanting c in a, b, c gives c, b, a. Row 0 takes the wanted word's own
      // spelling, and the request is cleared below whether or not it was found.
      texts[i] = texts[0];
      std::swap(rows[i], rows[0]);
      texts[0] = Wanted_Finnish_Word;
      break;
    }
    Wanted_Finnish_Word.clear();
  }
  Translation_Rows.ReDim(0, static_cast<int>(rows.size()) - 1);
  for (qsizetype i = 0; i < rows.size(); ++i) Translation_Rows[i] = rows[i];

  Clear_List(Side::Finnish);
  QString translation;
  for (qsizetype i = 0; i < texts.size(); ++i) {
    if (texts[i].isEmpty()) break;
    Add_List_Item(Side::Finnish, texts[i]);
    Shown_Sound_Numbers.ReDim_Preserve(std::max<int>(static_cast<int>(i) + 1, Shown_Sound_Numbers.UBound()));
    const Dictionary_Entry& N = Entry(rows[i].Number);
    std::int16_t sound = Entry_Number_Value(N.Sound_Number);
    // A form without a sound borrows one through its base form, trying Foreign_Word_Sound_Number
    // before Find_Foreign_Word.
    if (sound == 0 && !N.Foreign_Base_Form.isEmpty()) {
      sound = Foreign_Word_Sound_Number(N.Foreign_Base_Form);
      if (sound == 0) sound = Entry_Number_Value(Find_Foreign_Word(N.Foreign_Base_Form, 2));
    }
    // Slot i + 1 belongs to list row i. Slot 1 already holds the selected word's own sound, which
    // stays when row 0 has neither a sound nor a base form.
    if (sound != 0 || !N.Foreign_Base_Form.isEmpty()) Shown_Sound_Numbers[i + 1] = sound;
    if (rows[i].Foreign_Word == E.Foreign_Word) translation += u' ' + texts[i] + u',';
  }
  if (translation.endsWith(u',')) translation.chop(1);
  translation = platform::Trim(translation);
  if (Lista_suomi->count() == 0) Add_List_Item(Side::Finnish, E.Finnish_Word);
  Start_Picture(0);
  if (Entry_Text_Due == -1) {
    Format_Dictionary_Entry(*SKinfo, lSovitus, E.Foreign_Word, translation, E.Inflection, E.Foreign_Base_Form,
                            E.Extra_Information, e, -1);
    search.Box_Switch_Allowed = -1;
    Entry_Text_Due = 0;
  }
  SKinfo->SetSelLength(0);
  (Is_White(Side::Finnish) ? Suomalainen_teksti : Englantilainen_teksti)->setFocus();
}

// The second list's focus: its row's sound and picture at once.
void frmSanakirja::Lista_suomi_GotFocus() {
  // Lista_suomi is the second list while the foreign side is the white one. Its row number is the
  // Translation_Rows index unchanged, and Number is an entry number here.
  if (!Is_White(Side::Foreign)) return;
  const int selected = Selected_Row(Side::Finnish);
  if (selected >= 0 && Translation_Rows.In_Range(selected)) {
    const Translation_Row R = Translation_Rows[selected];
    const Dictionary_Entry& E = Entry(R.Number);
    if (!R.Foreign_Base_Form.isEmpty()) {
      const std::int16_t own = Picture_Of(E);
      // A form's own picture counts unless it is 0 or 9999; otherwise the number comes from its
      // base word.
      Dictionary_Entry_Number = own != 9999 && own != 0 ? own : Entry_Number_Value(Find_Foreign_Word(R.Foreign_Base_Form, 4));
    } else {
      Dictionary_Entry_Number = Picture_Of(E);
    }
    Start_Picture(5);
    if (!R.Foreign_Base_Form.isEmpty()) {
      Back_Tag = QString::number(R.Number);
      Shared_Tooltip.Set_ToolText(SKinfo, Link_Hint_Text);
    } else {
      Shared_Tooltip.Set_ToolText(SKinfo, QString());
    }
    // A form without a Finnish word takes the sound of its base word; other entries use their own
    // number. Foreign_Word_Sound_Number is the last resort when that gives 0, and if it gives 0
    // too, nothing is played.
    std::int16_t sound = !E.Foreign_Base_Form.isEmpty() && E.Finnish_Word.isEmpty()
                             ? Entry_Number_Value(Find_Foreign_Word(E.Foreign_Base_Form, 2))
                             : Entry_Number_Value(E.Sound_Number);
    if (sound == 0) sound = Foreign_Word_Sound_Number(R.Foreign_Base_Form);
    if (sound != 0) Play_Word_Sound(sound);
    const QString finnish = R.Finnish_Word.isEmpty() ? Find_Foreign_Word(R.Foreign_Base_Form, 0) : R.Finnish_Word;
    Format_Dictionary_Entry(*SKinfo, lSovitus, R.Foreign_Word, finnish, R.Inflection, R.Foreign_Base_Form,
                            R.Extra_Information, R.Number, -1);
  }
  Set_Selection_Silently(Side::Finnish, -1);
  Englantilainen_teksti->setFocus();
  Englantilainen_teksti->end(false);
}

void frmSanakirja::Lista_englanti_GotFocus() {
  if (!Is_White(Side::Finnish)) return;
  const int selected = Selected_Row(Side::Foreign);
  if (selected >= 0 && Lista_englanti->count() > 0 && Translation_Rows.In_Range(selected + 1)) {
    const Dictionary_Entry& E = Entry(dictionary::Index_Entry(Translation_Rows[selected + 1].Number));
    Dictionary_Entry_Number = Entry_Number_Value(E.Picture_Number);
    Start_Picture(5);
    Play_Word_Sound(Entry_Number_Value(E.Sound_Number));
  }
  Set_Selection_Silently(Side::Foreign, -1);
  Suomalainen_teksti->setFocus();
  Suomalainen_teksti->end(false);
}

// ------------------------------------------------------------ the entry text

void frmSanakirja::SKinfo_Link_Click(QString target) {
  // Val stops reading at a character it cannot use, so a null character would cut the number
  // short.
  target.remove(QChar(0));
  const double value = platform::Round(platform::Val(target));
  // A target that names no entry leads nowhere.
  if (value < 1 || value > dictionary::Last_Entry()) return;
  const Dictionary_Entry& N = Entry(static_cast<int>(value));
  if (Is_White(Side::Finnish)) {
    QString word = Find_Foreign_Word(N.Foreign_Base_Form, 0);
    search.hae_koti_sanastosta(word);
    Select_List_Row(Side::Finnish, 0);
  } else {
    // A copy, because the search takes the word by reference and writes its trimmed, lower-cased
    // form back.
    QString word = N.Foreign_Base_Form;
    search.hae_vieras_sanastosta(word, -1);
    Select_List_Row(Side::Foreign, 0);
  }
  Draw_Frame(0, Listen_Button_State, 0);
  // Set after the search, because Foreign_Search redraws a pending frame and puts this back to 0.
  search.Window_Redraw_Pending = -1;
}

void frmSanakirja::SKinfo_Pointer_Move(const QPoint& screenPosition, bool overLink) {
  if (!Tooltip_Cursor_Moved(screenPosition)) return;
  Shared_Tooltip.Set_ToolText(SKinfo, overLink ? Link_Hint_Text : QString());
}
