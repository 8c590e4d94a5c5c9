/*
 * Runs the end of an exercise against a learner file on disk and checks what is counted, shown and
 * saved. Each run builds a new score table, puts a result in its first row and closes the exercise
 * once or twice. A hook on the file writes counts the saves, and a watch on the feedback window
 * notes the attempt count at the moment it opens. The learner record stays in memory between runs
 * of one test, so later expectations build on earlier ones.
 */
#include "core/learner_fixture.h"

#include "exercise/exercise_end.h"
#include "exercise/score_items.h"
#include "learner_step.h"
#include "support/modal_window.h"

#include <QIODevice>

namespace {

class ExerciseEndTest : public LearnerFolderTest {
 protected:
  void SetUp() override {
    LearnerFolderTest::SetUp();
    mkcourse::Write_Test_Learner(dir.Path(), {QStringLiteral("ANNA"), QStringLiteral("KISSA"), 60, 1});
    ASSERT_TRUE(Read_Learner_File(QStringLiteral("ANNA")));
    Load_Learner_Data();
    // The hook is set after the learner files have been written and loaded, so saves counts only
    // what the exercise end writes. It still passes the bytes on, and the file can be read back.
    hooks.write_bytes = [this](QIODevice& f, const QByteArray& b) { ++saves; return f.write(b); };
    Apply_Hooks();
    // Course 1, section 2, position 5.
    Current_Course = 1;
    Current_Section = 2;
    Current_Running_Section = 2;
    Current_Exercise_Number = 25;
  }
  void TearDown() override {
    LearnerFolderTest::TearDown();
  }
  // One run of the exercise: opened, scored, closed.
  void Run(float earned, std::int16_t wrong, int closes = 1) {
    // A new table also sets Result_Pending to -1 and clears Final_Feedback_Shown; without it a
    // second run would start in the state the last close left.
    Init_Score_Items(4);
    Current_Exercise_Type = 6;
    // One row carries the score of the whole run, such as 75, though its share of the table is
    // only 25.
    Score_Items[0].Earned = earned;
    Score_Items[0].Wrong_Tries = wrong;
    for (int i = 0; i < closes; ++i) Close_Exercise();
  }

