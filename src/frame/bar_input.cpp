/*
 * Turns pointer events on the two bars into pressed looks, hover texts and commands. A press finds
 * the object under the pointer, marks it pressed and remembers it in Pressed_Bar and
 * Pressed_Index. Moves lift that object when the pointer leaves it, press it again on return, and
 * keep the info line and tips in step. A release compares the object under the pointer with the
 * remembered one and hands a match to Bar_Command, which picks the routine by bar name and number.
 * The hit tests read Left and Right from the bar tables, so they are only as current as those
 * bounds.
 */
#include "frame/bar_input.h"

#include "core/current_exercise.h"
#include "core/display_settings.h"
#include "core/exercise_screens.h"
#include "frame/bar_lines.h"
#include "frame/bar_commands.h"
#include "frame/bar_drawing.h"
#include "frame/bar_tables.h"
#include "frame/info_line.h"
#include "frame/tooltip.h"
#include "platform/picture_box.h"
#include "platform/window_manager.h"

#include <QCursor>

namespace {

// An empty function here means the real cursor is read.
std::function<QPoint()>& Cursor_Source() {
  static std::function<QPoint()> source;
  return source;
}

QPoint Read_Cursor() { return Cursor_Source() ? Cursor_Source()() : QCursor::pos(); }

bool Over(float x, std::int16_t left, std::int16_t right) { return left < x && x < right; }

bool In_Button_Band(float y) { return Button_Strip_Top < y && y < Button_Bar_Height; }
// The comparisons are strict at both ends, so a point exactly on Button_Strip_Top belongs to
// neither the infobar nor the button band.
bool In_Infobar_Band(float y) { return 13 < y && y < Button_Strip_Top; }
bool In_Caption_Band(float y) { return 0 < y && y < Caption_Bar_Height; }

// The last enabled button under X; 0 for none.
int Button_At(float x) {
  int found = 0;
  for (int i = 1; i <= Bar_Button_Count; ++i)
    if (Bar_Buttons[i].State != -1 && Over(x, Bar_Buttons[i].Left, Bar_Buttons[i].Right)) found = i;
  return found;
}

int Infobar_Button_At(float x) {
  int found = 0;
  for (int i = 1; i <= Infobar_Button_Count; ++i)
    if (Infobar_Buttons[i].State != -1 && Over(x, Infobar_Buttons[i].Left, Infobar_Buttons[i].Right)) found = i;
  return found;
}

// The last object under X whatever its state; the callers then pass over a disabled one.
int Object_At(const platform::VbArray<Bar_Object>& table, int count, float x) {
  // A disabled object still hides what lies beneath it. With the info field from 100 to 410 and
  // the status row from 352 to 400, x = 370 gives 3 even when the row is off, and the caller then
  // finds nothing.
  int found = 0;
  for (int i = 1; i <= count; ++i)
    if (Over(x, table[i].Left, table[i].Right)) found = i;
  return found;
}

bool Over_Status_Row(float x) {
  return Info_Object_Count >= 3 && Over(x, Info_Objects[3].Left, Info_Objects[3].Right);
}

// Before the first login the bars have nothing to hit.
bool Bar_Tables_Loaded() { return Bar_Button_Count > 0 && Info_Object_Count >= 2; }

bool Tips_On() { return Display_Settings.Show_Button_Tips == 1; }

platform::PictureBox* Box_Of(QWidget& form, const char* name) {
  return form.findChild<platform::PictureBox*>(QString::fromLatin1(name));
}

void Set_Bar_Tip(QWidget& form, const char* name, const QString& title) {
  if (platform::PictureBox* box = Box_Of(form, name)) Shared_Tooltip.Set_ToolText(box, title);
}

// The pressed looks of the practice or test button: it names the mode a release switches to.
void Press_Mode_Button(Bar_Object& b) {
  // States 2 and 4 are the raised looks, 5 and 3 their pressed forms. Release_Mode_Button is the
  // exact inverse, so leaving and re-entering the button with the mouse held restores the same
  // look. Other states pass through unchanged.
  if (b.State == 2) b.State = 5;
  else if (b.State == 4) b.State = 3;
}
void Release_Mode_Button(Bar_Object& b) {
  if (b.State == 3) b.State = 4;
  else if (b.State == 5) b.State = 2;
}

void Redraw_Bar(const QString& bar, QWidget& form) {
  if (bar == QLatin1String(Button_Bar_Name)) Draw_Button_Bar(form);
  else if (bar == QLatin1String(Caption_Bar_Name)) Draw_Caption_Bar(form);
}

// Sets a busy flag for the length of a command, also when it fails.
class Busy_Guard {
 public:
  // The flag is held by reference and must outlive the guard. Copying is barred because a second
  // guard's destructor would clear the flag while the command still runs.
  explicit Busy_Guard(std::int16_t& flag) : flag_(flag) { flag_ = -1; }
  ~Busy_Guard() { flag_ = 0; }
  Busy_Guard(const Busy_Guard&) = delete;
  Busy_Guard& operator=(const Busy_Guard&) = delete;

