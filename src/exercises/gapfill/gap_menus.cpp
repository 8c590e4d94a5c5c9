/*
 * Builds the gap screen's popup menu and carries out its entries. The two Tutki methods prepare
 * it: they decide which entries show and store in their tags the clip key, caret position or
 * marker that the click handlers later read, so preparation must come before Popup. Right_Button,
 * ppKuuntelu and Object_Click are the ways in, each choosing what to prepare. Listening to or
 * looking up an unanswered gap is charged through Score_Event. Preparation may leave
 * Text_Update_Busy at -1, and the first two ways in clear it when they end.
 */
#include "exercises/gapfill/gap_menus.h"

#include "content/clip_player.h"
#include "content/clip_tables.h"
#include "content/package_clips.h"
#include "content/sound_queue.h"
#include "content/word_at_position.h"
#include "core/current_exercise.h"
#include "content/text_pictures.h"
#include "core/display_settings.h"
#include "core/message_table.h"
#include "core/program_settings.h"
#include "dictionary/dictionary_services.h"
#include "dictionary/open_dictionary.h"
#include "exercise/exercise_loaders.h"
#include "exercise/score_items.h"
#include "exercise/scoring.h"
#include "exercises/gapfill/gap_text.h"
#include "exercises/gapfill/gapfill_rules.h"
#include "exercises/gapfill/gapfill_screen.h"
#include "frame/bar_tables.h"
#include "frame/info_line.h"
#include "platform/dialogs.h"
#include "platform/text_control.h"
#include "platform/vb.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include <algorithm>
#include <set>

namespace {

// As the tag of Menu_Sanakirja this asks for the active gap's own word; other tags there hold a
// text position.
constexpr char kSolutionMarker[] = "Ratkaisu";

// Null for 0 and for numbers outside the table, which lets the loops below step one past the last
// range and simply stop.
const Text_Range* Range(int r) {
  const auto& ranges = Current_Exercise_Record.Ranges.Clip_Ranges;
  return ranges.In_Range(r) && r >= 1 ? &ranges[r] : nullptr;
}

bool Continues_Next(int r) { return Range(r) && Range(r)->Continues_Next == -1; }
bool Continues_Previous(int r) { return Range(r) && Range(r)->Continues_Previous != 0; }

long Key_Number(const QString& key) { return static_cast<long>(platform::Val(key)); }

// The item and score row of a gap: in the choice mode the item its code names.
int Item_Of_Gap(int gap) {
  if (!Gap_Fields.In_Range(gap) || gap == 0) return 0;
  return Gap_Mode == 5 ? Parse_Hash_Number(Gap_Fields[gap].Code) : gap;
}
std::int16_t Row_Of_Item(int item) {
  const Gap_Item* it = Gap_Item_Of(item);
  return it ? it->Order_Number() : 0;
}
// Reads the field that bears the item's number, so callers turn a gap into its item with
// Item_Of_Gap first.
bool Answered(int item) { return Gap_Fields.In_Range(item) && item != 0 && Gap_Fields[item].Answered_Right == -1; }

bool Sounds_On() { return Display_Settings.Sound_Settings.Sounds_On == 1; }
bool Bar_Button_Disabled(int i) { return Bar_Buttons.In_Range(i) && Bar_Buttons[i].State == -1; }

// The answer recordings of the open exercise, when there are any.
bool Has_Answer_Clips() {
  // A range with zero at both ends means that the exercise has no answer recordings.
  const ClipTableFile* table = Clip_Table(1);
  if (!table || !table->Exercise_Ranges.In_Range(Current_Exercise_Number)) return false;
  const ClipRange& r = table->Exercise_Ranges[Current_Exercise_Number];
  return r.First_Clip != 0 || r.Last_Clip != 0;
}

// rangeEnd is the number of the last clip of a stretch, -1 for the entries that run to the end of
// the text, or -2 for a single clip. The copy keeps the entry's tag unchanged by the call.
void Play(const QString& tag, std::int32_t rangeEnd, std::int32_t kind) {
  QString key = tag;
  Play_Sound_Clip(frmNappikuvat::Instance().MCISoitin, key, rangeEnd, kind, 1);
}

}  // namespace

// --- Entries ---

void Menu_Entry::Show(bool on) const { Action->setVisible(on); }
bool Menu_Entry::Visible() const { return Action->isVisible(); }
void Menu_Entry::Set_Caption(const QString& caption) const { Action->setText(caption); }
QString Menu_Entry::Caption() const { return Action->text(); }

