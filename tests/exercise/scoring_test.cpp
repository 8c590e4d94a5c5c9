// Scoring events against the penalty table of the open exercise.
#include "core/current_exercise.h"
#include "exercise/exercise_end.h"
#include "core/learner_data.h"
#include "core/program_settings.h"
#include "exercise/aid_services.h"
#include "exercise/data_text_writer.h"
#include "exercise/score_items.h"
#include "exercise/scoring.h"
#include "support/fakes.h"
#include "support/process_end.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <vector>

namespace {

// Four items share 100 points, so each weighs 25. Entry 0 of Score_Items is not an item: it holds
// that unit in Available and the totals of the others.
class ScoringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Type 6, sub-type 1, variant 2: wrong 25 %, help 20 %, dictionary 10 %, listening 4 %.
    Load_Rows({{6, 1, 1, {50, 50, 50, 50}}, {6, 1, 2, {25, 20, 10, 4}}, {6, 1, 2, {99, 99, 99, 99}}});
    Current_Exercise_Type = 6;
    Current_Exercise_Subtype = 1;
    Current_Exercise_Variant = 2;
    Ini_Grading_Strictness = 1;
    // With -1 a solved item still loses points for later wrong tries; with 0 it does not.
    Picture_Word_Match_Phase = -1;
    Learner_Data = LearnerData{};
    Init_Score_Items(4);
    Aid_Services services;
    // Records the redraws in place of drawing. The lambda captures the fixture, so TearDown must
    // put the old services back.
    services.draw_progress = [this](QWidget*, double value, double total) { redraws.push_back({value, total}); };
    old_ = Set_Aid_Services(services);
  }
  void TearDown() override {
    Set_Aid_Services(old_);
    Picture_Word_Match_Phase = 0;
    Penalty_Table = {};
  }
  // Writes a real penalty file and reads it back with the program's loader, so the tests also
  // depend on the file format.
  void Load_Rows(const QList<Penalty_Row>& rows) {
    dir.Write(QStringLiteral("Pisteet.khk"), Penalty_File_Bytes(rows));
    Load_Score_Table(dir.File(QStringLiteral("Pisteet.khk")));
  }

  test_support::TempFolder dir;
  std::vector<std::pair<double, double>> redraws;

 private:
  Aid_Services old_;
};

TEST_F(ScoringTest, DeductionsByEventKind) {
  struct Case {
    const char* what;
    std::vector<std::int16_t> kinds;  // reported for item 2, apply -1, percent 100
    float available;
  };
  // Worked out on a weight of 25: a wrong try costs 25 % or 6.25, the first help view 20 % or 5,
  // the dictionary 2.5 and listening 1. Three help views cost 5 + 2.5 + 2.5, which leaves 15.
  const Case cases[] = {
      {"one wrong try costs a quarter of the weight", {3}, 18.75f},
      {"a fifth wrong try finds nothing left", {3, 3, 3, 3, 3}, 0.0f},
      {"first help view: the table's percent", {4}, 20.0f},
      {"further views of one item: a tenth of the weight each", {4, 4, 4}, 15.0f},
      {"dictionary", {5}, 22.5f},
      {"listening", {6}, 24.0f},
      {"an unknown kind costs nothing", {2, 8}, 25.0f},
  };
  for (const Case& c : cases) {
    // Also resets the use counts; otherwise the help case after this one would begin as a repeated
    // view.
    Init_Score_Items(4);
    for (std::int16_t k : c.kinds) Score_Event(2, k, -1, 100);
    EXPECT_FLOAT_EQ(Score_Items[2].Available, c.available) << c.what;
    EXPECT_FLOAT_EQ(Score_Items[1].Available, 25.0f) << c.what;
    EXPECT_FLOAT_EQ(Score_Items[0].Available, 25.0f) << c.what;  // the unit is never deducted
  }
}

TEST_F(ScoringTest, RepeatedHelpStopsAtZero) {
  // Four tries already use up the 25 points (4 x 6.25); the other two must not push the value
  // below 0.
  for (int i = 0; i < 6; ++i) Score_Event(1, 3, -1, 100);  // nothing left
  Score_Event(1, 4, -1, 100);                              // the first view finds 0: no deduction
  EXPECT_FLOAT_EQ(Score_Items[1].Available, 0.0f);
  Init_Score_Items(4);
  // Set directly, which leaves the item's count of help views as it was: the next view is still
  // the first, and the ones after it are repeats.
  Score_Items[1].Available = 1;
  Score_Event(1, 4, -1, 100);  // 1 - 5, kept at 0
  EXPECT_FLOAT_EQ(Score_Items[1].Available, 0.0f);
  Score_Items[1].Available = 1;
  Score_Event(1, 4, -1, 100);  // second view: 1 - 2.5, kept at 0
  EXPECT_FLOAT_EQ(Score_Items[1].Available, 0.0f);
  Score_Items[1].Available = 4;
  Score_Event(1, 4, -1, 100);  // a third view: 4 - 2.5
  EXPECT_FLOAT_EQ(Score_Items[1].Available, 1.5f);
  Score_Event(1, 7, -1, 100);
  // Event 7 marks the item solved and adds what it has left, here 1.5, to the total in entry 0.
  EXPECT_FLOAT_EQ(Score_Items[0].Earned, 1.5f);
}