  int saves = 0;
  // The final feedback reads the attempts before the close counts this one.
  std::vector<int> feedbackSawAttempts;
  // The number is checked against the array first, since one test uses an exercise beyond the
  // record; -1 then stands for no count.
  test_support::ModalWindowWatch feedback{QStringLiteral("frmPalaute"), [this](QWidget&) {
    const auto& attempts = Learner_Data.Exercise_Attempts;
    feedbackSawAttempts.push_back(attempts.In_Range(Current_Exercise_Number) ? attempts[Current_Exercise_Number] : -1);
  }};
};

// Rows run from 0 to the given number, and each is worth 100 divided by that number: 4 gives five
// rows of 25. With 0 there is one row worth 0, so nothing is divided by zero.
TEST_F(ExerciseEndTest, ScoreTableIsSizedAndWeighted) {
  Init_Score_Items(4);
  ASSERT_EQ(Score_Items.LBound(), 0);
  ASSERT_EQ(Score_Items.UBound(), 4);
  for (const auto& row : Score_Items) EXPECT_FLOAT_EQ(row.Available, 25.0f);
  EXPECT_EQ(Result_Pending, -1);
  EXPECT_EQ(Final_Feedback_Shown, 0);
  EXPECT_FALSE(Exercise_Has_Result());
  Init_Score_Items(0);
  ASSERT_EQ(Score_Items.Count(), 1);
  EXPECT_EQ(Score_Items[0].Available, 0.0f);
}

// No points and no wrong tries mean there is no result, so neither attempt nor feedback follows,
// yet the learner file is still written once.
TEST_F(ExerciseEndTest, LeavingWithoutAnAnswerCountsNothingButSaves) {
  Run(0, 0);
  EXPECT_EQ(Learner_Data.Exercise_Attempts[25], 0);
  EXPECT_EQ(saves, 1);
  EXPECT_TRUE(feedbackSawAttempts.empty());
  EXPECT_EQ(Current_Exercise_Type, 0);
  EXPECT_EQ(Current_Exercise_Subtype, 1);
}

TEST_F(ExerciseEndTest, BestScoreAttemptsAndSpeedGames) {
  Run(0, 1);  // a wrong try is a result: counted, best score unchanged
  EXPECT_EQ(Learner_Data.Exercise_Attempts[25], 1);
  EXPECT_EQ(Learner_Data.Exercise_Scores[25], 0);
  EXPECT_EQ(Learner_Data.Section_Done_Counts[2], 1);

  Run(70, 0);
  EXPECT_EQ(Learner_Data.Exercise_Scores[25], 70);
  EXPECT_EQ(Learner_Data.Speed_Game_Allowance[2], 0);  // exactly 70 grants nothing

  Run(75, 0);
  EXPECT_EQ(Learner_Data.Exercise_Scores[25], 75);
  EXPECT_EQ(Learner_Data.Speed_Game_Allowance[2], 3);

  Learner_Data.Speed_Game_Allowance[2] = 1;  // played twice since
  // 72 is above 70 but below the best score of 75, so the allowance is not filled up to 3 again.
  Run(72, 2);
  EXPECT_EQ(Learner_Data.Exercise_Scores[25], 75);
  EXPECT_EQ(Learner_Data.Speed_Game_Allowance[2], 1);
  EXPECT_EQ(Learner_Data.Exercise_Attempts[25], 4);
  // The feedback is shown before the attempt is counted.
  EXPECT_EQ(feedbackSawAttempts, (std::vector<int>{0, 1, 2, 3}));

  Current_Exercise_Number = 21;
  Run(50, 0);
  // Four runs of exercise 25 added one to the section's count and the first run of exercise 21
  // adds the second: it counts exercises done, not attempts.
  EXPECT_EQ(Learner_Data.Section_Done_Counts[2], 2);
  LearnerData stored;
  platform::Read_Record(File_Bytes(Learner_Data_Path), stored);
  EXPECT_EQ(stored.Exercise_Scores[25], 75);
  EXPECT_EQ(stored.Exercise_Attempts[21], 1);
}

TEST_F(ExerciseEndTest, ReachedTwiceCountsAndSavesOnce) {
  Run(80, 0, 2);  // the deferred close and the back command together
  EXPECT_EQ(Learner_Data.Exercise_Attempts[25], 1);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(feedbackSawAttempts.size(), 1u);

  // The same with the register switched off: nothing saved, still one attempt.
  Ini_Register = 0;
  // The second close must be recognised without relying on the save, since with the register off
  // no save takes place.
  Run(90, 0, 2);
  EXPECT_EQ(Learner_Data.Exercise_Attempts[25], 2);
  EXPECT_EQ(Learner_Data.Exercise_Scores[25], 90);
  EXPECT_EQ(saves, 1);
}

TEST_F(ExerciseEndTest, ExerciseOrSectionBeyondTheRecordWritesNothing) {
  const LearnerData before = Learner_Data;
  // One past the last exercise of the record. Writing by this number or by section 25 without a
  // range check would fall outside the arrays, so they are compared whole with their earlier copy.
  Current_Exercise_Number = 61;
  Current_Running_Section = 25;
  Current_Course = 6;  // its running numbers lie beyond this record's 60 exercises
  Run(95, 0);
  EXPECT_EQ(Learner_Data.Exercise_Attempts, before.Exercise_Attempts);
  EXPECT_EQ(Learner_Data.Section_Done_Counts, before.Section_Done_Counts);
  EXPECT_EQ(Learner_Data.Speed_Game_Allowance, before.Speed_Game_Allowance);
  EXPECT_EQ(saves, 1);
}

// Part 0 is the whole number. Parts 1 to 3 take the decimals three digits at a time and divide by
// ten: 73.3333358764648 gives 333, 335 and 876, so 33.3, 33.5 and 87.6. A short group is not
// padded, so .25 gives 2.5. The group 100 is the exception and means 100, not 10. A part beyond
// these gives 0.
TEST_F(ExerciseEndTest, StoredResultValueReadsTheScoreInParts) {
  struct Case { double score; std::int16_t part; float value; };
  const Case cases[] = {{0, 0, 0}, {0, 1, 0}, {85.5, 0, 85}, {85.5, 1, 0.5f}, {100, 0, 100}, {100, 1, 0},
                        {73.3333358764648, 1, 33.3f}, {73.3333358764648, 2, 33.5f}, {73.3333358764648, 3, 87.6f},
                        {0.25, 0, 0}, {0.25, 1, 2.5f}, {12.1001, 1, 100}, {50, 4, 0}};
  for (const auto& c : cases) {
    Learner_Data.Exercise_Scores[9] = c.score;
    EXPECT_FLOAT_EQ(Stored_Result_Value(9, c.part), c.value) << c.score << " part " << c.part;
  }
  // An index beyond the scores reads as 0.
  EXPECT_EQ(Stored_Result_Value(500, 0), 0);
}

}  // namespace