 private:
  std::int16_t& flag_;
};

template <class F>
void Guarded(std::int16_t& flag, F&& command) {
  // A command that waits on a window can let further pointer events in. A repeat press that
  // arrives then is dropped, not queued.
  if (flag != 0) return;
  Busy_Guard guard(flag);
  command();
}

}  // namespace

std::function<QPoint()> Set_Bar_Cursor_Source(std::function<QPoint()> source) {
  std::function<QPoint()> old = std::move(Cursor_Source());
  Cursor_Source() = std::move(source);
  return old;
}

// The button number is not examined here, so a press with any mouse button that is forwarded
// counts. Nothing runs yet; the command waits for Bar_Mouse_Up.
void Bar_Mouse_Down(const QString& bar, QWidget& form, std::int16_t, std::int16_t, float& X, float& Y) {
  if (!Bar_Tables_Loaded()) return;
  if (bar == QLatin1String(Button_Bar_Name)) {
    if (In_Button_Band(Y)) {
      if (const int i = Button_At(X)) {
        Bar_Buttons[i].State = 1;
        Pressed_Index = static_cast<std::int16_t>(i);
        Pressed_Bar = 1;
        Draw_Button_Bar(form);
      }
    } else if (In_Infobar_Band(Y)) {
      if (const int i = Infobar_Button_At(X)) {
        Pressed_Index = static_cast<std::int16_t>(i);
        Pressed_Bar = 2;
        if (i == 2) Press_Mode_Button(Infobar_Buttons[i]);
        else Infobar_Buttons[i].State = 1;
        Draw_Button_Bar(form);
      }
      // The status row has no pressed look, so nothing is redrawn. The number 1001 keeps it apart
      // from the infobar buttons, which share Pressed_Bar 2.
      if (Over_Status_Row(X) && Info_Objects[3].State != -1) {
        Pressed_Index = 1001;
        Pressed_Bar = 2;
      }
    }
  } else if (bar == QLatin1String(Caption_Bar_Name) && In_Caption_Band(Y)) {
    const int i = Object_At(Caption_Objects, Caption_Object_Count, X);
    if (i && Caption_Objects[i].State != -1) {
      Caption_Objects[i].State = 1;
      Pressed_Bar = 3;
      Pressed_Index = static_cast<std::int16_t>(i);
      Draw_Caption_Bar(form);
    }
  }
}

