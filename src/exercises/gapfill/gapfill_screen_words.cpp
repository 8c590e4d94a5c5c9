// FrmAukko's side-column words: the hint labels of gap mode 1, the word bank
// of gap mode 3, and dragging a word or an option onto the text.
#include "exercises/gapfill/gapfill_screen.h"

#include "content/clip_player.h"
#include "content/sound_queue.h"
#include "core/learner_data.h"
#include "core/message_table.h"
#include "core/program_settings.h"
#include "exercise/exercise_loaders.h"
#include "exercise/scoring.h"
#include "exercises/gapfill/flag_scope.h"
#include "exercises/gapfill/gapfill_rules.h"
#include "exercises/gapfill/side_hint_labels.h"
#include "exercises/gapfill/word_bank.h"
#include "platform/label.h"
#include "platform/picture_box.h"
#include "platform/text_control.h"

#include <QApplication>

#include <algorithm>
#include <cmath>

namespace {

// Twips per pixel at 96 dpi (1440 / 96). Pointer coordinates reach the drag handlers in twips
// while widget sizes are in pixels, so heights are multiplied by this before the two are compared.
constexpr int kTwips = 15;
constexpr int kSettleLimit = 20;  // the caret settles on the drop point in at most this many moves

// Runs one step, and a std::exception thrown in it is logged and swallowed, so the statements
// after the call still run.
template <class F>
void Step(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Append_Run_Log(QStringLiteral("Aukkotehtävä: ohitettu vaihe: %1").arg(QString::fromUtf8(e.what())));
  }
}

// A gap without an item scores on row 0.
std::int16_t Score_Row(int gap) {
  const Gap_Item* item = Gap_Item_Of(gap);
  return item ? item->Order_Number() : 0;
}

long Twips_To_Long(double v) { return std::lround(v); }

}  // namespace

// The labels are built before they are wired, because Wire_Word_Labels walks SANA as it stands at
// that moment. A build that throws is only logged, and the drop target is still set.
void FrmAukko::Build_Word_Labels() {
  Drag_Icon = Drag_Picture(false);
  Drop_Icon = Drag_Picture(true);
  if (Gap_Mode == 1) Step([&] { Build_Side_Hint_Labels(*this, fC, SANA, Gap_Mode); });
  if (Gap_Mode == 3) Step([&] { Build_Word_Bank(*this, fC, SANA, Gap_Mode); });
  Wire_Word_Labels();
  Drag.Set_Drop_Target(TXa, {.DragDrop = [this](QWidget* source, double x, double y) { TXa_DragDrop(source, x, y); },
                             .DragOver = [this](QWidget* source, double x, double y, int) {
                               return TXa_DragOver(source, x, y);
                             }});
}

// Element 0 gets no handlers. Each handler holds the label and asks for its index when the event
// comes, so it follows the label if its place in SANA changes; an index below 1 is ignored.
void FrmAukko::Wire_Word_Labels() {
  for (int i = 1; i < SANA.Count(); ++i) {
    platform::Label* l = SANA[i];
    connect(l, &platform::Label::MouseDown, this, [this, l](int button, int, double, double) {
      const int index = SANA.Index_Of(l);
      if (index < 1) return;
      // In the word bank a left press both starts the drag and selects the word, and it never
      // reaches SANA_MouseDown, so the active gap stays where it is.
      if (Gap_Mode == 3 && button == 1) {
        // Bank words drag as soon as they are pressed; an empty slot has nothing to give.
        if (l->Caption().isEmpty()) return;
        Drag.Begin_Drag(l, Drag_Icon);
        SANA_DragOver(index, l);
        return;
      }
      SANA_MouseDown(index, button);
    });
    connect(l, &platform::Label::MouseMove, this, [this, l](int, int, double, double) {
      if (const int index = SANA.Index_Of(l); index >= 1) SANA_MouseMove(index);
    });
  }
}

void FrmAukko::Place_Side_Labels() {
  if (Gap_Mode == 1 || Gap_Mode == 2) Step([&] { Place_Word_Labels(*this, SANA); });
}

// Selects a word: colours it, makes it bold and clears the word selected before. It acts only when
// the label is its own source, which is why the press handler and Pick_Bank_Word pass the same
// label twice.
void FrmAukko::SANA_DragOver(int index, QWidget* source) {
  TXa->SetFocus();
  platform::Label* l = SANA[index];
  if (!l || source != l) return;
  Drag.Set_Drag_Icon(Drag_Icon);
  if (Selected_Item == index) return;
  l->Set_ForeColor(static_cast<std::uint32_t>(Selected_Colour));
  l->Set_FontBold(true);
  if (platform::Label* before = SANA[Selected_Item]; before && before != l) {
    before->Set_ForeColor(0);
    before->Set_FontBold(false);
  }
  Selected_Item = static_cast<std::int16_t>(index);
}

