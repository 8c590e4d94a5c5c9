/*
 * Reports which function tables that let lower libraries call upward still have unset entries.
 * Tables with a read accessor are read in place, while the others are lifted out through their
 * setter and put straight back. A checker object gathers the names of unset entries in the order
 * they are asked, so an empty result means that all the seams asked about here are set.
 */
#include "app/seam_check.h"

#include "content/sound_services.h"
#include "content/text_pictures.h"
#include "core/fatal_road.h"
#include "core/learner_data.h"
#include "exercise/aid_services.h"
#include "exercise/help_view_hooks.h"
#include "frame/bar_commands.h"
#include "login/login_window.h"
#include "menu/main_menu_seams.h"
#include "platform/runtime_module.h"

#include <functional>

namespace {

// A table made only of functions has this many of them; a new member breaks
// the build here until it is asked below.
template <class Table>
constexpr bool Has_Functions(std::size_t count) {
  // Compares sizes alone, so it relies on std::function having one size whatever its signature.
  // Adding a third function to a table of two makes the sizes differ, and the assertion fails.
  return sizeof(Table) == count * sizeof(std::function<void()>);
}
static_assert(Has_Functions<Sound_Services>(2));
static_assert(Has_Functions<Aid_Services>(4));
static_assert(Has_Functions<Bar_Command_Windows>(5));
static_assert(Has_Functions<Main_Menu_Seams>(2));
static_assert(Has_Functions<Fatal_Road_Hooks>(3));
static_assert(Has_Functions<Learner_Data_Hooks>(3));
static_assert(Has_Functions<Text_Picture_Seams>(1));

// The table in use, read through its setter (which hands the old one back).
template <class Table>
Table Peek(Table (*set)(Table)) {
  // For a moment the program runs with an empty table, so nothing may call through these seams
  // between the two set calls.
  Table table = set({});
  set(table);
  return table;
}

class Check {
 public:
  template <class F>
  void operator()(const char* name, const F& seam) {
    if (!seam) empty << QString::fromLatin1(name);
  }
  QStringList empty;
};

}  // namespace

QStringList Empty_Program_Seams() {
  Check check;
  const Sound_Services& sound = Current_Sound_Services();
  check("Sound_Services.close_exercise", sound.close_exercise);
  check("Sound_Services.recording_limit_reached", sound.recording_limit_reached);
  check("Text_Picture_Seams.hide_wait_window", Peek(&Set_Text_Picture_Seams).hide_wait_window);

  const Aid_Services& aid = Current_Aid_Services();
  check("Aid_Services.menu_state", aid.menu_state);
  check("Help_Gap_Key_Hook.gap_sound_key", Peek(&Set_Help_Gap_Key_Hook).gap_sound_key);


  const Bar_Command_Windows& windows = Current_Bar_Command_Windows();
  check("Bar_Command_Windows.screen_help", windows.screen_help);
  check("Bar_Command_Windows.report", windows.report);
  check("Bar_Command_Windows.program_info", windows.program_info);
  check("Bar_Command_Windows.about", windows.about);
  check("Bar_Command_Windows.settings", windows.settings);

  const Main_Menu_Seams& menu = Current_Main_Menu_Seams();
  check("Main_Menu_Seams.return_to_login", menu.return_to_login);
  check("Main_Menu_Seams.show_speed_game", menu.show_speed_game);

  // Taken out once and kept, so both questions are put to the same table and the hooks are swapped
  // only once.
  const Fatal_Road_Hooks fatal = Peek(&Set_Fatal_Road_Hooks);
  check("Fatal_Road_Hooks.release", fatal.release);
  check("Fatal_Road_Hooks.exit_program", fatal.exit_program);

  check("Login_Succeeded", Login_Succeeded);
  // The module log tells only whether it is set and gives no function to test, so its name is
  // added by hand.
  if (!platform::Module_Log_Set()) check.empty << QStringLiteral("Module_Log");
  // The login window puts its boxes here when it is made.
  const Learner_Data_Hooks learner = Peek(&Set_Learner_Data_Hooks);
  check("Learner_Data_Hooks.login_name_text", learner.login_name_text);
  check("Learner_Data_Hooks.login_password_text", learner.login_password_text);
  return check.empty;
}
