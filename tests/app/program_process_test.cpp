// The real program as its own process, offscreen, on a sample course of the
// test's own with its own lock folder. The start-up probe prints what the
// program reached and ends it at the stage named ("login" or "menu"), so no
// window is driven from outside.
#include "app_fixture.h"

#include "core/learner_data.h"
#include "platform/instance_lock.h"
#include "platform/record_io.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>

namespace {

// Runs the program's binary in child processes and judges each run from outside, by its exit code,
// its printed output and the files it leaves in the learner folder. The fixture builds a fresh
// course, a test adjusts its ini keys or files, and Run_Lumora then starts the binary with the
// probe stage that ends it. Tests about saved data take a Files_Below snapshot before the run and
// compare it with a second one afterwards.
struct Process_Run {
  int code = -1;
  bool finished = false;
  QString output;
};

// Blocks until the child ends or the time runs out. Check finished before the other fields: after
// a kill the exit code says nothing about the program.
Process_Run Run_Lumora(const QStringList& arguments, const QString& probe, const QString& program = QStringLiteral(LUMORA_BINARY),
                       const QProcessEnvironment& extra = {}) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Goes in before the two fixed variables, which therefore win over an entry of the same name in
  // extra.
  env.insert(extra);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("LUMORA_STARTUP_PROBE"), probe);
  process.setProcessEnvironment(env);  // LUMORA_LOCK_DIR is the test folder's own
  // One stream keeps the lines in a single text, so tests can compare positions in it; the dynamic
  // loader's lines, written to standard error, land there too.
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  Process_Run run;
  run.finished = process.waitForFinished(30000);
  // The second wait lets the killed child really end before its output is read and the QProcess is
  // destroyed.
  if (!run.finished) process.kill(), process.waitForFinished();
  run.code = process.exitCode();
  run.output = QString::fromLocal8Bit(process.readAll());
  return run;
}

// Every file below the folder with its content.
QMap<QString, QByteArray> Files_Below(const QString& folder) {
  QMap<QString, QByteArray> out;
  QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile f(it.next());
    f.open(QIODevice::ReadOnly);
    // The key is the path as built from the given folder, so two snapshots match only when taken
    // with the same folder string.
    out.insert(f.fileName(), f.readAll());
  }
  return out;
}

class ProgramProcess : public ::testing::Test {
 protected:
  void SetUp() override { course = app_test::Build_Sample_Course(dir); }
  test_support::TempFolder dir;
  // Ends in a slash: the tests append names such as "oppilaat/" directly.
  QString course;
};

TEST_F(ProgramProcess, ShowsTheSplashAndThenTheLoginWindow) {
  const Process_Run run = Run_Lumora({app_test::Ini_Argument(course)}, QStringLiteral("login"));
  ASSERT_TRUE(run.finished) << run.output.toStdString();
  EXPECT_EQ(run.code, 0) << run.output.toStdString();
  const qsizetype splash = run.output.indexOf(QStringLiteral("splash shown"));
  const qsizetype login = run.output.indexOf(QStringLiteral("login shown"));
  EXPECT_GE(splash, 0) << "no splash window appeared: " << run.output.toStdString();
  // A missing line gives -1, so with the splash at 40 and no login line, -1 > 40 fails; this one
  // check covers both presence and order.
  EXPECT_GT(login, splash) << "no login window appeared: " << run.output.toStdString();
}

TEST_F(ProgramProcess, TheLoginWindowShowsBeforeTheSoundAndPasswordLibrariesLoad) {
  QProcessEnvironment loader;
  loader.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));  // the dynamic loader names every file it maps
  const Process_Run run = Run_Lumora({app_test::Ini_Argument(course)}, QStringLiteral("login"), QStringLiteral(LUMORA_BINARY), loader);
  ASSERT_TRUE(run.finished);
  ASSERT_TRUE(run.output.contains(QStringLiteral("login shown"))) << run.output.toStdString();
  // Proves that the loader really reported; without its lines the absence checks below would pass
  // on any run.
  ASSERT_TRUE(run.output.contains(QStringLiteral("libQt6Widgets"))) << "no loader lines";
  for (const char* late : {"lumora_sound.so", "lumora_password.so", "libQt6Multimedia", "libQt6Network", "libpulse",
                           "libmpg123", "libcrypto"})
    EXPECT_FALSE(run.output.contains(QString::fromLatin1(late))) << late;
}