Gap_Menus::Gap_Menus(FrmAukko& screen) : QObject(&screen), screen_(screen) {
  Menu_AukkoPopup = new QMenu(&screen);
  Menu_AukkoPopup->setObjectName(QStringLiteral("Menu_AukkoPopup"));
  Listen_Menu = new QMenu(QStringLiteral("Kuuntele"), Menu_AukkoPopup);
  Listen_Menu->setObjectName(QStringLiteral("Menu_kuuntele"));
  Menu_kuuntele.Action = Menu_AukkoPopup->addMenu(Listen_Menu);
  Menu_SoitaAukko = Add(Listen_Menu, QStringLiteral("Ratkaisu"), &Gap_Menus::Menu_SoitaAukko_Click);
  Menu_SoitaSana = Add(Listen_Menu, QStringLiteral("Sana: "), &Gap_Menus::Menu_SoitaSana_Click);
  Menu_PlayFrom = Add(Listen_Menu, QStringLiteral("Virke"), &Gap_Menus::Menu_PlayFrom_Click);
  Menu_SoitaKappaleenloppuun =
      Add(Listen_Menu, QStringLiteral("Kappaleen loppuun"), &Gap_Menus::Menu_SoitaKappaleenloppuun_Click);
  Menu_SoitaKokoKappale = Add(Listen_Menu, QStringLiteral("Koko kappale"), &Gap_Menus::Menu_SoitaKokoKappale_Click);
  Menu_Play = Add(Listen_Menu, QStringLiteral("Tekstin loppuun"), &Gap_Menus::Menu_Play_Click);
  Menu_SoitaKokoTeksti = Add(Listen_Menu, QStringLiteral("Koko teksti"), &Gap_Menus::Menu_SoitaKokoTeksti_Click);
  Menu_Stop = Add(Menu_AukkoPopup, QStringLiteral("Pysäytä"), &Gap_Menus::Menu_Stop_Click);
  Menu_Sanakirja = Add(Menu_AukkoPopup, QStringLiteral("Sanakirja"), &Gap_Menus::Menu_Sanakirja_Click);
  Menu_Apua = Add(Menu_AukkoPopup, QStringLiteral("Apunäyttö"), nullptr);
  QObject::connect(Menu_Apua.Action, &QAction::triggered, &screen, [&screen] { screen.ppApunaytto(); });
  Menu_SoitaSana.Show(false);
}

// A null click leaves the action unconnected; Menu_Apua uses this because it is connected straight
// to the screen.
Menu_Entry Gap_Menus::Add(QMenu* menu, const QString& caption, void (Gap_Menus::*click)()) {
  Menu_Entry e;
  e.Action = menu->addAction(caption);
  if (click) QObject::connect(e.Action, &QAction::triggered, this, [this, click] { (this->*click)(); });
  return e;
}

void Gap_Menus::Popup() {
  bool any = false;
  for (QAction* a : Menu_AukkoPopup->actions())
    if (a->isVisible()) any = true;
  if (!any) return;
  // exec triggers the chosen action itself, so only a choice from Popup_Runner is triggered by
  // hand below. A runner's choice that is hidden or disabled is ignored.
  QAction* chosen = Popup_Runner ? Popup_Runner(*Menu_AukkoPopup) : Menu_AukkoPopup->exec(QCursor::pos());
  if (chosen && Popup_Runner && chosen->isVisible() && chosen->isEnabled()) chosen->trigger();
}

// --- Ranges and words ---

std::int16_t Sentence_Range_At(long position, long textLength) {
  const auto& ranges = Current_Exercise_Record.Ranges.Clip_Ranges;
  if (!ranges.Allocated()) return 0;
  const int last = std::min(ranges.UBound(), Sentence_Range_Limit);
  // Both ends belong to a range, and where two ranges share a position the lower number wins.
  // Ranges with a negative start, a reversed order or an end beyond the text are skipped.
  for (int r = std::max(1, ranges.LBound()); r <= last; ++r) {
    const Text_Range& t = ranges[r];
    if (t.Start < 0 || t.End < t.Start || t.End > textLength) continue;
    if (t.Start <= position && position <= t.End) return static_cast<std::int16_t>(r);
  }
  return 0;
}