TEST_F(ScoringTest, CountsAndLearnerTotals) {
  Score_Event(1, 3, 0, 100);  // apply 0: counted only
  Score_Event(1, 4, 0, 100);
  Score_Event(3, 4, -1, 100);
  Score_Event(3, 5, -1, 100);
  Score_Event(4, 6, -1, 100);
  EXPECT_FLOAT_EQ(Score_Items[1].Available, 25.0f);
  const Score_Item& total = Score_Items[0];
  EXPECT_EQ(total.Wrong_Tries, 1);
  // One view of item 1, which was counted without a deduction, and one of item 3.
  EXPECT_EQ(total.Help_Uses, 2);
  EXPECT_EQ(total.Dictionary_Uses, 1);
  EXPECT_EQ(total.Listen_Uses, 1);
  EXPECT_EQ(Score_Items[3].Help_Uses, 1);
  EXPECT_EQ(Score_Items[3].Dictionary_Uses, 1);
  EXPECT_EQ(Learner_Data.Help_Use_Count, 2);
  EXPECT_EQ(Learner_Data.Dictionary_Use_Count, 1);
  // The help view of item 1 was the first of that item; item 3's second look would be a repeat.
  Score_Event(3, 4, -1, 100);
  // The 20 is 25 less the first help view; then come 2.5 for the dictionary and 2.5 for the
  // repeated view, leaving 15.
  EXPECT_FLOAT_EQ(Score_Items[3].Available, 20.0f - 2.5f - 2.5f);
}

TEST_F(ScoringTest, PercentAndStrictnessScaleTheDeduction) {
  Score_Event(1, 3, -1, 50);
  // Half of the usual 6.25.
  EXPECT_FLOAT_EQ(Score_Items[1].Available, 25.0f - 3.125f);
  Ini_Grading_Strictness = 2;
  Score_Event(2, 3, -1, 100);
  // Strictness multiplies the deduction: 2 x 6.25 = 12.5.
  EXPECT_FLOAT_EQ(Score_Items[2].Available, 12.5f);
  Ini_Grading_Strictness = 0;  // grading off
  Score_Event(3, 3, -1, 100);
  EXPECT_FLOAT_EQ(Score_Items[3].Available, 25.0f);
}

TEST_F(ScoringTest, TheFirstMatchingRowCountsAndNoRowMeansNoPenalty) {
  // The event kind is used as the column number. Columns 0 to 2 hold type, sub-type and variant,
  // so the percentages start at kind 3.
  EXPECT_FLOAT_EQ(Penalty_Factor(3), 0.25f);  // not the later row of the same exercise
  EXPECT_FLOAT_EQ(Penalty_Factor(6), 0.04f);
  EXPECT_FLOAT_EQ(Penalty_Factor(0), 0.0f);   // columns of the exercise are no deduction
  EXPECT_FLOAT_EQ(Penalty_Factor(9), 0.0f);
  Current_Exercise_Variant = 3;
  EXPECT_FLOAT_EQ(Penalty_Factor(3), 0.0f);
  Score_Event(1, 3, -1, 100);
  Score_Event(1, 4, -1, 100);
  EXPECT_FLOAT_EQ(Score_Items[1].Available, 25.0f);
  // A repeated view costs a tenth of the item's weight, 2.5, whatever the table says, so it is
  // charged even without a matching row.
  Score_Event(1, 4, -1, 100);  // only the repeated help costs
  EXPECT_FLOAT_EQ(Score_Items[1].Available, 22.5f);
  Penalty_Table = {};
  EXPECT_FLOAT_EQ(Penalty_Factor(3), 0.0f);
}

