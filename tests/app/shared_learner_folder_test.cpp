// One learner on two machines at once, as on a school's shared learner folder:
// two programs, each its own process with the program's own wiring, signed in
// as the same learner on one course folder. The later save keeps what the
// other program saved.
#include "core/learner_data.h"
#include "exercise/score_items.h"
#include "exercise/scoring.h"
#include "exercises/dictation/dictation_screen.h"
#include "menu/main_menu_window.h"
#include "platform/record_io.h"
#include "support/sample_program_test.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <string>

namespace {

const char* const Shared_Course_Variable = "LUMORA_SHARED_COURSE";

class SharedLearnerFolder : public test_support::Sample_Program_Test {
 protected:
  void SetUp() override {
    const bool other = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) == "OtherMachine";
    if (other && qEnvironmentVariableIsEmpty(Shared_Course_Variable))
      GTEST_SKIP() << "started by TwoProgramsSignedInAsOneLearnerKeepBothResults";
    Sample_Program_Test::SetUp();
  }
  // Plays the dictation (exercise 3) with the given number of its words right and leaves it.
  void Play_Dictation(frmPaavalikko& menu, int right) {
    const Screen_Run run = Play_Screen<frmSanelu>(menu, 3, QStringLiteral("frmSanelu"), [&](frmSanelu* s) {
      for (int i = 1; i <= right && Score_Items.In_Range(i); ++i)
        Score_Event(static_cast<std::int16_t>(i), Score_Solved, -1, 100);
      s->ppPalaa();
    });
    ASSERT_TRUE(run.played);
    test_support::Flush_Deletes();
  }
  static LearnerData Stored() {
    QFile file(Learner_Data_Path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    LearnerData data;
    platform::Read_Record(file.readAll(), data);
    return data;
  }
};

// The other machine: run only by the test below, as a process of its own on
// the course folder it names. It signs in as the default learner, plays the
// dictation with every word right and the picture-word exercise, and ends.
TEST_F(SharedLearnerFolder, OtherMachine) {
  course = qEnvironmentVariable(Shared_Course_Variable);
  frmPaavalikko* menu = Start_At_Section_One();
  ASSERT_TRUE(menu);
  Play_Dictation(*menu, 100);
  const Screen_Run run = Play_Screen<QWidget>(*menu, 1, QStringLiteral("frmKuvasana"), [&](QWidget* s) {
    Score_Event(1, Score_Solved, -1, 100);
    QMetaObject::invokeMethod(s, "ppPalaa");
  });
  ASSERT_TRUE(run.played);
  ASSERT_GT(Stored().Exercise_Attempts[1], 0);
}

TEST_F(SharedLearnerFolder, TwoProgramsSignedInAsOneLearnerKeepBothResults) {
  frmPaavalikko* menu = Start_At_Section_One();
  ASSERT_TRUE(menu);
  const LearnerData before = Stored();

  // While this program is signed in, the other one plays and saves.
  QProcess other;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(Shared_Course_Variable), course);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  other.setProcessEnvironment(env);
  other.setProcessChannelMode(QProcess::MergedChannels);
  other.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=SharedLearnerFolder.OtherMachine"), QStringLiteral("--gtest_brief=1")});
  ASSERT_TRUE(other.waitForFinished(120000));
  const QString output = QString::fromLocal8Bit(other.readAll());
  ASSERT_EQ(other.exitCode(), 0) << output.toStdString();
  ASSERT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
  const LearnerData theirs = Stored();
  ASSERT_EQ(theirs.Exercise_Attempts[3], before.Exercise_Attempts[3] + 1);
  ASSERT_GT(theirs.Exercise_Scores[3], 0);
  ASSERT_GT(theirs.Exercise_Attempts[1], before.Exercise_Attempts[1]);

  // This one plays the dictation worse and saves over the other's file.
  Play_Dictation(*menu, 1);
  const LearnerData kept = Stored();
  EXPECT_EQ(kept.Exercise_Scores[3], theirs.Exercise_Scores[3]) << "the better result of the two";
  EXPECT_EQ(kept.Exercise_Attempts[3], before.Exercise_Attempts[3] + 2) << "both plays counted";
  EXPECT_EQ(kept.Exercise_Scores[1], theirs.Exercise_Scores[1]) << "the other's exercise kept";
  EXPECT_EQ(kept.Exercise_Attempts[1], theirs.Exercise_Attempts[1]);
  EXPECT_EQ(Learner_Data.Exercise_Scores[1], theirs.Exercise_Scores[1]) << "and shown in this one's menu";
}

}  // namespace
