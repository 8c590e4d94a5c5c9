// What a learner meets in the running program, started in this process on a
// sample course with the program's own wiring: the manual from the bar, the
// exercise buttons' tips, the record button after the recording limit.
#include "app_fixture.h"

#include "app/program_flow.h"
#include "content/sound_queue.h"
#include "content/voice_recording.h"
#include "core/learner_data.h"
#include "core/program_settings.h"
#include "frame/bar_commands.h"
#include "frame/bar_state.h"
#include "frame/bar_tables.h"
#include "frame/manual_window.h"
#include "frame/nappain.h"
#include "login/login_window.h"
#include "menu/main_menu_window.h"
#include "support/fake_audio.h"
#include "support/fakes.h"
#include "support/process_end.h"
#include "support/sample_program_test.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTextBrowser>

namespace {

class RunningProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    course = app_test::Build_Sample_Course(dir);
    Program_Main({app_test::Ini_Argument(course)});
    ASSERT_TRUE(Flow_Login_Window());
    QTest::mouseClick(Flow_Login_Window()->BtnOK, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([] { return Flow_Main_Menu() && Flow_Main_Menu()->isVisible(); }, 5000));
    menu = qobject_cast<frmPaavalikko*>(Flow_Main_Menu());
    ASSERT_TRUE(menu);
  }
  void TearDown() override {
    if (frmOhjekirja* manual = Loaded_Manual_Window()) manual->close();
    test_support::End_Program();
  }

  test_support::TempFolder dir;
  test_support::ScriptedDialogs dialogs;
  test_support::CatchProcessEnd ends;
  test_support::FakeVoiceRecorder recorder;
  QString course;
  frmPaavalikko* menu = nullptr;
};

TEST_F(RunningProgram, TheBarOpensTheManualTheCourseLaidOut) {
  // The program's own folder is the test's, not the course's.
  ASSERT_NE(Program_Folder, course);
  Manual_Command();
  EXPECT_TRUE(dialogs.Shown_Boxes().empty()) << "no message about a missing manual";
  frmOhjekirja* manual = Loaded_Manual_Window();
  ASSERT_TRUE(manual);
  EXPECT_TRUE(manual->isVisible());
  EXPECT_FALSE(manual->Browser()->toPlainText().isEmpty());
  // Minimised, the manual comes back from its button.
  manual->setWindowState(manual->windowState() | Qt::WindowMinimized);
  Manual_Command();
  EXPECT_EQ(Loaded_Manual_Window(), manual);
  EXPECT_FALSE(manual->windowState() & Qt::WindowMinimized);
  EXPECT_TRUE(manual->isVisible());
}

TEST_F(RunningProgram, TheSectionMenuButtonsShowTheirTips) {
  menu->Nappain_MouseReleased(5);  // the first section
  ASSERT_EQ(Menu_State, 2);
  int tips = 0;
  for (Nappain* b : menu->Nappaimet)
    if (b && b->isVisible() && b->kuva->toolTip().startsWith(QStringLiteral("Harjoitus "))) ++tips;
  EXPECT_GT(tips, 0);
}

TEST_F(RunningProgram, TheRecordButtonIsReadyAgainAfterTheRecordingLimit) {
  ASSERT_TRUE(Bar_Buttons.In_Range(7));
  Bar_State.Rec_Stop();  // a recording runs: the button shows its stop face
  ASSERT_EQ(Bar_Buttons[7].Icon, 5);
  frmNappikuvat::Instance().TimerÄänitys_Timer();  // the limit's tick
  EXPECT_EQ(Bar_Buttons[7].Icon, 7);
}

}  // namespace
