/*
 * Holds the screen state that goes with an open help view and supplies the text operations both
 * fillers share. The constructor claims the aid window flag, Load_Template fills the text,
 * Show_Modal locks the form and waits, and the destructor undoes what was done. A caller must
 * check Open() before using the window. The help_text functions are all one call to
 * Format_Rich_Text_Ranges with different switches.
 */
#include "exercise/help_view_session.h"

#include "frame/window_kinds.h"
#include "content/form_locking.h"
#include "core/general_routines.h"
#include "core/program_settings.h"
#include "core/rich_text_format.h"
#include "core/text_files.h"
#include "exercise/aid_window.h"
#include "core/exercise_screens.h"
#include "exercise/frm_apu.h"
#include "exercise/help_view.h"
#include "exercise/help_view_hooks.h"
#include "platform/ansi.h"
#include "platform/cipher.h"
#include "platform/vb.h"

#include <cmath>

Help_View_Session::Help_View_Session() {
  Last_Help_View_Shown = false;
  // Leaves before open_ is set, so the destructor does not touch the state of the aid window
  // already open.
  if (Aid_Window_Open != 0) return;
  Set_Screen_Mouse_Pointer(11);
  try {
    Help_Bar_Empty();
    Help_Bar_Draw(Active_Exercise_Form());
  } catch (...) {
    // Nothing was taken yet: the bar goes back and the pointer too.
    try {
      Help_Bar_Exercise();
      Help_Bar_Draw(Active_Exercise_Form());
    } catch (...) {
    }
    // A constructor that throws gets no destructor call, so the pointer and the bar have to be put
    // back here.
    Set_Screen_Mouse_Pointer(0);
    throw;
  }
  open_ = true;
  Aid_Window_Open = -1;
}

Help_View_Session::~Help_View_Session() {
  if (!open_) return;
  // Each step on its own: one that fails must not keep the others from running.
  try {
    frmApu::Unload();
  } catch (...) {
  }
  try {
    // The controls are restored only if Show_Modal got as far as locking them.
    if (locked_) {
      std::int16_t mode = 5;
      Restore_Form_Controls(mode);
    }
  } catch (...) {
  }
  try {
    Help_Bar_Exercise();
    Help_Bar_Draw(Active_Exercise_Form());
  } catch (...) {
  }
  try {
    Set_Screen_Mouse_Pointer(0);
  } catch (...) {
  }
  // Cleared last, so another session is refused until the teardown is through.
  Aid_Window_Open = 0;
}

frmApu& Help_View_Session::Window() {
  frmApu& w = frmApu::Instance();
  return w;
}

QString Help_View_Session::Load_Template(const QString& fileName) {
  frmApu& w = Window();
  QByteArray bytes = platform::Text_To_Ansi(Read_Whole_File(Data_Folder + fileName));
  // Deciphers the bytes in place, so it must come before both the load and the returned text.
  platform::PuraSalaus(bytes);
  w.TXapunaytto->Load(bytes, 5);
  return platform::Ansi_To_Text(bytes);
}

void Help_View_Session::Show_Modal() {
  frmApu& w = Window();
  Disable_Form_Controls();
  locked_ = true;
  Set_Screen_Mouse_Pointer(0);
  // Set before the wait, so a failure inside it still counts as a shown view.
  Last_Help_View_Shown = true;
  Run_Aid_Window(w);
}

namespace help_text {

void Replace(platform::TextControl& t, const QString& search, const QString& text, std::int32_t colour) {
  std::int16_t kind = 0, closing = 0;
  Format_Rich_Text_Ranges(t, search, text, 0, 0, kind, colour, closing, QString(), 0, 0);
}

void Replace_Every(platform::TextControl& t, const QString& search, const QString& text) {
  std::int16_t kind = 0, closing = 0;
  std::int32_t colour = 0;
  Format_Rich_Text_Ranges(t, search, text, 0, -1, kind, colour, closing, QString(), 0, 0);
}

void Answer_Field(platform::TextControl& t, const QString& search, const QString& text, const QString& data,
                  bool every) {
  std::int16_t kind = -1, closing = 0;
  std::int32_t colour = 0;
  Format_Rich_Text_Ranges(t, search, text, -1, every ? -1 : 0, kind, colour, closing, data, 0, 0);
}

// Differs from Replace with an empty text in the -1 near the end of the call, where Replace passes
// 0.
void Remove_Line(platform::TextControl& t, const QString& search) {
  std::int16_t kind = 0, closing = 0;
  std::int32_t colour = 0;
  Format_Rich_Text_Ranges(t, search, QString(), 0, 0, kind, colour, closing, QString(), -1, 0);
}

}  // namespace help_text

long Help_Scroll_Range(platform::TextControl& t) {
  // The visible height shrinks as the zoom grows: 400 pixels high at y 20 and zoom 200 leaves 380
  // pixels, which count as 190 pixels' worth of text. The result is negative when the text is
  // shorter than that, so both callers clamp it to 0.
  const double visible = (t.height() * double(platform::kTwipsPerPixel) - t.y() * double(platform::kTwipsPerPixel)) /
                         (t.ZoomFactor() / 100.0);
  return std::lround(platform::Round(double(t.TextHeight()) - visible));
}
