/*
 * Checks how a save joins this machine's results with those another machine has stored in the same
 * learner file. The merge takes three records: ours in memory, theirs from the disk, and the base
 * both started from, so that counters can be added as differences and not as totals. The first
 * tests call Merge_Learner_Data on built records; the SharedLearnerFile tests go through
 * Save_Learner_Data and a real file. There the base has to move on after a successful save, or the
 * other machine's play would be counted again.
 */
#include "learner_fixture.h"

#include "core/learner_data_merge.h"
#include "learner_step.h"
#include "platform/record_io.h"

#include <functional>
#include <limits>
#include <tuple>

namespace {

// The four result arrays run from 1 to the same upper bound, so an exercise number is used
// directly as the index.
LearnerData Record(int largest = 40) {
  LearnerData r;
  r.Learner_Name = QStringLiteral("ANNA EK");
  r.Created_Date = QStringLiteral("01.05.2024");
  r.Exercise_Scores.ReDim(1, largest);
  r.Exercise_Attempts.ReDim(1, largest);
  r.Spare_Counts_A.ReDim(1, largest);
  r.Spare_Counts_B.ReDim(1, largest);
  return r;
}

// The rule the merge must reproduce: an attempt adds one, and a score replaces the stored one only
// when it is better.
void Play(LearnerData& r, int exercise, double score) {
  r.Exercise_Attempts[exercise] += 1;
  r.Exercise_Scores[exercise] = std::max(r.Exercise_Scores[exercise], score);
}

TEST(LearnerDataMerge, TheOthersResultsAreTakenInAsAPlayAgainWouldStoreThem) {
  LearnerData base = Record();
  Play(base, 3, 40);
  base.Section_Done_Counts[1] = 1;
  base.Session_Count = 5;
  base.Help_Use_Count = 2;
  // Ten minutes before a full day, so that the added minutes have to carry through both hours and
  // days.
  base.Use_Hours = 23, base.Use_Minutes = 50;
  base.Speed_Game_Allowance[1] = 3;
  base.Speed_Game_Best_Results[1] = {50, QStringLiteral("01.05.2024")};

  LearnerData ours = base, theirs = base;
  Play(ours, 3, 60);
  Play(theirs, 3, 90);   // the same exercise, better there
  Play(theirs, 4, 30);   // one this machine never played
  Play(ours, 25, 70);    // section 2, only here
  ours.Section_Done_Counts[2] = 1;
  theirs.Section_Done_Counts[1] = 2;
  ours.Session_Count = 6, theirs.Session_Count = 6;
  theirs.Help_Use_Count = 5;
  ours.Use_Minutes = 55;                   // 5 minutes here
  theirs.Use_Hours = 0, theirs.Use_Days = 1, theirs.Use_Minutes = 20;  // 30 there
  ours.Speed_Game_Allowance[1] = 2, theirs.Speed_Game_Allowance[1] = 2;  // a game on each
  Insert_Best_Result(ours.Speed_Game_Best_Results, 40, QStringLiteral("02.05.2024"));
  Insert_Best_Result(theirs.Speed_Game_Best_Results, 60, QStringLiteral("02.05.2024"));
  theirs.Learner_Display_Settings.Sound_Settings.Sounds_On = 0;  // settings are this machine's
  ours.Last_Use_Date = QStringLiteral("03.05.2024");

  // Counters become base plus both differences: exercise 3 has 1 + 1 + 1 = 3 attempts, sessions 5
  // + 1 + 1 = 7, and the allowance 3 - 1 - 1 = 1. Scores take the larger value, here 90 over 60.
  const LearnerData m = Merge_Learner_Data(ours, base, theirs);
  EXPECT_EQ(m.Exercise_Scores[3], 90);
  EXPECT_EQ(m.Exercise_Attempts[3], 3);
  EXPECT_EQ(m.Exercise_Scores[4], 30);
  EXPECT_EQ(m.Exercise_Attempts[4], 1);
  EXPECT_EQ(m.Exercise_Scores[25], 70);
  EXPECT_EQ(m.Section_Done_Counts[1], 2);
  EXPECT_EQ(m.Section_Done_Counts[2], 1);
  EXPECT_EQ(m.Session_Count, 7);
  EXPECT_EQ(m.Help_Use_Count, 5);
  // 23:50 plus 5 minutes here and 30 there is 24:25, stored as 1 day, 0 hours and 25 minutes.
  EXPECT_EQ(std::tuple(m.Use_Days, m.Use_Hours, m.Use_Minutes), std::tuple(1, 0, 25));
  EXPECT_EQ(m.Speed_Game_Allowance[1], 1);
  EXPECT_EQ(m.Speed_Game_Best_Results[1].Score, 60);
  EXPECT_EQ(m.Speed_Game_Best_Results[2].Score, 50);
  EXPECT_EQ(m.Speed_Game_Best_Results[3].Score, 40);
  // The 50 is in both lists because it came from the base. It must appear once in the result,
  // which leaves fourth place empty.
  EXPECT_EQ(m.Speed_Game_Best_Results[4].Score, 0);
  EXPECT_EQ(m.Learner_Display_Settings, ours.Learner_Display_Settings);
  EXPECT_EQ(m.Last_Use_Date, ours.Last_Use_Date);
}

// Exercise 3 has 2 attempts in the base and 3 in ours. An older copy with 0 gives a difference of
// -2, which must not be subtracted. A count at the type's maximum must stay there, since adding
// our attempt would overflow.
TEST(LearnerDataMerge, OddOtherFilesTakeNothingAwayFromOurs) {
  LearnerData base = Record();
  Play(base, 3, 40);
  Play(base, 3, 40);
  LearnerData ours = base;
  Play(ours, 3, 50);
  struct Case {
    const char* what;
    std::function<void(LearnerData&)> change;
    double score;
    int attempts;
  };
  const Case cases[] = {
      {"put back from an older copy", [](LearnerData& t) { t = Record(); }, 50, 3},
      {"a longer course list", [](LearnerData& t) { t.Exercise_Scores.ReDim_Preserve(60), t.Exercise_Attempts.ReDim_Preserve(60), t.Exercise_Scores[60] = 80, t.Exercise_Attempts[60] = 1; }, 50, 3},
      {"a count near its limit", [](LearnerData& t) { t.Exercise_Attempts[3] = std::numeric_limits<std::int32_t>::max(); }, 50,
       std::numeric_limits<std::int32_t>::max()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LearnerData theirs = base;
    c.change(theirs);
    const LearnerData m = Merge_Learner_Data(ours, base, theirs);
    EXPECT_EQ(m.Exercise_Scores[3], c.score);
    EXPECT_EQ(m.Exercise_Attempts[3], c.attempts);
    // True for the longer course list alone. Our arrays end at 40, so the merged ones have to grow
    // or the result of exercise 60 would be lost.
    if (theirs.Exercise_Scores.UBound() == 60) {
      EXPECT_EQ(m.Exercise_Scores[60], 80);
    }
  }
}

class SharedLearnerFile : public LearnerFolderTest {
 protected:
  void SetUp() override {
    LearnerFolderTest::SetUp();
    mkcourse::Write_Test_Learner(dir.Path(), {QStringLiteral("ANNA EK"), QStringLiteral("KISSA"), 20, 3});
    // The register file comes first because it holds the entry from which the data file's path is
    // made. A failed ASSERT in SetUp also keeps the test body from running.
    ASSERT_TRUE(Read_Learner_File(QStringLiteral("ANNA EK")));
    Load_Learner_Data();
    ASSERT_FALSE(Learner_Data_Path.isEmpty());
  }
  // Reads the file anew, so that the tests see what was stored and not what Learner_Data holds in
  // memory.
  LearnerData On_Disk() const {
    LearnerData r;
    platform::Read_Record(File_Bytes(Learner_Data_Path), r);
    return r;
  }
  // Another machine's save: the file as it is, changed and written whole.
  void Other_Machine_Plays(int exercise, double score) const {
    LearnerData r = On_Disk();
    Play(r, exercise, score);
    QFile f(Learner_Data_Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(platform::Write_Record(r));
  }
};

TEST_F(SharedLearnerFile, ASaveKeepsWhatAnotherMachineSavedAndCountsItOnce) {
  Other_Machine_Plays(2, 80);
  Play(Learner_Data, 2, 30);
  Play(Learner_Data, 5, 60);
  // Exercise 2 was played once on each machine, 80 there and 30 here, so the file must end with 80
  // and 2 attempts.
  ASSERT_TRUE(Save_Learner_Data());
  EXPECT_EQ(On_Disk().Exercise_Scores[2], 80);
  EXPECT_EQ(On_Disk().Exercise_Attempts[2], 2);
  EXPECT_EQ(On_Disk().Exercise_Scores[5], 60);
  EXPECT_EQ(Learner_Data.Exercise_Scores[2], 80) << "the menu shows the kept result";
  EXPECT_TRUE(Run_Log().contains(QStringLiteral("toisella koneella")));

  // Saved again with nothing new from the other machine: nothing counted twice.
  ASSERT_TRUE(Save_Learner_Data());
  EXPECT_EQ(On_Disk().Exercise_Attempts[2], 2);
  // The other machine again, after this one's save; this save's first
  // attempt fails and the second takes nothing in twice.
  Other_Machine_Plays(5, 20);
  int writes = 0;
  // Fails the first write and passes the rest on. Exercise 5 has one attempt here and one more
  // there, so 2 is right; a retry that merged into an already merged record would give 3.
  hooks.write_bytes = [&](QIODevice& f, const QByteArray& b) -> qint64 { return ++writes == 1 ? -1 : f.write(b); };
  Apply_Hooks();
  ASSERT_TRUE(Save_Learner_Data());
  EXPECT_EQ(writes, 2);
  EXPECT_EQ(On_Disk().Exercise_Attempts[5], 2);
  EXPECT_EQ(On_Disk().Exercise_Scores[5], 60);
}

TEST_F(SharedLearnerFile, WithoutAnotherSaveOrWithADamagedFileOursIsWrittenAsItIs) {
  Play(Learner_Data, 2, 30);
  ASSERT_TRUE(Save_Learner_Data());
  EXPECT_EQ(On_Disk(), Learner_Data);
  EXPECT_FALSE(Run_Log().contains(QStringLiteral("toisella koneella")));

  QFile f(Learner_Data_Path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("rikki");
  // Closed by hand because the file object lives on to the end of the test, and the save below
  // must find the damaged bytes on the disk, not in a buffer.
  f.close();
  Play(Learner_Data, 3, 50);
  ASSERT_TRUE(Save_Learner_Data());
  // Text that cannot be read as a record offers nothing to merge, and the save must neither fail
  // nor lose the earlier results for it.
  EXPECT_EQ(On_Disk(), Learner_Data);
  EXPECT_EQ(On_Disk().Exercise_Attempts[2], 1);
}

}  // namespace