void FrmAukko::SANA_MouseDown(int index, int button) {
  platform::Label* l = SANA[index];
  if (!l) return;
  if (button == 1) {
    if (index != Selected_Item) {
      l->Set_ForeColor(static_cast<std::uint32_t>(Selected_Colour));
      if (platform::Label* before = SANA[Selected_Item]; before && before != l) {
        before->Set_ForeColor(0);
        before->Set_FontBold(false);
      }
      Selected_Item = static_cast<std::int16_t>(index);
    }
    // The label's tag names its gap. The caret goes in only if a valid, non-zero gap is active
    // afterwards.
    Vaihda_AktiivinenAukkokohta(static_cast<std::int16_t>(Tag_Gap(*l)));
    if (Gap_Fields.In_Range(Active_Gap) && Active_Gap != 0) {
      TXa->SetSelLength(0);
      TXa->SetSelStart(Gap_Fields[Active_Gap].Start + 1);
    }
    TXa->Refresh();
    TXa->SetFocus();
    return;
  }
  // From here on only the right button counts, and in test mode the clips stay silent.
  if (button != 2 || Test_Mode != 0) return;
  // The word's own clip: a wrong word's from item 0, a gap's its right answer's.
  const QString tag = platform::Trim(l->Tag);
  QString key, none;
  // A distractor's tag gives an index of 0 or more, and g then stays 0. A negative result means
  // the tag belongs to a gap.
  const int d = Distractor_Of(tag);
  const int g = d >= 0 ? 0 : Tag_Gap(*l);
  if (d >= 0) {
    if (d > Current_Exercise_Record.Settings.Distractor_Pairs.UBound()) return;
    std::int16_t alternative = static_cast<std::int16_t>(d);
    key = Gap_Sound_Key(0, 3, alternative, none);
  } else {
    if (g == 0 || !Gap_Fields.In_Range(g) || !Gap_Item_Of(g)) return;
    std::int16_t alternative = 1;
    key = Gap_Sound_Key(static_cast<std::int16_t>(g), 3, alternative, none);
  }
  Step([&] { Play_Sound_Clip(frmNappikuvat::Instance().MCISoitin, key, -2, 1, 1); });
  // Listening costs points only in mode 1, and only while the gap is not yet answered right;
  // listening to a bank word is free.
  if (Gap_Mode == 1 && g != 0 && Gap_Fields[g].Answered_Right == 0) {
    Score_Event(Score_Row(g), Score_Listening, -1, 100.0f);
    AsetaINFO();
  }
}

void FrmAukko::SANA_MouseMove(int index) {
  platform::Label* l = SANA[index];
  if (!l) return;
  if (Gap_Mode == 3) {
    MuutaInforivia(Get_Message_Text(180));
    l->setToolTip(QStringLiteral("Kuuntele sana hiiren kakkospainikkeella"));
  } else if (Gap_Mode == 1) {
    MuutaInforivia(Get_Message_Text(178));
    l->setToolTip(QStringLiteral("Kuuntele aukko hiiren kakkospainikkeella"));
  }
}

// Returns true on every path: whether the word would be taken shows only in the drag icon, and
// TXa_DragDrop makes its own checks.
bool FrmAukko::TXa_DragOver(QWidget* source, double x, double y) {
  // Near the top or bottom edge the text scrolls along.
  const long position = TXa->ScrollPosY();
  // Each call within 200 twips of the top scrolls up by 100 and stops at 0: from 250 the text goes
  // to 150, 50 and then 0.
  if (y <= 200) {
    if (position <= 100) {
      TXa->SetScrollPosY(0);
    } else {
      TXa->SetScrollPosY(position - 100);
      TXa->Refresh();
    }
  }
  // The lowest twentieth scrolls down: in a control 400 pixels high (6000 twips) it begins at
  // 5700.
  if (y >= 0.95 * TXa->height() * kTwips) {
    TXa->SetScrollPosY(TXa->ScrollPosY() + 100);
    TXa->Refresh();
  }
  const long p = TXa->CharacterAt(Twips_To_Long(x), Twips_To_Long(y));
  if (p < 0) return true;
  TXa->SetSelStart(p);
  const std::int16_t g = Gap_At_Position(p);
  bool takes = false;
  if (g != 0 && Gap_Is_Open(g)) {
    // An option fits only its own gap. In the other modes the gap must hold no bank word and not
    // be answered right.
    if (Gap_Mode == 6) {
      const auto& all = Lbl_YOVaihtoehto.Options;
      const auto it = std::find(all.begin(), all.end(), source);
      takes = it != all.end() && Option_Gap(**it) == g;
      TXa->SetEditMode(2);
    } else {
      takes = Gap_Fields[g].Bank_Word.isEmpty() && Gap_Fields[g].Answered_Right == 0;
    }
  }
  Drag.Set_Drag_Icon(takes ? Drop_Icon : Drag_Icon);
  return true;
}