QString Sentence_Clip_Key(int range) {
  std::int16_t alternative = 1;
  QString none;
  return Gap_Sound_Key(static_cast<std::int16_t>(range), 1, alternative, none);
}

// Embedded objects stand in the text as replacement characters. They are removed here, so a
// position that holds nothing but an object yields an empty word.
QString Dictionary_Word_At(const QString& text, long position) {
  std::int32_t p = static_cast<std::int32_t>(position);
  return Word_At_Position(text, p).remove(QChar::ObjectReplacementCharacter).trimmed();
}

// --- Preparations ---

void Gap_Menus::TutkiKlikattuSanaMenu(long p) {
  platform::TextControl& t = *screen_.TXa;
  Menu_SoitaSana.Show(false);
  // In the choice mode an unanswered choice offers the recording of that very alternative and
  // skips the word search. An answered gap or plain text falls through to it.
  if (Gap_Mode == 5) {
    Text_Update_Busy = -1;  // cleared by whoever pops the menu up
    t.SetSelStart(p);
    const std::int16_t g = Gap_At_Position(p);
    if (g != 0 && Gap_Fields[g].Answered_Right != -1 && Parse_Hash_Number(Gap_Fields[g].Code) != 0) {
      const QStringList parts = Gap_Fields[g].Code.split(u'#');
      const auto item = static_cast<std::int16_t>(platform::Val(parts.value(1)));
      // A code of three parts names the alternative last: "x#12#3" asks for item 12 and
      // alternative 203. With two parts it is alternative 1.
      std::int16_t alternative =
          parts.size() < 3 ? 1 : static_cast<std::int16_t>(platform::Val(parts.value(2)) + 200);
      QString none;
      const long n = Key_Number(Gap_Sound_Key(item, 3, alternative, none));
      Menu_SoitaSana.Set_Caption(QStringLiteral("Vaihtoehto"));
      Menu_SoitaSana.Tag = QString::number(n);
      Menu_SoitaSana.Show(true);
      return;
    }
  }
  const QString text = t.Text();
  std::int32_t q = static_cast<std::int32_t>(p);
  for (int attempt = 1; attempt <= 2; ++attempt) {
    const QString w = Word_At_Position(text, q).remove(QChar::ObjectReplacementCharacter).trimmed();
    if (w.isEmpty()) return;
    // The caption is set even when the word has no recording, but the entry was hidden at the top
    // and is shown only once a number is found.
    Menu_SoitaSana.Set_Caption(QStringLiteral("Sana: ") + w);
    const std::int16_t n = Foreign_Word_Sound_Number(w);
    if (n != 0) {
      Menu_SoitaSana.Tag = QString::number(n);
      Menu_SoitaSana.Show(true);
      return;
    }
  }
  Menu_SoitaSana.Tag = QStringLiteral("0");
}

