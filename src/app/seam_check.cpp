#include "app/seam_check.h"

#include "content/sound_services.h"
#include "core/fatal_road.h"
#include "core/learner_data.h"
#include "exercise/aid_services.h"
#include "exercise/help_view_hooks.h"
#include "frame/bar_commands.h"
#include "login/login_window.h"
#include "menu/launcher_seams.h"
#include "menu/main_menu_seams.h"
#include "menu/menu_window_seams.h"

#include <functional>

namespace {

// A table made only of functions has this many of them; a new member breaks
// the build here until it is asked below.
template <class Table>
constexpr bool Has_Functions(std::size_t count) {
  return sizeof(Table) == count * sizeof(std::function<void()>);
}
static_assert(Has_Functions<Sound_Services>(2));
static_assert(Has_Functions<Aid_Services>(4));
static_assert(Has_Functions<Bar_Command_Windows>(5));
static_assert(Has_Functions<Main_Menu_Seams>(23));
static_assert(Has_Functions<Launcher_Seams>(6));
static_assert(Has_Functions<Menu_Window_Seams>(6));
static_assert(Has_Functions<Fatal_Road_Hooks>(3));
static_assert(Has_Functions<Learner_Data_Hooks>(3));

// The table in use, read through its setter (which hands the old one back).
template <class Table>
Table Peek(Table (*set)(Table)) {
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

  const Aid_Services& aid = Current_Aid_Services();
  check("Aid_Services.draw_progress", aid.draw_progress);
  check("Aid_Services.show_bar", aid.show_bar);
  check("Aid_Services.draw_dialog_frame", aid.draw_dialog_frame);
  check("Aid_Services.menu_state", aid.menu_state);

  const Help_Score_Hook score = Peek(&Set_Help_Score_Hook);
  check("Help_Score_Hook.score_event", score.score_event);
  check("Help_Frame_Hook.draw_dialog_frame", Current_Help_Frame_Hook().draw_dialog_frame);

  const Bar_Command_Windows& windows = Current_Bar_Command_Windows();
  check("Bar_Command_Windows.screen_help", windows.screen_help);
  check("Bar_Command_Windows.report", windows.report);
  check("Bar_Command_Windows.program_info", windows.program_info);
  check("Bar_Command_Windows.about", windows.about);
  check("Bar_Command_Windows.settings", windows.settings);

  const Main_Menu_Seams& menu = Current_Main_Menu_Seams();
  check("Main_Menu_Seams.place_bars", menu.place_bars);
  check("Main_Menu_Seams.draw_button_bar", menu.draw_button_bar);
  check("Main_Menu_Seams.draw_caption_bar", menu.draw_caption_bar);
  check("Main_Menu_Seams.bar_main_menu", menu.bar_main_menu);
  check("Main_Menu_Seams.bar_empty", menu.bar_empty);
  check("Main_Menu_Seams.bar_draw", menu.bar_draw);
  check("Main_Menu_Seams.set_info_text", menu.set_info_text);
  check("Main_Menu_Seams.set_close_hints", menu.set_close_hints);
  check("Main_Menu_Seams.reset_status_cursor", menu.reset_status_cursor);
  check("Main_Menu_Seams.bar_mouse_down", menu.bar_mouse_down);
  check("Main_Menu_Seams.bar_mouse_move", menu.bar_mouse_move);
  check("Main_Menu_Seams.bar_mouse_up", menu.bar_mouse_up);
  check("Main_Menu_Seams.wait_open", menu.wait_open);
  check("Main_Menu_Seams.wait_change", menu.wait_change);
  check("Main_Menu_Seams.wait_add", menu.wait_add);
  check("Main_Menu_Seams.wait_close", menu.wait_close);
  check("Main_Menu_Seams.install_form_tooltips", menu.install_form_tooltips);
  check("Main_Menu_Seams.return_to_login", menu.return_to_login);
  check("Main_Menu_Seams.set_progress_tree_limits", menu.set_progress_tree_limits);
  check("Main_Menu_Seams.lay_out_progress_tree", menu.lay_out_progress_tree);
  check("Main_Menu_Seams.draw_progress_tree", menu.draw_progress_tree);
  check("Main_Menu_Seams.fill_section_info_page", menu.fill_section_info_page);
  check("Main_Menu_Seams.show_speed_game", menu.show_speed_game);

  const Launcher_Seams& launcher = Current_Launcher_Seams();
  check("Launcher_Seams.hide_status_cursor", launcher.hide_status_cursor);
  check("Launcher_Seams.bar_empty", launcher.bar_empty);
  check("Launcher_Seams.bar_exercise", launcher.bar_exercise);
  check("Launcher_Seams.clear_resting_info_text", launcher.clear_resting_info_text);
  check("Launcher_Seams.bar_main_menu", launcher.bar_main_menu);
  check("Launcher_Seams.draw_caption_bar", launcher.draw_caption_bar);

  // Its other members stand in for real routines in tests; unset, the real one runs.
  const Menu_Window_Seams& menuWindows = Current_Menu_Window_Seams();
  check("Menu_Window_Seams.draw_dialog_frame", menuWindows.draw_dialog_frame);
  check("Menu_Window_Seams.set_close_hints", menuWindows.set_close_hints);

  const Fatal_Road_Hooks fatal = Peek(&Set_Fatal_Road_Hooks);
  check("Fatal_Road_Hooks.release", fatal.release);
  check("Fatal_Road_Hooks.exit_program", fatal.exit_program);

  check("Login_Succeeded", Login_Succeeded);
  // The login window puts its boxes here when it is made.
  const Learner_Data_Hooks learner = Peek(&Set_Learner_Data_Hooks);
  check("Learner_Data_Hooks.login_name_text", learner.login_name_text);
  check("Learner_Data_Hooks.login_password_text", learner.login_password_text);
  return check.empty;
}
