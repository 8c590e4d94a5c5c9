// The program's own start-up puts every seam in place: started in this process
// on a sample course, no seam is left empty, and taking the seams off leaves
// them all empty again.
#include "app_fixture.h"

#include "app/program_flow.h"
#include "app/seam_check.h"
#include "content/sound_queue.h"
#include "core/learner_data.h"
#include "login/login_window.h"
#include "support/fakes.h"
#include "support/process_end.h"
#include "support/sample_program_test.h"

#include <gtest/gtest.h>


namespace {

TEST(ProgramWiring, TheStartUpLeavesNoSeamEmpty) {
  const QStringList before = Empty_Program_Seams();
  EXPECT_TRUE(before.contains(QStringLiteral("Sound_Services.close_exercise")));
  test_support::TempFolder dir;
  test_support::ScriptedDialogs dialogs;
  test_support::CatchProcessEnd ends;
  const QString course = app_test::Build_Sample_Course(dir);

  Program_Main({app_test::Ini_Argument(course)});
  EXPECT_EQ(Empty_Program_Seams().join(u'\n').toStdString(), "");
  // A message box without a title is titled by the program's name, not its file's.
  EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Kivo-Lumora"));

  test_support::End_Program();
  // Everything the start-up set is off again, and the login window took its own hooks along.
  EXPECT_EQ(Empty_Program_Seams().join(u'\n').toStdString(), before.join(u'\n').toStdString());
}

}  // namespace