// With isGap 0, p is a text position and the sentence and paragraph entries are prepared.
// Otherwise p is a gap number or an object's id plus 1000, and the gap, dictionary and help
// entries are prepared; for an object the 1000 is taken off in the caller's variable too.
void Gap_Menus::TutkiKuunteluMenu(long& p, int isGap) {
  platform::TextControl& t = *screen_.TXa;
  if (isGap == 0) {
    const QString text = t.Text();
    const long length = text.size();
    int r = Sentence_Range_At(p, length);
    Menu_SoitaKokoTeksti.Tag = Sentence_Clip_Key(1);
    // The whole text is offered only when range 1 is usable. A missing range asks for position -1,
    // which lies in no range.
    Menu_SoitaKokoTeksti.Show(Sentence_Range_At(Range(1) ? Range(1)->Start : -1, length) == 1);
    if (r == 0) {
      Menu_Play.Show(false);
      Menu_PlayFrom.Show(false);
      Menu_SoitaKokoKappale.Show(false);
      Menu_SoitaKappaleenloppuun.Show(false);
      return;
    }
    Text_Update_Busy = -1;  // cleared by whoever pops the menu up
    // Back to the range that starts the sentence.
    do {
      // If ranges 3, 4 and 5 form one sentence, a click in 5 steps back to 4 and then 3, where
      // Continues_Previous is false and the walk ends.
      if (!Continues_Previous(r) || r <= 1) break;
      --r;
    } while (Continues_Next(r));
    // This tag is also the starting clip for Menu_PlayFrom and Menu_SoitaKappaleenloppuun, so it
    // must be set even when Menu_Play itself is hidden further down.
    Menu_Play.Tag = Sentence_Clip_Key(r);
    Menu_Play.Show(true);
    Menu_PlayFrom.Show(true);

    // The paragraph's last sentence.
    long e = text.indexOf(u'\n', Range(r)->End);
    if (e < 0) e = length;
    int l = 0;
    // The characters just before the line break may lie in no range, so the search goes backwards:
    // with the break at 80 it tries 78 down to 70 and takes the first range it meets.
    for (int h = 2; h <= 10 && l == 0; ++h) {
      l = Sentence_Range_At(e - h, length);
      if (l != 0 && Continues_Previous(l))
        while (l >= r && Continues_Previous(l)) --l;
    }
    Menu_SoitaKappaleenloppuun.Tag = Sentence_Clip_Key(l);
    // Hidden when the clicked sentence is itself the last one, as both clips are then the same.
    Menu_SoitaKappaleenloppuun.Show(Key_Number(Menu_SoitaKappaleenloppuun.Tag) != Key_Number(Menu_Play.Tag));

    // The paragraph's first sentence.
    long o = 0;
    if (Range(r)->Start > 0) {
      o = text.lastIndexOf(u'\n', Range(r)->Start);
      if (o < 0) o = 0;
    }
    int f = 0;
    // The same search forwards from the line break before the sentence: with the break at 40 it
    // tries 41 to 50.
    for (int i = 1; i <= 10 && f == 0; ++i) f = Sentence_Range_At(o + i, length);
    Menu_Play.Show(f != 1);
    // From the first sentence, the rest of the paragraph is the whole paragraph, which has its own
    // entry.
    if (f == r) Menu_SoitaKappaleenloppuun.Show(false);
    Paragraph_End_Clip = static_cast<std::int32_t>(Key_Number(Sentence_Clip_Key(l)));
    Menu_SoitaKokoKappale.Tag = Sentence_Clip_Key(f);
    // A paragraph of one sentence starts and ends with the same clip, so the sentence entry is
    // enough.
    Menu_SoitaKokoKappale.Show(Key_Number(Menu_SoitaKokoKappale.Tag) != Paragraph_End_Clip);
    return;
  }

  const bool object = p > 1000;
  if (object) p -= 1000;
  int g = static_cast<int>(p);
  // From here g is the item in the choice mode while p stays the gap number, which is why the
  // field's code is read with p further down.
  if (!object && Gap_Mode == 5 && p != 0) g = Item_Of_Gap(static_cast<int>(p));
  const QString caret = QString::number(t.SelStart());
  Menu_SoitaAukko.Show(true);
  if (g == 0) {
    Menu_SoitaAukko.Show(false);
    Menu_Sanakirja.Tag = caret;
    screen_.Last_Text_Position = t.SelStart();
    Menu_Sanakirja.Show(!Bar_Button_Disabled(4));
    return;
  }
  const bool openGap = !object && Gap_Is_Open(g);
  if (openGap) {
    Menu_Apua.Show(!Bar_Button_Disabled(5));
    // An unanswered gap sends the dictionary to its solution, which is charged; an answered one is
    // looked up as ordinary text at the caret.
    Menu_Sanakirja.Tag = Gap_Fields[g].Answered_Right != -1 ? QString::fromLatin1(kSolutionMarker) : caret;
  } else {
    Menu_Sanakirja.Tag = caret;
    Menu_Apua.Show(false);
  }
  screen_.Last_Text_Position = t.SelStart();
  if (openGap) {
    Menu_SoitaAukko.Set_Caption(QStringLiteral("Ratkaisu"));
    // "o#12" asks for alternative 1 of item 12 and another mark before the # for 201. "#12" would
    // also split in two, so it is put back into one part and takes the last branch, which uses g
    // and the stored answer.
    QStringList parts = Gap_Fields.In_Range(p) ? Gap_Fields[p].Code.split(u'#') : QStringList();
    // A field's own data text "#n" names its item, as a code without a choice mark does.
    if (parts.size() == 2 && parts[0].isEmpty()) parts = QStringList{Gap_Fields[p].Code};
    QString none;
    std::int16_t alternative = 1;
    if (parts.size() == 2) {
      alternative = parts[0].compare(QStringLiteral("o"), Qt::CaseInsensitive) == 0 ? 1 : 201;
      Menu_SoitaAukko.Tag = Gap_Sound_Key(static_cast<std::int16_t>(platform::Val(parts[1])), 3, alternative, none);
    } else if (parts.size() == 3) {
      Menu_SoitaAukko.Tag = Gap_Sound_Key(static_cast<std::int16_t>(platform::Val(parts[1])), 3, alternative, none);
    } else if (parts.size() <= 1) {
      QString typed = Gap_Fields[g].Answer_Text;
      Menu_SoitaAukko.Tag = Gap_Sound_Key(static_cast<std::int16_t>(g), 3, alternative, typed);
    }
  } else if (object) {
    // The data belongs to the control's current object, so callers must make the object current
    // before they come here.
    const QString data = t.ObjectCurrent() == p ? t.ObjectData() : QString();
    if (data.toLower().contains(QStringLiteral("ääninumero"))) {
      Menu_SoitaAukko.Set_Caption(QStringLiteral("Ohje"));
      Menu_SoitaAukko.Tag = data;
    } else {
      Menu_SoitaAukko.Show(false);
    }
  } else {
    Menu_SoitaAukko.Show(false);
  }
  // Comes last because it overrules what the branches above have shown.
  if (!Has_Answer_Clips()) Menu_SoitaAukko.Show(false);
}