void Bar_Mouse_Move(const QString& bar, QWidget& form, std::int16_t Button, std::int16_t, float& X, float& Y) {
  if (!Bar_Tables_Loaded()) return;
  Cursor_Pos = Read_Cursor();
  // An event that reports the same screen point again is dropped, so the tips and the info line
  // are not rebuilt for a pointer at rest.
  if (Cursor_Pos == Last_Cursor_Pos) return;
  Last_Cursor_Pos = Cursor_Pos;

  // The hover texts below may replace a result, hint or word line. With the flags cleared, the
  // next call for one of those lines sends it again even if its text is unchanged.
  Clear_Bar_Line_Flags();

  // Starts from the resting text; an object under the pointer replaces it further down.
  Info_Text = Base_Info_Text;
  Info_Objects[2].Tip_Title = Strip_Format_Codes(Base_Info_Text);
  for (const char* name : {Button_Bar_Name, Caption_Bar_Name})
    if (platform::PictureBox* box = Box_Of(form, name)) box->setToolTip(QString());

  // Whatever was pressed shows up again until the pointer is back over it. A
  // button that a preset has taken away since (the window its command opened
  // is open) stays away: the bar keeps the state the preset left.
  const auto up_again = [](std::int16_t& state) {
    if (state == 1) state = 0;
  };
  if (Pressed_Bar == 1) {
    // Pressed_Bar outlives the release while Pressed_Index goes back to 0, so the index is checked
    // before use.
    if (Bar_Buttons.In_Range(Pressed_Index)) up_again(Bar_Buttons[Pressed_Index].State);
  } else if (Pressed_Bar == 2) {
    if (Pressed_Index == 2) Release_Mode_Button(Infobar_Buttons[2]);
    else if (Pressed_Index != 1001 && Infobar_Buttons.In_Range(Pressed_Index)) up_again(Infobar_Buttons[Pressed_Index].State);
  } else if (Pressed_Bar == 3) {
    if (Caption_Objects.In_Range(Pressed_Index)) up_again(Caption_Objects[Pressed_Index].State);
  }

  // over says that an object has put its own text on the info line, tipSet that a tip was given.
  // They differ over the info line itself, which can have a tip but keeps its text.
  bool over = false;
  bool tipSet = false;
  const bool isCaption = bar == QLatin1String(Caption_Bar_Name);
  const bool isPalkki = bar == QLatin1String(Button_Bar_Name);
  if (isCaption && In_Caption_Band(Y)) {
    const int i = Object_At(Caption_Objects, Caption_Object_Count, X);
    if (i && Caption_Objects[i].State != -1) {
      Set_Info_Text(Caption_Objects[i].Tip_Text, form);
      if (Tips_On()) {
        Set_Bar_Tip(form, Caption_Bar_Name, Caption_Objects[i].Tip_Title);
        tipSet = true;
      }
      // Undoes the lifting above when the pointer is on the pressed object. Press button 6 and
      // drag to 7: 6 rises and 7 merely shows its texts; back on 6, it goes down again.
      if (Pressed_Bar == 3 && Pressed_Index == i) Caption_Objects[i].State = 1;
      over = true;
    }
  } else if (isPalkki && In_Button_Band(Y)) {
    if (const int i = Button_At(X)) {
      Set_Info_Text(Bar_Buttons[i].Tip_Text, form);
      if (Tips_On()) {
        Set_Bar_Tip(form, Button_Bar_Name, Bar_Buttons[i].Tip_Title);
        tipSet = true;
      }
      if (Pressed_Bar == 1 && Pressed_Index == i) Bar_Buttons[i].State = 1;
      over = true;
    }
  } else if (isPalkki && In_Infobar_Band(Y)) {
    if (const int i = Infobar_Button_At(X)) {
      Set_Info_Text(Infobar_Buttons[i].Tip_Text, form);
      if (Tips_On()) {
        Set_Bar_Tip(form, Button_Bar_Name, Infobar_Buttons[i].Tip_Title);
        tipSet = true;
      }
      if (Pressed_Bar == 2 && Pressed_Index == i) {
        if (i == 2) Press_Mode_Button(Infobar_Buttons[i]);
        else Infobar_Buttons[i].State = 1;
      }
      over = true;
    }
    // Looked up after the infobar buttons, so where both are hit the object's text and tip are the
    // ones that remain.
    const int j = Object_At(Info_Objects, Info_Object_Count, X);
    if (j && Info_Objects[j].State != -1) {
      // Over the info line itself its tip is the whole info text, and the line keeps it.
      if (j != 2) {
        Set_Info_Text(Info_Objects[j].Tip_Text, form);
        over = true;
      }
      if (Tips_On()) {
        Set_Bar_Tip(form, Button_Bar_Name, Info_Objects[j].Tip_Title);
        tipSet = true;
      }
    }
  }

  // Pressed looks follow the pointer only while the left button alone is held; a plain hover needs
  // no repaint of the bar.
  if (Button == 1) Redraw_Bar(bar, form);
  if (!over && Box_Of(form, Button_Bar_Name)) Draw_Info_Line(form);
  if (!tipSet) {
    Set_Bar_Tip(form, Button_Bar_Name, QString());
    Set_Bar_Tip(form, Caption_Bar_Name, QString());
  }
}

void Bar_Mouse_Up(const QString& bar, QWidget& form, std::int16_t, std::int16_t, float& X, float& Y) {
  if (!Bar_Tables_Loaded()) return;
  // All three tables are cleared, not just this bar's, because the release may come over another
  // object than the press. The mode button does not use state 1 and is settled further down.
  for (int i = 1; i <= Bar_Button_Count; ++i)
    if (Bar_Buttons[i].State == 1) Bar_Buttons[i].State = 0;
  for (int i = 1; i <= Infobar_Button_Count; ++i)
    if (Infobar_Buttons[i].State == 1) Infobar_Buttons[i].State = 0;
  for (int i = 1; i <= Caption_Object_Count; ++i)
    if (Caption_Objects[i].State == 1) Caption_Objects[i].State = 0;

  const bool isPalkki = bar == QLatin1String(Button_Bar_Name);
  const bool isCaption = bar == QLatin1String(Caption_Bar_Name);
  if (isPalkki && In_Button_Band(Y) && Pressed_Bar == 1) {
    const int i = Button_At(X);
    // Button_At and Pressed_Index are both 0 when neither press nor release hit anything, so
    // equality alone would not prove a hit.
    if (i != 0 && i == Pressed_Index) {
      Bar_Buttons[i].State = 0;
      Bar_Command(QStringLiteral("palkki"), i, form);
    }
  } else if (isPalkki && In_Infobar_Band(Y) && Pressed_Bar == 2) {
    const int i = Infobar_Button_At(X);
    if (i != 0 && i == Pressed_Index) {
      Bar_Object& b = Infobar_Buttons[i];
      // The button shows the pressed form of the other mode, and the release completes the switch.
      // Raised state 2 was pressed to 5, ends as 4 and sends 1004; raised state 4 was pressed to
      // 3, ends as 2 and sends 1002. The state is stored before the command runs.
      if (i == 2 && b.State == 3) {
        b.State = 2;
        Bar_Command(QStringLiteral("infobar"), 1002, form);
      } else if (i == 2 && b.State == 5) {
        b.State = 4;
        Bar_Command(QStringLiteral("infobar"), 1004, form);
      } else if (i != 2) {
        b.State = 0;
        Bar_Command(QStringLiteral("infobar"), i, form);
      }
    }
    if (Over_Status_Row(X) && Pressed_Index == 1001) Bar_Command(QStringLiteral("infobar"), 1001, form);
  } else if (isCaption && In_Caption_Band(Y) && Pressed_Bar == 3) {
    const int i = Object_At(Caption_Objects, Caption_Object_Count, X);
    if (i != 0 && i == Pressed_Index) {
      Caption_Objects[i].State = 0;
      Bar_Command(QStringLiteral("captionbar"), i, form);
    }
  }

  // Cleared after the command, since the comparisons above need it. A move that arrives while the
  // command's window is open therefore still sees the old press.
  Pressed_Index = 0;
  // A command that has begun to close the screen leaves its bars alone.
  if (!Leaving_Exercise) Redraw_Bar(bar, form);
}

