// The lock that lets one machine at a time read, merge and replace a learner's
// files on a shared learner folder: waited for, taken over when its holder is
// gone, and a save that cannot get it or loses it is a failed save.
#include "learner_fixture.h"

#include "learner_step.h"

#include "platform/checked_save.h"
#include "platform/record_io.h"
#include "platform/shared_file_lock.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <chrono>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

const QString kNotSaved = QStringLiteral("Tuloksiasi ei voitu tallentaa. Kerro asiasta opettajalle.");

class LearnerFileLock : public LearnerFolderTest {
 protected:
  void SetUp() override {
    LearnerFolderTest::SetUp();
    oldTimes_ = platform::Set_Shared_Lock_Times({300ms, 1500ms});
    mkcourse::Write_Test_Learner(dir.Path(), {QStringLiteral("ANNA EK"), QStringLiteral("KISSA"), 20, 3});
    ASSERT_TRUE(Read_Learner_File(QStringLiteral("ANNA EK")));
    Load_Learner_Data();
    ASSERT_TRUE(QFileInfo(Learner_Data_Path).isFile());
  }
  void TearDown() override {
    platform::Set_Shared_Lock_Times(oldTimes_);
    LearnerFolderTest::TearDown();
  }
  static QString Lock_Of(const QString& path) {
    return QFileInfo(path).absoluteDir().filePath(platform::Shared_Lock_Name(QFileInfo(path).fileName()));
  }
  LearnerData Stored() const {
    LearnerData r;
    platform::Read_Record(File_Bytes(Learner_Data_Path), r);
    return r;
  }
  // A lock left by a program of this machine that ended in the middle of its save.
  static void Leave_Lock_Of_An_Ended_Process(const QString& path) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      platform::Shared_File_Lock lock(path);
      _exit(lock.Acquire() == platform::Shared_File_Lock::Outcome::Held ? 0 : 1);  // gone without letting go
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFileInfo::exists(Lock_Of(path)));
  }
  static void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }

 private:
  platform::Shared_Lock_Times oldTimes_;
};

// A lock whose holder is gone: one of a process of this machine that ended is
// taken over at once; one of another machine, whose process this machine
// cannot see, once it has stood unchanged for the stale time.
TEST_F(LearnerFileLock, ALockLeftOverIsTakenOverAndTheSaveGoesThrough) {
  const QString lock = Lock_Of(Learner_Data_Path);
  struct Case {
    const char* what;
    std::function<void()> leave;
    bool waits;
  };
  const Case cases[] = {
      {"a process of this machine that ended", [&] { Leave_Lock_Of_An_Ended_Process(Learner_Data_Path); }, false},
      {"another machine", [&] { Write(lock, "kone=toinen\npid=4242\naika=2026-01-01T08:00:00\ntunniste=ab\n"); }, true},
      {"a lock cut while it was made", [&] { Write(lock, QByteArray()); }, true},
  };
  int score = 10;
  for (const Case& c : cases) {
    c.leave();
    Learner_Data.Exercise_Scores[2] = ++score;
    QElapsedTimer took;
    took.start();
    EXPECT_TRUE(Save_Learner_Data()) << c.what;
    EXPECT_EQ(took.elapsed() >= 300, c.waits) << c.what << ": " << took.elapsed() << " ms";
    EXPECT_EQ(Stored().Exercise_Scores[2], score) << c.what;
    EXPECT_FALSE(QFileInfo::exists(lock)) << c.what;
  }
  EXPECT_TRUE(dialogs.Texts().isEmpty());
}