// --- Entries' clicks ---

void Gap_Menus::Menu_PlayFrom_Click() {
  const QString& tag = Menu_Play.Tag;
  // The last three characters of the key are the range number: a key ending in 012 gives range 12.
  const int a = static_cast<int>(platform::Val(tag.right(3)));
  const Text_Range* first = Range(a);
  if (!first) return;
  int i = a;
  while (Continues_Next(i)) ++i;
  const long b = first->Start;
  const long e = Range(i) ? Range(i)->End : 0;
  {
    const std::int16_t saved = Text_Update_Busy;
    Text_Update_Busy = -1;
    screen_.TXa->SetEditMode(2);
    // A gap covers many positions and several gaps can share a score row, so the set makes sure
    // that a row is charged once for one listening.
    std::set<int> charged;
    for (long j = b; j <= e; ++j) {
      const std::int16_t g = Gap_At_Position(j);
      if (g == 0 || !Gap_Is_Open(g)) continue;
      const int item = Item_Of_Gap(g);
      const std::int16_t row = Row_Of_Item(item);
      if (row < 1 || row > 1000 || !charged.insert(row).second) continue;
      if (!Answered(item)) {
        Score_Event(row, Score_Listening, -1, Sentence_Listen_Percent);
        screen_.AsetaINFO();
      }
    }
    // A -1 found at the start was left by the menu's preparation. It is cleared here, not put
    // back, as the menu has done its work.
    Text_Update_Busy = saved == -1 ? 0 : saved;
  }
  const std::int16_t activeRow = Row_Of_Item(Item_Of_Gap(Active_Gap));
  if (!Score_Items.Empty() && Score_Items.In_Range(activeRow))
    Draw_Progress(screen_, Score_Items[activeRow].Available, Score_Items[Score_Items.LBound()].Available);
  // A sentence that goes on in the next ranges is heard to its end.
  if (i > a && Range(i)) Play(tag, static_cast<std::int32_t>(Key_Number(Sentence_Clip_Key(i))), 0);
  else Play(tag, -2, 0);
}

void Gap_Menus::Menu_Play_Click() { Play(Menu_Play.Tag, -1, 0); }

void Gap_Menus::Menu_SoitaKappaleenloppuun_Click() {
  Play(Menu_Play.Tag, static_cast<std::int32_t>(Key_Number(Menu_SoitaKappaleenloppuun.Tag)), 0);
}

void Gap_Menus::Menu_SoitaKokoKappale_Click() { Play(Menu_SoitaKokoKappale.Tag, Paragraph_End_Clip, 0); }

void Gap_Menus::Menu_SoitaKokoTeksti_Click() { Play(Menu_SoitaKokoTeksti.Tag, -1, 0); }

void Gap_Menus::Menu_SoitaAukko_Click() {
  // Such a tag is the data of a text object and not a clip key, so it is neither charged nor
  // played here.
  if (Menu_SoitaAukko.Tag.toLower().contains(QStringLiteral("ääninumero:"))) return;
  const int item = Item_Of_Gap(Active_Gap);
  // The charge is made before the clip starts, and a gap already answered is heard without cost.
  if (item != 0 && !Answered(item)) {
    Score_Event(Row_Of_Item(item), Score_Listening, -1, 100.0f);
    screen_.AsetaINFO();
  }
  Play(Menu_SoitaAukko.Tag, -2, 1);
}