// The bar names here are short ones, not the control names the pointer routines receive:
// "picPalkki" would match nothing.
void Bar_Command(const QString& bar, std::int32_t number, QWidget& form) {
  if (bar == QLatin1String("palkki")) {
    switch (number) {
      case 1:
        // The icon on the button decides between two methods, so a preset changes the action by
        // changing the icon. Any other icon does nothing.
        if (Bar_Buttons[1].Icon == 1) Call_Screen_Method(form, QStringLiteral("ppPalaa"));
        else if (Bar_Buttons[1].Icon == 14) Call_Screen_Method(form, QStringLiteral("ppPoistu"));
        break;
      case 2: Guarded(Screen_Help_Busy, Screen_Help_Command); break;
      case 3: Guarded(Settings_Busy, Settings_Command); break;
      case 4: Guarded(Dictionary_Busy, [&] { Call_Screen_Method(form, QStringLiteral("ppSanakirja")); }); break;
      case 5: Guarded(Help_View_Busy, [&] { Call_Screen_Method(form, QStringLiteral("ppApunäyttö")); }); break;
      case 6: Call_Screen_Method(form, QStringLiteral("ppKuuntelu")); break;
      case 7:
        // Icon 5 means stop on this button and the next, which lets one button both start and
        // stop.
        if (Bar_Buttons[7].Icon == 7) Record_Command();
        else if (Bar_Buttons[7].Icon == 5) Stop_Command();
        break;
      case 8:
        if (Bar_Buttons[8].Icon == 6) Play_Command();
        else if (Bar_Buttons[8].Icon == 5) Stop_Play_Command();
        break;
      case 9: Call_Screen_Method(form, QStringLiteral("ppTulosta")); break;
      case 10: Guarded(Report_Busy, Report_Command); break;
      case 11: Guarded(Program_Info_Busy, Program_Info_Command); break;
      case 12: Manual_Command(); break;
      default: break;
    }
  } else if (bar == QLatin1String("infobar")) {
    // Number 2 has no case: the mode button arrives as 1002 or 1004, according to the mode it
    // switched to.
    switch (number) {
      case 1: Guarded(Special_Characters_Busy, Special_Characters_Command); break;
      case 3: Call_Screen_Method(form, QStringLiteral("ppEdellinenharjoitus")); break;
      case 4: Call_Screen_Method(form, QStringLiteral("ppSeuraavaharjoitus")); break;
      case 1001: Clear_Info_Line(); break;
      case 1002: Practice_Mode_Notice(); break;
      case 1004: Test_Mode_Notice(); break;
      default: break;
    }
  } else if (bar == QLatin1String("captionbar")) {
    switch (number) {
      case 1: Guarded(About_Busy, About_Command); break;
      case 2:
        // Only the main menu window minimises; on other screens the button is off.
        if (QWidget* menu = Loaded_Exercise_Screen(QStringLiteral("frmPäävalikko")); menu && menu == &form)
          platform::Minimise(*form.window());
        break;
      case 3:
        // The same close button leaves the exercise when one is running and otherwise calls the
        // screen's exit method.
        Call_Screen_Method(form, Inside_Exercise ? QStringLiteral("ppPalaa") : QStringLiteral("ppExit"));
        break;
      default: break;
    }
  }
}