void FrmAukko::TXa_DragDrop(QWidget* source, double x, double y) {
  auto* dropped = qobject_cast<platform::Label*>(source);
  // A source that is not a label leaves the word empty, and the word bank branch below then places
  // nothing.
  Dropped_Word = dropped ? dropped->Caption() : QString();
  long p = TXa->CharacterAt(Twips_To_Long(x), Twips_To_Long(y));
  if (p >= 0) {
    {
      // Moving the caret may scroll the text and change the character under the pointer.
      Flag_Scope busy(Text_Update_Busy, -1);
      // Ends when the caret equals the character under the pointer. If setting it to 120 scrolls
      // the text so that 135 lies there, the next round sets 135 and stops. The limit ends a case
      // where the two keep chasing each other.
      for (int k = 0; k < kSettleLimit; ++k) {
        TXa->SetSelLength(0);
        TXa->SetSelStart(p);
        p = TXa->CharacterAt(Twips_To_Long(x), Twips_To_Long(y));
        if (p < 0 || TXa->SelStart() == p) break;
      }
    }
    // The caret is read here, not p, since p is negative if the last scroll left no character
    // under the pointer.
    const std::int16_t g = Gap_At_Position(TXa->SelStart());
    if (g != 0) {
      Vaihda_AktiivinenAukkokohta(g);
      if (Gap_Mode == 6) {
        const auto& all = Lbl_YOVaihtoehto.Options;
        const auto it = std::find(all.begin(), all.end(), source);
        // Dropping an option on its own gap is handled as a double click on that option.
        if (it != all.end() && Option_Gap(**it) == g) Lbl_YOVaihtoehto_DblClick(static_cast<int>(it - all.begin()));
      } else if (Gap_Mode == 3) {
        if (Gap_Is_Open(g) && Gap_Fields[g].Answered_Right == 0 && !Dropped_Word.isEmpty()) {
          // Place_Word_In_Gap returns -1 for the right word; any other result is scored as wrong.
          if (Place_Word_In_Gap(*this, SANA, g) == -1) {
            ++Solved_Gap_Count;
            AsetaINFO();
            if (Solved_Gap_Count == Gap_Count && Gap_Count > 0) Finish_Gap_Exercise(*this);
          } else {
            Score_Event(Score_Row(g), Score_Wrong, -1, 100.0f);
            AsetaINFO();
          }
        }
      } else {
        QApplication::beep();
      }
    }
  }
  Dropped_Word.clear();
}

// Key 40 (down arrow) steps forward, any other key back. With words 1 to 5, down from 5 gives 1,
// and back from 1 gives 5, or 4 if 5 is empty. An unusable neighbour is not skipped over: the pick
// falls to word 1.
void FrmAukko::Pick_Bank_Word(int keyCode) {
  const int count = SANA.Count();
  if (count < 2) return;
  auto usable = [&](int i) {
    const platform::Label* l = SANA[i];
    return i >= 1 && l && l->Visible() && !l->Caption().isEmpty();
  };
  int pick = 1;
  if (keyCode == 40) {
    if (Selected_Item < count - 1 && usable(Selected_Item + 1)) pick = Selected_Item + 1;
  } else if (Selected_Item > 1) {
    if (usable(Selected_Item - 1)) pick = Selected_Item - 1;
  } else {
    // From the top round to the last word shown.
    pick = count - 1;
    while (pick > 1 && !usable(pick)) --pick;
  }
  // Word 1 can be picked here even when its place is empty; Accept_Bank_Word refuses it then.
  SANA_DragOver(pick, SANA[pick]);
}

// Places the selected word without a drag. A gap already right or closed is passed over silently,
// while a filled gap or a missing word gives a beep; neither touches the score.
void FrmAukko::Accept_Bank_Word(std::int16_t gap) {
  const Gap_Field& f = Gap_Fields[gap];
  if (f.Answered_Right != 0 || f.Closed != 0) return;
  const platform::Label* pick = Selected_Item >= 1 ? SANA[Selected_Item] : nullptr;
  // No word picked, or the picked place emptied since: nothing to place, nothing charged.
  if (!f.Bank_Word.isEmpty() || !pick || !pick->Visible() || pick->Caption().isEmpty()) {
    QApplication::beep();
    return;
  }
  Dropped_Word = pick->Caption();
  if (Place_Word_In_Gap(*this, SANA, gap) == -1) {
    Restart_Timer1(0);
    ++Solved_Gap_Count;
  } else {
    Score_Event(Score_Row(Highlighted_Gap), Score_Wrong, -1, 100.0f);
  }
  AsetaINFO();
}

// Flash_Item at -1 means no wrong word waits to be taken back: the bank is shuffled and the timer
// stopped, even if the shuffle throws. Otherwise the wrong word is taken back and the timer is
// left as it is.
void FrmAukko::Bank_Tick() {
  if (Flash_Item == -1) {
    Step([&] { Shuffle_Word_Bank(*this, fC, SANA); });
    Timer1.Set_Enabled(false);
  } else {
    Step([&] { Take_Back_Wrong_Word(*this, SANA); });
  }
}
