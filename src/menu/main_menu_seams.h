#pragma once
// What the main menu window calls in the parts of the program above it: the
// speed game and the way back to the login. The program flow puts the real
// ones in place; until then a missing function does nothing.
#include <functional>

struct Main_Menu_Seams {
  // frmNopeuspeli shown modally.
  std::function<void()> show_speed_game;
  // Return_To_Login of the program flow (it unloads this window).
  std::function<void()> return_to_login;
};

// The seams in use; tests and the program flow replace them and get the old ones back.
Main_Menu_Seams& Current_Main_Menu_Seams();
Main_Menu_Seams Set_Main_Menu_Seams(Main_Menu_Seams seams);