TEST_F(ScoringTest, SolvedItemsKeepTheirPoints) {
  Score_Event(1, 3, -1, 100);
  Score_Event(1, 7, -1, 100);
  Score_Event(2, 7, -1, 100);
  EXPECT_FLOAT_EQ(Score_Items[1].Earned, 18.75f);
  // 18.75 from item 1 plus the full 25 from item 2.
  EXPECT_FLOAT_EQ(Score_Items[0].Earned, 43.75f);
  // Later wrong tries lower what is left, never the score.
  Score_Event(1, 3, -1, 100);
  EXPECT_FLOAT_EQ(Score_Items[1].Available, 12.5f);
  EXPECT_FLOAT_EQ(Score_Items[0].Earned, 43.75f);
  // While the picture-word listening phase runs, a solved item is not deducted at all.
  Picture_Word_Match_Phase = 0;
  Score_Event(2, 3, -1, 100);
  // The try is still counted; it is just the deduction that is left out.
  EXPECT_EQ(Score_Items[2].Wrong_Tries, 1);
  EXPECT_FLOAT_EQ(Score_Items[2].Available, 25.0f);
  Score_Event(3, 3, -1, 100);  // an unsolved one is
  EXPECT_FLOAT_EQ(Score_Items[3].Available, 18.75f);
  // Solving with nothing left gives a solved item of 0 points.
  Score_Items[4].Available = 0;
  Score_Event(4, 7, -1, 100);
  EXPECT_FLOAT_EQ(Score_Items[4].Earned, 0.0f);
  EXPECT_FLOAT_EQ(Score_Items[0].Earned, 43.75f);
}

TEST_F(ScoringTest, RedrawsTheActiveWindowAndIgnoresItemsOutsideTheTable) {
  Score_Event(1, 3, -1, 100);
  EXPECT_TRUE(redraws.empty());  // no active window
  QWidget screen;
  screen.show();
  QApplication::setActiveWindow(&screen);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
  Score_Event(1, 3, -1, 100);
  ASSERT_EQ(redraws.size(), 1u);
  // The value is what the item has left after two wrong tries, the total is its full weight. The
  // first try was deducted as well, though nothing was redrawn.
  EXPECT_EQ(redraws[0], std::make_pair(12.5, 25.0));
  const Score_Items_Table before = Score_Items;
  const std::int32_t helps = Learner_Data.Help_Use_Count;
  // Below the table, one past the last item and far beyond it: such an event changes no score or
  // count and causes no redraw.
  for (std::int16_t item : {-1, 5, 300}) Score_Event(item, 4, -1, 100);
  EXPECT_EQ(Score_Items, before);
  EXPECT_EQ(Learner_Data.Help_Use_Count, helps);
  EXPECT_EQ(redraws.size(), 1u);
}

TEST(PenaltyFile, LinesAreRowsAndDamagedLinesCountForNothing) {
  test_support::TempFolder dir;
  // Short, empty and non-numeric lines beside good ones; further fields are ignored.
  const QStringList lines = {QStringLiteral("2;1;1;10;20;30;40"), QString(), QStringLiteral("3;1;1;5;5"),
                             QStringLiteral("5;1;x;5;5;5;5"), QStringLiteral(" 12 ;3;2;15;25;35;45;extra")};
  dir.Write(QStringLiteral("Pisteet.khk"), Enciphered_Text_File_Bytes(lines, false));
  Load_Score_Table(dir.File(QStringLiteral("Pisteet.khk")));
  // Five lines give rows 0 to 4: a damaged line keeps its place as a row of zeros and does not
  // move the rows after it.
  ASSERT_EQ(Penalty_Table.UBound(2), 4);
  auto row = [](int r) {
    std::vector<int> v;
    // The column is the first index and the row the second.
    for (int c = 0; c <= 6; ++c) v.push_back(Penalty_Table(c, r));
    return v;
  };
  EXPECT_EQ(row(0), (std::vector<int>{2, 1, 1, 10, 20, 30, 40}));
  // One bad field voids its whole line: the line with x loses its type 5 as well.
  for (int r : {1, 2, 3}) EXPECT_EQ(row(r), std::vector<int>(7, 0)) << r;
  EXPECT_EQ(row(4), (std::vector<int>{12, 3, 2, 15, 25, 35, 45}));
  Penalty_Table = {};
}

TEST(PenaltyFile, AMissingFileEndsTheProgram) {
  test_support::TempFolder dir;
  test_support::ScriptedDialogs dialogs;
  dialogs.Answer(platform::MsgResult::Ok);
  // Turns the end of the process into a Process_Ended exception, so the test can go on and look at
  // the box shown before it.
  test_support::CatchProcessEnd ends;
  EXPECT_THROW(Load_Score_Table(dir.File(QStringLiteral("Pisteet.khk"))), test_support::Process_Ended);
  ASSERT_EQ(dialogs.Shown_Boxes().size(), 1u);
  EXPECT_TRUE(dialogs.Texts()[0].contains(QStringLiteral("Pisteet.khk")));
}

}  // namespace