// A holder that keeps its lock past the give-up time: the save fails as any
// failed save does, the old file stays and the learner is told once.
TEST_F(LearnerFileLock, ASaveThatCannotGetTheLockInTimeFails) {
  platform::Set_Shared_Lock_Times({10s, 200ms});
  const QByteArray before = File_Bytes(Learner_Data_Path);
  const QString registerPath = Learner_File_Path(QStringLiteral("ANNA EK"));
  const QByteArray registerBefore = File_Bytes(registerPath);
  platform::Shared_File_Lock other(Learner_Data_Path), otherRegister(registerPath);
  ASSERT_EQ(other.Acquire(), platform::Shared_File_Lock::Outcome::Held);
  ASSERT_EQ(otherRegister.Acquire(), platform::Shared_File_Lock::Outcome::Held);

  Learner_Data.Exercise_Scores[4] = 77;
  dialogs.Answer(platform::MsgResult::Ok);
  EXPECT_FALSE(Save_Learner_Data());
  EXPECT_EQ(dialogs.Texts(), QStringList{kNotSaved});
  EXPECT_EQ(File_Bytes(Learner_Data_Path), before);
  EXPECT_EQ(Run_Log().count(QStringLiteral("Virhe oppilastietojen tallennuksessa. Virhe 70/31 - Permission denied: ")), 3);
  EXPECT_FALSE(Write_Learner_File(QStringLiteral("ANNA EK")));
  EXPECT_EQ(File_Bytes(registerPath), registerBefore);
  EXPECT_TRUE(other.Still_Held());  // the waiting save took nothing away

  other.Release();
  otherRegister.Release();
  EXPECT_TRUE(Save_Learner_Data());
  EXPECT_EQ(Stored().Exercise_Scores[4], 77);
  EXPECT_TRUE(Write_Learner_File(QStringLiteral("ANNA EK")));
  EXPECT_TRUE(QDir(dir.Path()).entryList({platform::Shared_Lock_Pattern()}, QDir::Files | QDir::Hidden).isEmpty());
}

// A save paused for longer than the stale time (a machine that froze in the
// middle of it) finds its lock taken over and another machine's results saved
// meanwhile: it does not write over them, and its retry takes them in.
TEST_F(LearnerFileLock, ASaveWhoseLockWasTakenOverWritesNothingOverTheOtherMachinesResults) {
  const QString path = Learner_Data_Path;
  LearnerData theirs = Stored();
  theirs.Exercise_Attempts[5] += 1;
  theirs.Exercise_Scores[5] = 90;
  Learner_Data.Exercise_Attempts[6] += 1;
  Learner_Data.Exercise_Scores[6] = 60;

  Learner_Data_Hooks paused = hooks;
  int writes = 0;
  paused.write_bytes = [&](QIODevice& f, const QByteArray& b) -> qint64 {
    if (++writes == 1) {
      // Meanwhile the other machine took this one's lock as left over and saved.
      EXPECT_TRUE(QFile::remove(Lock_Of(path)));
      platform::Shared_File_Lock other(path);
      EXPECT_EQ(other.Acquire(), platform::Shared_File_Lock::Outcome::Held);
      EXPECT_TRUE(platform::Save_File_Checked(path, platform::Write_Record(theirs)).ok);
    }
    return f.write(b);
  };
  Set_Learner_Data_Hooks(paused);
  EXPECT_TRUE(Save_Learner_Data());
  const LearnerData kept = Stored();
  EXPECT_EQ(kept.Exercise_Scores[5], 90);
  EXPECT_EQ(kept.Exercise_Attempts[5], theirs.Exercise_Attempts[5]);
  EXPECT_EQ(kept.Exercise_Scores[6], 60);
  EXPECT_EQ(kept.Exercise_Attempts[6], Learner_Data.Exercise_Attempts[6]);
  EXPECT_TRUE(Run_Log().contains(QStringLiteral("Virhe 70/32 - Permission denied: the file's lock was taken over")));
  EXPECT_FALSE(QFileInfo::exists(Lock_Of(path)));
}

// The clean-up of a learner folder removes a lock left over long ago and
// leaves one that may belong to a save under way.
TEST_F(LearnerFileLock, TheFolderCleanUpRemovesOnlyOldLocks) {
  const QString oldLock = Lock_Of(Learner_File_Path(QStringLiteral("ANNA EK")));
  const QString newLock = dir.File(platform::Shared_Lock_Name(QStringLiteral("MUU.USR")));
  for (const QString& lock : {oldLock, newLock}) Write(lock, "kone=toinen\n");
  {
    QFile f(oldLock);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
  }
  platform::Remove_Left_Over_Temporaries(dir.Path());
  EXPECT_FALSE(QFileInfo::exists(oldLock));
  EXPECT_TRUE(QFileInfo::exists(newLock));
  Write(oldLock, "kone=toinen\n");
  {
    QFile f(oldLock);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
  }
  platform::Remove_Left_Over_Temporaries(dir.Path(), QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden));
  EXPECT_FALSE(QFileInfo::exists(oldLock));
  EXPECT_TRUE(QFileInfo::exists(newLock));
}

}  // namespace
