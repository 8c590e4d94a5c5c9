// The settings button inside an exercise of the running program: the
// dictation exercise opened from the sample course's menu, "Asetukset" opened
// from its bar, a result display chosen, and the exercise's bar back after it.
#include "app/program_flow.h"
#include "core/current_exercise.h"
#include "core/display_settings.h"
#include "core/learner_data.h"
#include "exercises/dictation/dictation_screen.h"
#include "frame/bar_input.h"
#include "frame/bar_tables.h"
#include "menu/main_menu_window.h"
#include "menu/settings_dialog.h"
#include "support/modal_window.h"
#include "support/sample_program_test.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>

namespace {

class SettingsInExercise : public test_support::Sample_Program_Test {};

TEST_F(SettingsInExercise, TheBarOfAnExerciseOpensTheSettingsAndGetsItsOwnButtonsBack) {
  frmPaavalikko* menu = Start_At_Section_One();
  ASSERT_TRUE(menu);
  bool insideWhileOpen = false;
  test_support::ModalWindowWatch settings(QStringLiteral("frmAsetukset"), [&](QWidget& w) {
    auto& d = static_cast<frmAsetukset&>(w);
    insideWhileOpen = Inside_Exercise;
    d.Option(Settings_Options::OptTulos, 0)->click();  // "Ei mitään"
    d.BtnOK->click();
  });
  const Screen_Run run = Play_Screen<frmSanelu>(*menu, 3, QStringLiteral("frmSanelu"), [&](frmSanelu* s) {
    // The exercise's bar offers the settings and not the contents page.
    EXPECT_EQ(Bar_Buttons[3].State, 0);
    EXPECT_EQ(Bar_Buttons[11].State, -1);
    Bar_Command(QStringLiteral("palkki"), 3, *s);
    EXPECT_EQ(settings.Count(), 1);
    EXPECT_TRUE(insideWhileOpen);
    EXPECT_EQ(Result_Draw_Mode, 1);
    EXPECT_EQ(Bar_Buttons[3].State, 0);  // the exercise's preset is back
    EXPECT_EQ(Bar_Buttons[1].State, 0);
    EXPECT_EQ(Bar_Buttons[11].State, -1);
    s->ppPalaa();
  });
  ASSERT_TRUE(run.played);
  test_support::Flush_Deletes();
  Display_Settings = DisplaySettings{};
  Load_Learner_Data();
  EXPECT_EQ(Display_Settings.Menu_Settings.Result_Display, 0);
}

}  // namespace
