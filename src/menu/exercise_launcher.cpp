#include "menu/exercise_launcher.h"

#include "core/learner_data.h"

#include "content/package_clips.h"
#include "content/package_pictures.h"
#include "content/sound_queue.h"
#include "content/sound_services.h"
#include "core/current_exercise.h"
#include "core/exercise_list.h"
#include "core/general_routines.h"
#include "core/program_settings.h"
#include "exercise/exercise_loaders.h"
#include "core/exercise_screens.h"
#include "exercise/exercise_screen.h"
#include "menu/launcher_seams.h"
#include "menu/main_menu_window.h"
#include "frame/bar_drawing.h"
#include "frame/bar_state.h"
#include "frame/bar_tables.h"
#include "frame/window_kinds.h"
#include "frame/info_line.h"
#include "core/menu_data.h"
#include "platform/dialogs.h"
#include "platform/vb.h"
#include "platform/window_guard.h"

#include <QDebug>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace {

// A seam set by a test runs in place of the real step.
void Call(const std::function<void()>& f, void (*real)()) {
  if (f) f();
  else real();
}

QWidget* Main_Menu_With_Bars() { return Form_With_Bars(Menu_Form); }

void Hide_Status_Cursor() {
  Status_Cursor_On = 0;
  Status_Cursor_Position = -1;
  if (QWidget* menu = Main_Menu_With_Bars()) Draw_Status_Row(*menu);
}

void Bar_Empty() {
  Bar_State.Tyhjä();
  if (QWidget* menu = Main_Menu_With_Bars()) Bar_State.Redraw(*menu);
}

void Bar_Exercise() {
  Bar_State.Harjoitus();
  Saved_Info_Text.clear();
}

void Clear_Resting_Info_Text() {
  if (QWidget* menu = Main_Menu_With_Bars()) Set_Resting_Info_Text(QString(), *menu);
}

void Bar_Main_Menu() {
  Bar_State.Päävalikko();
  if (QWidget* menu = Main_Menu_With_Bars()) Bar_State.Redraw(*menu);
}

void Draw_Menu_Caption_Bar() {
  if (QWidget* menu = Main_Menu_With_Bars()) Draw_Caption_Bar(*menu);
}

void Log(const QString& text) { Append_Run_Log(text); }

// Ends the local event loop when the watched screen is hidden or closed by
// the program; a window manager that unmaps it (a minimise) ends nothing.
class Close_Watcher : public QObject {
 public:
  explicit Close_Watcher(QEventLoop& loop) : loop_(loop) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if ((event->type() == QEvent::Hide && !event->spontaneous()) || event->type() == QEvent::Close) loop_.quit();
    return false;
  }

 private:
  QEventLoop& loop_;
};

// Shows the screen modally without an owner and returns when it has closed.
// While it is open, neither it nor the menu behind it can be minimised, rolled
// up or hidden from outside: the learner stays in the exercise.
void Show_Modal(QWidget* screen) {
  Full_Screen_Window(*screen);
  const platform::Kept_Shown_While keptScreen(screen);
  const platform::Kept_Shown_While keptMenu(Menu_Form);
  if (auto* dialog = qobject_cast<QDialog*>(screen)) {
    dialog->exec();
    return;
  }
  QPointer<QWidget> guard(screen);
  QEventLoop loop;
  Close_Watcher watcher(loop);
  screen->setWindowModality(Qt::ApplicationModal);
  screen->installEventFilter(&watcher);
  QObject::connect(screen, &QObject::destroyed, &loop, &QEventLoop::quit);
  screen->show();
  if (guard && guard->isVisible()) loop.exec();
  if (guard) guard->removeEventFilter(&watcher);
}

// The exercise-number global that a screen reads; nullptr for the screens that
// read Current_Exercise_Number themselves.
std::int16_t* Screen_Number_Global(std::int16_t type) {
  switch (type) {
    case 2: case 14: case 18: return &Screen_Exercise_Number;
    case 3: return &Dictation_Exercise_Number;
    case 5: return &Matching_Exercise_Number;
    case 12: return &Picture_Word_Exercise_Number;
    case 13: return &Hidden_Word_Exercise_Number;
    case 17: return &Dialogue_Exercise_Number;
    default: return nullptr;
  }
}

bool Has_Data_File(std::int16_t type) { return (type >= 1 && type <= 5) || (type >= 12 && type <= 18); }

void Tell_Not_Loaded(const QString& text) {
  if (!text.isEmpty())
    platform::Message_Box(text, platform::MsgButtons::Ok, platform::MsgIcon::None, Product_Title);
}

const QString Not_Loaded_Text = QStringLiteral("Tehtävää ei saada ladattua!");