void Gap_Menus::Menu_SoitaSana_Click() {
  // The caption tells the two uses apart: "Sana: " goes with a word's sound number and kind 5,
  // "Vaihtoehto" with an alternative's clip and kind 1. A change to these captions in
  // TutkiKlikattuSanaMenu must be matched here.
  if (Menu_SoitaSana.Caption().toLower().contains(QStringLiteral("sana:"))) Play(Menu_SoitaSana.Tag, -2, 5);
  else Play(Menu_SoitaSana.Tag, -2, 1);
}

void Gap_Menus::Menu_Stop_Click() {
  frmNappikuvat& window = frmNappikuvat::Instance();
  // The timer goes off before the player is stopped, so that it cannot fire and start a sound
  // afterwards.
  if (window.Timer_Äänisoitto.Enabled()) {
    window.Timer_Äänisoitto.Set_Enabled(false);
    Stop_Playback();
  }
  Sound_Queue_Position = 0;
  platform::MciControl& player = window.MCISoitin;
  if (!player.FileName().isEmpty()) {
    Stop_Playback();
    if (player.Mode() == 529 || player.Mode() == platform::Mci_Mode_Play) player.Set_Command(QStringLiteral("stop"));
  }
}

void Gap_Menus::Menu_Sanakirja_Click() {
  platform::TextControl& t = *screen_.TXa;
  if (Menu_Sanakirja.Tag == QLatin1String(kSolutionMarker)) {
    const Gap_Field* active = Gap_Fields.In_Range(Active_Gap) && Active_Gap != 0 ? &Gap_Fields[Active_Gap] : nullptr;
    if (!active) return;
    int item = 0;
    QString word;
    std::int32_t mode = 1;
    if (Gap_Mode == 5) {
      // The choice as it stands in the text, in the Swedish box.
      item = Parse_Hash_Number(active->Code);
      word = t.Text().mid(active->Start, active->End - active->Start).remove(Gap_Mark).trimmed();
      mode = 2;
    } else {
      item = Active_Gap;
      // Outside the choice mode the word is the item's first translation, and it stays empty when
      // there is none.
      const Gap_Item* it = Gap_Item_Of(item);
      if (it && it->Translations.In_Range(0)) word = it->Translations[0];
    }
    // The look-up is charged only if the dictionary really opened.
    if (Open_Dictionary(word, mode, 0)) {
      Score_Event(Row_Of_Item(item), Score_Dictionary, -1, 100.0f);
      screen_.AsetaINFO();
    }
    return;
  }
  // A word of the text itself is looked up without a charge.
  Open_Dictionary(Dictionary_Word_At(t.Text(), static_cast<long>(platform::Val(Menu_Sanakirja.Tag))), 2, 0);
}

// --- Where the menu pops up ---

void Gap_Menus::Right_Button(long pos) {
  struct Clear_Busy {
    ~Clear_Busy() { Text_Update_Busy = 0; }
  } clear;  // on every way out, also when no menu pops up
  if (Test_Mode != 0) return;
  platform::TextControl& t = *screen_.TXa;
  Menu_Stop.Show(true);
  if (pos < 0) return;
  t.SetSelStart(pos);
  long p = pos;
  // The sentence entries are prepared first, from the position. The second call below adds those
  // of the gap or object found there.
  TutkiKuunteluMenu(p, 0);
  long g = Gap_At_Position(pos);
  if (g != 0) {
    screen_.Vaihda_AktiivinenAukkokohta(static_cast<std::int16_t>(g));
    if (Gap_Mode == 5 && Gap_Is_Open(static_cast<int>(g)) && !Answered(Item_Of_Gap(static_cast<int>(g))))
      Select_Gap(t, static_cast<int>(g));
  } else {
    g = 0;
    for (int id = t.ObjectNext(0, 0); id != 0; id = t.ObjectNext(0, id)) {
      // The search leaves the matching object current, which TutkiKuunteluMenu needs to read its
      // data. With no match the current object is reset to 0.
      t.SetObjectCurrent(id);
      if (t.ObjectPosition() == pos) {
        g = id;
        break;
      }
    }
    if (g == 0) t.SetObjectCurrent(0);
    if (g != 0) g += 1000;
  }
  TutkiKuunteluMenu(g, -1);
  TutkiKlikattuSanaMenu(pos);
  Menu_Stop.Show(Sounds_On());
  Menu_kuuntele.Show(Sounds_On());
  Popup();
}

