/*
 * Keeps the main menu's outward calls in one static set, created on first use; replacing it
 * returns the old set.
 */
#include "menu/main_menu_seams.h"

#include <utility>

Main_Menu_Seams& Current_Main_Menu_Seams() {
  static Main_Menu_Seams seams;
  return seams;
}

Main_Menu_Seams Set_Main_Menu_Seams(Main_Menu_Seams seams) {
  Main_Menu_Seams old = std::move(Current_Main_Menu_Seams());
  Current_Main_Menu_Seams() = std::move(seams);
  return old;
}
