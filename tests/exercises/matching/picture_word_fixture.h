#pragma once
// The picture-word screen's end-to-end tests: the program started on the
// sample course and a section's menu shown, the round's draw pinned.
#include "core/exercise_screens.h"
#include "exercises/matching/picture_word_screen.h"
#include "menu/main_menu_window.h"
#include "platform/services.h"
#include "support/sample_program_test.h"

class Picture_Word_Test : public test_support::Sample_Program_Test {
 protected:
  // The section menu of course 1's section; the round's draw pinned after it.
  frmPaavalikko* Start_At_Section(int section) {
    frmPaavalikko* menu = Start_At_Section_One();
    if (menu && section != 1) {
      menu->ppPalaa();
      menu->Nappain_MouseReleased(static_cast<std::int16_t>(4 + section));
    }
    platform::Generator().Seed(20261227);
    return menu;
  }
};
