#pragma once
// The picture-word screen's end-to-end tests: the program started on the
// sample course, a section's menu shown, and the screen waited for.
#include "core/exercise_screens.h"
#include "exercises/matching/picture_word_screen.h"
#include "menu/main_menu_window.h"
#include "platform/services.h"
#include "support/sample_program_test.h"

#include <QPointer>
#include <QTest>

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

  // The shown screen, once the first activation's help and feedback count is 1.
  frmKuvasana* Wait_For_Screen(const int& helpAndFeedback) {
    return Sample_Program_Test::Wait_For_Screen<frmKuvasana>(QStringLiteral("frmKuvasana"),
                                                             [&](frmKuvasana&) { return helpAndFeedback == 1; });
  }
};
