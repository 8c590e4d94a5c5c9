#pragma once
// The bar steps of the exercise launcher. Unset, each is the real step on the
// main menu's bars; a test puts its own in place to watch the order of the calls.
#include <QString>

#include <functional>

struct Launcher_Seams {
  // Status_Cursor_On := 0, Status_Cursor_Position := -1, Draw_Status_Row on the main menu.
  std::function<void()> hide_status_cursor;
  // cPalkkiTila.Tyhjä, then cPalkkiTila.Redraw of the main menu.
  std::function<void()> bar_empty;
  // cPalkkiTila.Harjoitus, and the bar's remembered info text Saved_Info_Text := "".
  std::function<void()> bar_exercise;
  // Set_Resting_Info_Text("", main menu).
  std::function<void()> clear_resting_info_text;
  // cPalkkiTila.Päävalikko, then cPalkkiTila.Redraw of the main menu.
  std::function<void()> bar_main_menu;
  // Draw_Caption_Bar of the main menu (it shows Window_Title).
  std::function<void()> draw_caption_bar;
};

// The seams in use; tests and the program flow replace them and get the old ones back.
Launcher_Seams& Current_Launcher_Seams();
Launcher_Seams Set_Launcher_Seams(Launcher_Seams seams);