void Show_Exercise_Screen() {
  // "Tripla" shares its type row with the gap-fill family but has no screen of its own.
  const QString form = Current_Exercise_Type == 11 ? QString() : Exercise_Form_Name(Current_Exercise_Type);
  if (form.isEmpty() || !Exercise_Screen_Registered(form)) {
    Log(QStringLiteral("Harjoitusta %1 (%2) ei avattu: näyttöä %3 ei ole.")
            .arg(Current_Exercise_Number)
            .arg(Current_Type_Name, form.isEmpty() ? QStringLiteral("-") : form));
    Tell_Not_Loaded(Not_Loaded_Text);
    return;
  }
  // Every opening gets a screen of its own, set up for this exercise.
  delete Loaded_Exercise_Screen(form);
  // The screen reads its number while it is made.
  if (std::int16_t* number = Screen_Number_Global(Current_Exercise_Type)) *number = Current_Exercise_Number;
  QPointer<QWidget> screen = Get_Exercise_Screen(form);
  if (!screen) {
    Log(QStringLiteral("Harjoitusta %1 (%2) ei avattu: näyttöä %3 ei saatu tehtyä.")
            .arg(Current_Exercise_Number)
            .arg(Current_Type_Name, form));
    Tell_Not_Loaded(Not_Loaded_Text);
    return;
  }
  if (Exercise_Screen* exercise = As_Exercise_Screen(screen); exercise && !exercise->Load()) {
    Log(QStringLiteral("Harjoitusta %1 (%2) ei saatu ladattua: %3")
            .arg(Current_Exercise_Number)
            .arg(Current_Type_Name, exercise->Load_Failure_Reason()));
    const QString text = exercise->Load_Failure_Text();
    delete screen.data();  // never shown; gone from the registry
    Tell_Not_Loaded(text);
    return;
  }
  Show_Modal(screen);
}

void Launch(std::int32_t exerciseNumber) {
  int position = -1;
  for (int p = Exercise_List.LBound(); p <= Exercise_List.UBound(); ++p)
    if (Exercise_List[p].Number == exerciseNumber) {
      position = p;
      break;
    }
  if (position < 0) position = exerciseNumber;
  if (!Exercise_List.In_Range(position)) {
    Log(QStringLiteral("Harjoitusta %1 ei ole harjoitusluettelossa.").arg(exerciseNumber));
    return;
  }
  const ExerciseEntry& entry = Exercise_List[position];

  Window_Title = QString::number(position) + QStringLiteral(". ") + entry.Name;
  Call(Current_Launcher_Seams().bar_empty, &Bar_Empty);

  Current_Exercise_Subtype = entry.Kind == 0 ? 1 : entry.Kind;
  Current_Type_Name = entry.Type_Name;
  if (const int row = Exercise_Type_Row_By_Listed_Name(Current_Type_Name); row >= 0)
    Current_Type_Name = Exercise_Type_Table[row].Dispatch_Name;
  Current_Exercise_Type = Exercise_Type_Number(Current_Type_Name);
  Current_Exercise_Title = Window_Title;
  Current_Running_Section = Section_Running_Number(Current_Section);
  Current_Exercise_Number = entry.Number;

  // Letters with none of the three keep the variant of the exercise opened before.
  const QString& letters = Exercise_List[Exercise_Index[Current_Exercise_Number]].Level_Letters;
  if (letters.contains(u'E')) Current_Exercise_Variant = 3;
  if (letters.contains(u'K')) Current_Exercise_Variant = 2;
  if (letters.contains(u'A')) Current_Exercise_Variant = 1;
  if (Current_Exercise_Variant == 0) Current_Exercise_Variant = 1;

  CD_Number = 1;
  Stop_Playback();
  Sound_Stem_Folder = Sound_Folder;
  Eat_File_Loaded = 0;

  if (Has_Data_File(Current_Exercise_Type)) {
    if (!Load_Eat_File(Ini_Book_Series) &&
        !Load_Exercise_File(Format_000(Current_Exercise_Number) + QStringLiteral(".eat"))) {
      platform::Message_Box(QStringLiteral("Tehtävää ei saada ladattua!"), platform::MsgButtons::Ok,
                            platform::MsgIcon::None, Product_Title);
      return;
    }
    Exercise_Source_Kind = 2;
  } else {
    Exercise_Source_Kind = 1;  // the gap-fill screen reads its own record
  }

  Call(Current_Launcher_Seams().bar_exercise, &Bar_Exercise);
  Set_Screen_Mouse_Pointer(0);
  Show_Exercise_Screen();
}

void Restore_Main_Menu() {
  const Launcher_Seams& seams = Current_Launcher_Seams();
  Delete_Temp_Pictures();
  Leaving_Exercise = false;
  Inside_Exercise = false;
  Call(seams.clear_resting_info_text, &Clear_Resting_Info_Text);
  Call(seams.bar_main_menu, &Bar_Main_Menu);
  Window_Title = Fixed_Notice_Line();
  Call(seams.draw_caption_bar, &Draw_Menu_Caption_Bar);
  Set_Screen_Mouse_Pointer(0);
}

}  // namespace

Launcher_Seams& Current_Launcher_Seams() {
  static Launcher_Seams seams;
  return seams;
}

Launcher_Seams Set_Launcher_Seams(Launcher_Seams seams) {
  Launcher_Seams old = std::move(Current_Launcher_Seams());
  Current_Launcher_Seams() = std::move(seams);
  return old;
}

void Open_Exercise(std::int32_t exerciseNumber) {
  if (Inside_Exercise) return;
  Set_Screen_Mouse_Pointer(11);
  Inside_Exercise = true;
  Call(Current_Launcher_Seams().hide_status_cursor, &Hide_Status_Cursor);
  frmNappikuvat::Instance().setWindowState(Qt::WindowMinimized);
  try {
    Launch(exerciseNumber);
  } catch (const std::exception& e) {
    // The menu must stay usable whatever went wrong on the way to the screen.
    Log(QStringLiteral("Harjoituksen %1 avaus keskeytyi: %2").arg(exerciseNumber).arg(QString::fromUtf8(e.what())));
  } catch (...) {
    Log(QStringLiteral("Harjoituksen %1 avaus keskeytyi.").arg(exerciseNumber));
  }
  Restore_Main_Menu();
}