void Gap_Menus::ppKuuntelu() {
  if (Active_Gap == 0 || !Gap_Fields.In_Range(Active_Gap) || !Sounds_On()) return;
  struct Clear_Busy {
    ~Clear_Busy() { Text_Update_Busy = 0; }
  } clear;
  const Gap_Field& f = Gap_Fields[Active_Gap];
  // Aims at the middle of the answer so that the word search hits the word itself: start 20 with 6
  // letters gives 23.
  const long p = f.Start + platform::CLng(f.Answer_Text.size() / 2.0);
  TutkiKlikattuSanaMenu(p);
  long start = f.Start;
  TutkiKuunteluMenu(start, 0);
  long gap = Active_Gap;
  TutkiKuunteluMenu(gap, -1);
  Menu_kuuntele.Show(true);
  Menu_Stop.Show(true);
  Menu_SoitaAukko.Set_Caption(QStringLiteral("Ratkaisu"));
  // Opened for listening, so the dictionary and help entries are hidden whatever the preparation
  // decided.
  Menu_Sanakirja.Show(false);
  Menu_Apua.Show(false);
  Popup();
}

void Gap_Menus::Object_Click(int id) {
  if (Last_Press_Button == 2) return;  // the right button's menu covers it
  try {
    platform::TextControl& t = *screen_.TXa;
    t.SetObjectCurrent(id);
    QString d = t.ObjectData();
    // Objects that carry a sound or have no "id=" get no menu. Nor does data with exactly two
    // parts once a leading semicolon is gone: ";id=5;x" stops here.
    if (d.toLower().contains(QStringLiteral("ääninumero")) || !d.contains(QStringLiteral("id="))) return;
    if (d.startsWith(u';')) d.remove(0, 1);
    if (d.split(u';').size() == 2) return;
    long p = t.ObjectCurrent() + 1000;
    TutkiKuunteluMenu(p, -1);
    // The object's own menu: what was prepared for it, nothing that would do nothing.
    Menu_kuuntele.Show(false);
    Menu_Stop.Show(false);
    // Must follow the preparation, which has set the tag and the last position from the caret and
    // not from the object.
    Menu_Sanakirja.Tag = QString::number(t.ObjectPosition());
    screen_.Last_Text_Position = t.ObjectPosition();
    if (Dictionary_Word_At(t.Text(), t.ObjectPosition()).isEmpty()) Menu_Sanakirja.Show(false);
    Popup();
  } catch (const std::exception&) {
  }
}

void Gap_Menus::Object_Hover(int id) {
  platform::TextControl& t = *screen_.TXa;
  // The timer is stopped before the new texts are set and then started afresh, so a run begun by
  // an earlier hover cannot end in the middle of this one.
  screen_.TimerInfoPois.Set_Enabled(false);
  t.SetObjectCurrent(id);
  const bool sound = t.ObjectData().toLower().contains(QStringLiteral("ääninumero:"));
  screen_.MuutaInforivia(Get_Message_Text(sound ? 184 : 186));
  t.setToolTip(Get_Message_Text(sound ? 183 : 185));
  screen_.TimerInfoPois.Set_Interval(1000);
  screen_.TimerInfoPois.Set_Enabled(true);
}

void Text_Control_Error(int number, const QString& description, bool& handled, std::int16_t& shown) {
  // Error 57 is noted in Picture_Filter_Error without a message. Errors 20057 and 53 show one
  // until the caller's shown is -1, and later ones are handled silently. Other numbers leave
  // handled as it was.
  if (number == 57) {
    handled = true;
    Picture_Filter_Error = -1;
  } else if (number == 20057 || number == 53) {
    handled = true;
    if (shown == 0)
      platform::Message_Box(QStringLiteral("Kuvia ei voi näyttää.\r\n\r\nVirhe: ") + description +
                                QStringLiteral("\r\n\r\nTätä virheilmoitusta EI näytetä uudestaan."),
                            platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                            QStringLiteral("Tarvittava kuvafiltteri puuttuu!"));
    shown = -1;
  }
}
