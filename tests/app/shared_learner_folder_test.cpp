// One learner on two machines at once, as on a school's shared learner folder:
// two programs, each its own process with the program's own wiring, signed in
// as the same learner on one course folder. The later save keeps what the
// other program saved, and two saves released at the same moment keep both.
#include "core/learner_data.h"
#include "exercise/score_items.h"
#include "exercise/scoring.h"
#include "exercises/dictation/dictation_screen.h"
#include "menu/main_menu_window.h"
#include "platform/record_io.h"
#include "platform/shared_file_lock.h"
#include "support/sample_program_test.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

namespace {

const char* const Shared_Course_Variable = "LUMORA_SHARED_COURSE";
const char* const Saving_Exercise_Variable = "LUMORA_SAVING_EXERCISE";
const char* const Round_Mark = "kierros tallennettu ";

class SharedLearnerFolder : public test_support::Sample_Program_Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    if ((name == "OtherMachine" || name == "SavingMachine") && qEnvironmentVariableIsEmpty(Shared_Course_Variable))
      GTEST_SKIP() << "started by the test of two programs";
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
  // The other machine's program on this test's course, in a process of its own.
  std::unique_ptr<QProcess> Start_Other(const char* test, QProcess::ProcessChannelMode channels,
                                        const QProcessEnvironment& extra = {}) {
    auto other = std::make_unique<QProcess>();
    other->setProcessChannelMode(channels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(Shared_Course_Variable), course);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(extra);
    other->setProcessEnvironment(env);
    other->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=SharedLearnerFolder.") + QString::fromLatin1(test),
                  QStringLiteral("--gtest_brief=1")});
    return other;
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
  const std::unique_ptr<QProcess> started = Start_Other("OtherMachine", QProcess::MergedChannels);
  QProcess& other = *started;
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

// A machine of the test below: signed in as the default learner on the course
// folder it is given, it waits for each release on its standard input, then
// counts one more attempt and the round's score of its exercise and saves at
// once, and tells the round's outcome on its standard output.
TEST_F(SharedLearnerFolder, SavingMachine) {
  course = qEnvironmentVariable(Shared_Course_Variable);
  const int exercise = qEnvironmentVariableIntValue(Saving_Exercise_Variable);
  frmPaavalikko* menu = Start_At_Section_One();
  ASSERT_TRUE(menu);
  ASSERT_TRUE(Learner_Data.Exercise_Attempts.In_Range(exercise));
  std::printf("%svalmis\n", Round_Mark);
  std::fflush(stdout);
  std::string line;
  for (int round = 1; std::getline(std::cin, line) && line == "tallenna"; ++round) {
    Learner_Data.Exercise_Attempts[exercise] += 1;
    Learner_Data.Exercise_Scores[exercise] = round;
    const bool saved = Save_Learner_Data();
    std::printf("%s%d %s\n", Round_Mark, round, saved ? "ok" : "virhe");
    std::fflush(stdout);
  }
}

// Two machines signed in as one learner, both saving at the same moment, round
// after round: no round loses either machine's result, and nothing of the
// saves is left beside the file.
TEST_F(SharedLearnerFolder, TwoProgramsSavingAtTheSameMomentLoseNoResult) {
  constexpr int Rounds = 100;
  const int exercises[2] = {1, 3};
  std::unique_ptr<QProcess> machines[2];
  for (int m = 0; m < 2; ++m) {
    QProcessEnvironment extra;
    extra.insert(QString::fromLatin1(Saving_Exercise_Variable), QString::number(exercises[m]));
    machines[m] = Start_Other("SavingMachine", QProcess::SeparateChannels, extra);
  }
  // The next line of a machine that tells a round; empty when it ended or said nothing in time.
  const auto next_mark = [](QProcess& p) -> QString {
    for (;;) {
      while (p.canReadLine()) {
        const QString line = QString::fromLocal8Bit(p.readLine()).trimmed();
        if (line.startsWith(QLatin1String(Round_Mark))) return line.mid(int(std::strlen(Round_Mark)));
      }
      if (!p.waitForReadyRead(60000)) return {};
    }
  };
  const auto output_of = [](QProcess& p) {
    return (QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError())).toStdString();
  };
  for (auto& m : machines) ASSERT_EQ(next_mark(*m), QStringLiteral("valmis")) << output_of(*m);

  ASSERT_TRUE(Start_At_Main_Menu());  // only to know the learner's file and read it
  const LearnerData before = Stored();
  for (int round = 1; round <= Rounds; ++round) {
    for (auto& m : machines) m->write("tallenna\n");
    for (auto& m : machines) m->waitForBytesWritten(10000);
    for (auto& m : machines)
      ASSERT_EQ(next_mark(*m), QString::number(round) + QStringLiteral(" ok")) << "round " << round << output_of(*m);
    const LearnerData now = Stored();
    for (int e : exercises) {
      ASSERT_EQ(now.Exercise_Attempts[e], before.Exercise_Attempts[e] + round) << "round " << round << ", exercise " << e;
      ASSERT_EQ(now.Exercise_Scores[e], round) << "round " << round << ", exercise " << e;
    }
  }
  for (auto& m : machines) {
    m->closeWriteChannel();
    ASSERT_TRUE(m->waitForFinished(120000));
    const std::string output = output_of(*m);
    ASSERT_EQ(m->exitCode(), 0) << output;
    ASSERT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
  }
  const QDir folder = QFileInfo(Learner_Data_Path).absoluteDir();
  EXPECT_EQ(folder.entryList({platform::Shared_Lock_Name(QFileInfo(Learner_Data_Path).fileName())},
                             QDir::Files | QDir::Hidden),
            QStringList{});
  EXPECT_EQ(folder.entryList({QStringLiteral(".*tallennus*")}, QDir::Files | QDir::Hidden), QStringList{});
}

}  // namespace
