// The dictionary's back, close and listen buttons, the word sounds and the
// entry picture.
#include "dictionary/dictionary_window.h"

#include "content/package_clips.h"
#include "content/package_file.h"
#include "content/package_pictures.h"
#include "core/program_settings.h"
#include "dictionary/dictionary_forms.h"
#include "dictionary/open_dictionary.h"
#include "platform/picture_box.h"
#include "platform/vb.h"

#include <QListWidget>

using dictionary::Entry;
using Side = Dictionary_Side;

// The back button's state for Draw_Frame: 0 while a step back is on offer, 2 when there is none.
// The pressed state 1 is drawn by IM_PALAA_MouseDown alone.
std::int16_t frmSanakirja::Back_State() const { return search.Window_Redraw_Pending != 0 ? 0 : 2; }

void frmSanakirja::IM_PALAA_MouseDown() {
  if (search.Window_Redraw_Pending != -1) return;
  Draw_Frame(0, Listen_Button_State, 1);
}

void frmSanakirja::IM_PALAA_MouseUp() {
  if (search.Window_Redraw_Pending != -1) return;
  Draw_Frame(0, Listen_Button_State, 2);
  // Cleared before the search, so that Back_State agrees with the 2 just drawn and a second
  // release does nothing until the flag is -1 again.
  search.Window_Redraw_Pending = 0;
  const double value = platform::Round(platform::Val(Back_Tag));
  // A tag that names no entry leads nowhere.
  if (value < 1 || value > dictionary::Last_Entry()) return;
  const Dictionary_Entry& N = Entry(static_cast<int>(value));
  // The white side decides which language is searched and which list gets its first row selected.
  if (Is_White(Side::Finnish)) {
    QString word = N.Finnish_Word;
    search.hae_koti_sanastosta(word);
    Select_List_Row(Side::Finnish, 0);
  } else {
    QString word = N.Foreign_Word;
    search.hae_vieras_sanastosta(word, 0);
    Select_List_Row(Side::Foreign, 0);
  }
}

void frmSanakirja::IM_poistu_MouseDown() { Draw_Frame(1, Listen_Button_State, Back_State()); }

void frmSanakirja::IM_poistu_MouseUp(int x, int y) {
  Draw_Frame(0, Listen_Button_State, Back_State());
  // A release outside the button cancels the click; the button has already been redrawn as
  // released.
  if (x < 0 || x > IM_poistu->width() || y < 0 || y > IM_poistu->height()) return;
  Stop_Playback();
  done(0);
}

void frmSanakirja::IM_SOITA_MouseDown() {
  if (Listen_Button_State != 0) return;
  Draw_Frame(0, 1, Back_State());
}

void frmSanakirja::IM_SOITA_MouseUp(int x, int y) {
  // The press only passes 1 to Draw_Frame; the member itself must still be 0 here for the click to
  // count.
  if (Listen_Button_State != 0) return;
  Draw_Frame(0, 0, Back_State());
  if (Lista_englanti->count() == 0 && Lista_suomi->count() == 0) return;
  if (x < 0 || x > IM_SOITA->width() || y < 0 || y > IM_SOITA->height()) return;
  // With only the foreign side white, the first shown sound is played; in the other cases 0 asks
  // for all of them.
  if (!Is_White(Side::Finnish) && Is_White(Side::Foreign)) {
    if (Shown_Sound_Numbers.In_Range(1)) Play_Word_Sound(Shown_Sound_Numbers[1]);
  } else {
    Play_Word_Sound(0);
  }
}

// One word sound, or with 0 every shown sound one after another.
void frmSanakirja::Play_Word_Sound(std::int16_t soundNumber) {
  if (Listen_Button_State != 0) return;
  Stop_Playback();
  std::int32_t kind = 2;
  if (soundNumber != 0) {
    std::int32_t last = 1;
    Play_Sound_Item(kind, soundNumber, last);
    return;
  }
  const int upper = Shown_Sound_Numbers.UBound();
  for (int i = 1; i <= upper; ++i) {
    std::int16_t clip = Shown_Sound_Numbers[i];
    // Empty slots are passed over when there are several: 5, 0, 8 plays 5 with last 0, then 8 with
    // last 1. A single slot is handed on even when it is 0.
    if (clip == 0 && upper > 1) continue;
    std::int32_t last = i == upper ? 1 : 0;
    Play_Sound_Item(kind, clip, last);
  }
}

// Shows the picture of Dictionary_Entry_Number a few ticks after a selection.
void frmSanakirja::Kuvakello_Timer() {
  if (Dictionary_Pictures_On == 0) return;
  // Both 0 and 9999 take the picture away at once, without the wait below.
  if (Dictionary_Entry_Number == 0 || Dictionary_Entry_Number == 9999) {
    Kuvakello.Set_Enabled(false);
    Shown_Picture_Number = Dictionary_Entry_Number;
    Picture1->hide();
    kuva->Set_Picture(QImage());
    return;
  }
  // Counting from 0, five ticks only raise the counter and the sixth goes on to the picture.
  if (Picture_Tick_Count < 5) {
    ++Picture_Tick_Count;
    return;
  }
  Kuvakello.Set_Enabled(false);
  kuva->show();
  if (Dictionary_Pictures_On == -1 && Shown_Picture_Number != Dictionary_Entry_Number) {
    const QString package = Picture_Folder + QStringLiteral("PW.KIZ");
    // A number the package does not hold shows no picture and says nothing.
    bool held = false;
    try {
      held = !Read_Package_Entry(package, Dictionary_Entry_Number).isEmpty();
    } catch (...) {
    }
    // The old picture goes first, so it cannot remain when the new number is not held.
    kuva->Set_Picture(QImage());
    if (held) Load_Package_Picture(kuva, package, Dictionary_Entry_Number, QString(), 2, -1);
    Picture1->setVisible(held);
    // Noted even when nothing was held, so the same number is not looked up again on the next run.
    Shown_Picture_Number = Dictionary_Entry_Number;
  }
  search.Box_Switch_Allowed = -1;
}