TEST_F(ProgramProcess, SilentLoginReachesTheMenuAndTheExitSavesTheLearnersData) {
  app_test::Set_Ini_Key(course, QStringLiteral("Kirjautuminen"), QStringLiteral("0"));
  app_test::Set_Ini_Key(course, QStringLiteral("Oletustietojentallennus"), QStringLiteral("1"));
  // Taken before the run, since the session count is checked against the old record.
  const QMap<QString, QByteArray> before = Files_Below(course + QStringLiteral("oppilaat/"));

  const Process_Run run = Run_Lumora({app_test::Ini_Argument(course)}, QStringLiteral("menu"));
  ASSERT_TRUE(run.finished) << run.output.toStdString();
  EXPECT_EQ(run.code, 0) << run.output.toStdString();
  EXPECT_TRUE(run.output.contains(QStringLiteral("login hidden"))) << run.output.toStdString();
  EXPECT_TRUE(run.output.contains(QStringLiteral("main menu shown"))) << "no main menu appeared: " << run.output.toStdString();

  // The default learner's data file was written by the exit: one more session, used today.
  int changed = 0;
  for (auto [path, bytes] : Files_Below(course + QStringLiteral("oppilaat/")).asKeyValueRange()) {
    // A file that is new after the run has no old bytes, so it counts as changed unless it is
    // empty.
    if (before.value(path) == bytes || !path.contains(QStringLiteral("/Ruotsi1/"))) continue;
    ++changed;
    LearnerData now, then;
    platform::Read_Record(bytes, now);
    platform::Read_Record(before.value(path), then);
    EXPECT_EQ(now.Learner_Name, QStringLiteral("Oletus"));
    EXPECT_EQ(now.Session_Count, then.Session_Count + 1);
    EXPECT_EQ(now.Last_Use_Date, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
  }
  // Also catches a run that saved nothing, where the loop would have checked no record at all.
  EXPECT_EQ(changed, 1);
}

TEST_F(ProgramProcess, ASecondCopyEndsSilently) {
  // Held by the test process until the test ends; the child inherits LUMORA_LOCK_DIR and so meets
  // this same lock.
  platform::InstanceLock running;  // the lock of a copy that runs
  ASSERT_EQ(running.Acquire(), platform::InstanceLock::Result::Acquired);
  const Process_Run run = Run_Lumora({app_test::Ini_Argument(course)}, QStringLiteral("login"));
  ASSERT_TRUE(run.finished) << run.output.toStdString();
  EXPECT_EQ(run.code, 0);
  EXPECT_FALSE(run.output.contains(QStringLiteral("splash"))) << run.output.toStdString();
}

TEST_F(ProgramProcess, SilentLoadingFromExtraIniLogsInWithoutTheRegister) {
  // Extra.ini lies beside the program, so the program runs from a folder of its own.
  const QString folder = dir.Path() + QStringLiteral("ohjelma/");
  // QFile::copy does not create missing folders.
  QDir().mkpath(folder);
  ASSERT_TRUE(QFile::copy(QStringLiteral(LUMORA_BINARY), folder + QStringLiteral("lumora")));
  QFile::setPermissions(folder + QStringLiteral("lumora"), QFileInfo(QStringLiteral(LUMORA_BINARY)).permissions());
  dir.Write(QStringLiteral("ohjelma/Extra.ini"), "[Options]\r\nSilentLoad=1\r\n");
  const QMap<QString, QByteArray> before = Files_Below(course + QStringLiteral("oppilaat/"));

  const Process_Run run = Run_Lumora({app_test::Ini_Argument(course)}, QStringLiteral("menu"), folder + QStringLiteral("lumora"));
  ASSERT_TRUE(run.finished) << run.output.toStdString();
  EXPECT_EQ(run.code, 0) << run.output.toStdString();
  EXPECT_TRUE(run.output.contains(QStringLiteral("login hidden"))) << "the ini file asks for the login window";
  EXPECT_TRUE(run.output.contains(QStringLiteral("main menu shown"))) << run.output.toStdString();
  // No register file read into a learner, none written, no data saved.
  QMap<QString, QByteArray> after = Files_Below(course + QStringLiteral("oppilaat/"));
  // The run log is no learner data; removing it does nothing when the run wrote none.
  after.remove(course + QStringLiteral("oppilaat/virheet.log"));
  // Compared before the contents so that a failure names the added or lost paths.
  EXPECT_EQ(after.keys(), before.keys());
  EXPECT_TRUE(after == before);
}

}  // namespace
