// The hidden-word screen's marking by mouse and keys and its aids, on a grid
// laid by hand: what each press or key does to the marking, the cursor, the
// current hint and the score.
#include "content/sound_queue.h"
#include "core/current_exercise.h"
#include "exercise/score_items.h"
#include "exercises/wordgames/hidden_word_screen.h"
#include "frame/bar_lines.h"
#include "hidden_word_fixture.h"
#include "platform/label.h"
#include "platform/picture_box.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <QTest>

#include <memory>

namespace {

using hidden_word_test::Item_Source;

// 13 x 13 (course 5): KATT across at (1,1), HAND down through its A, ATT across at (7,8).
class HiddenWordMarking : public ::testing::Test {
 protected:
  void SetUp() override {
    Current_Course = 5;
    Current_Exercise_Number = 900;
    Hidden_Word_Exercise_Number = 900;
    Picture_Folder = tmp.Path();  // no pictures: the plain sign, an empty hidden picture
    Learner_Folder = tmp.Path();  // and the run log line about the sign here
    ASSERT_TRUE(hidden_word_test::Load_Items(
        tmp, {{"en katt", "katten", "katter", "0", "kissa"}, {"en hand", "handen", "händer", "0", "käsi"},
              {"att", "", "", "0", "että"}}));
    platform::Generator().Seed(1);
    // No bars without a login: the result line goes to a recorder.
    old_senders = Set_Bar_Line_Senders({[this](const QString& t, QWidget&) { result_line = t; },
                                        [this](const QString& t, QWidget&) { info_line = t; }});
    screen = std::make_unique<frmPiilosana>();
    ASSERT_TRUE(screen->Load()) << screen->Load_Failure_Reason().toStdString();
    hidden_word_test::Build_Grid(13, {{"KATT", 1, 1, 2}, {"HAND", 2, 0, 4}, {"ATT", 7, 8, 2}});
    screen->Grid_Painted = -1;
    Cursor_Column = 0;
    Cursor_Row = 0;
  }
  void TearDown() override {
    screen.reset();
    Set_Bar_Line_Senders(std::move(old_senders));
    frmNappikuvat::Instance().Lopetuskello.Set_Enabled(false);
  }

  void Press(int column, int row, std::int16_t button = 1) {
    screen->box_MouseDown(button, 0, Cell_Size * (column + 0.5), Cell_Size * (row + 0.5));
  }
  void Key(int code) {
    screen->Form_KeyDown(static_cast<std::int16_t>(code), 0);
    if (code == 13 || code == 27) screen->Form_KeyPress(static_cast<std::int16_t>(code));
  }
  std::pair<int, int> Cursor() const { return {Cursor_Column, Cursor_Row}; }
  int Underlined() const {
    int n = -1;
    for (int k = 0; k < 3; ++k)
      if (screen->LB_vihjesana[k]->FontUnderline()) n = n == -1 ? k : -2;
    return n;
  }

  test_support::TempFolder tmp;
  test_support::ScriptedDialogs dialogs;
  std::unique_ptr<frmPiilosana> screen;
  Bar_Line_Senders old_senders;
  QString result_line, info_line;
};

TEST_F(HiddenWordMarking, LaidOutForCourseFiveWithTheFirstResultLine) {
  EXPECT_EQ(screen->kuva.size(), 169);
  EXPECT_EQ(screen->box->width(), screen->box->height());
  EXPECT_EQ(screen->box->Width(), platform::Twips_To_Pixels(13 * Cell_Size) * 15);
  EXPECT_TRUE(screen->Ikyltti->geometry().contains(screen->box->geometry()));
  EXPECT_GT(screen->Ikyltti->x(), screen->PicSanat->geometry().right());
  // One hint label per loaded word, label 0 underlined, none of the cell images shown.
  EXPECT_EQ(screen->LB_vihjesana.size(), 3);
  EXPECT_TRUE(screen->LB_vihjesana[0]->FontUnderline());
  for (platform::ImageControl* image : screen->kuva) EXPECT_FALSE(image->isVisibleTo(screen->box));
  EXPECT_TRUE(result_line.contains(QStringLiteral("Tulos: ")));
  EXPECT_TRUE(result_line.contains(QStringLiteral("0,0")));
  EXPECT_TRUE(result_line.contains(QStringLiteral("Yritykset: ")));
}

TEST_F(HiddenWordMarking, PressesMarkFirstAndLastLetters) {
  struct Step {
    const char* what;
    int column, row, button;
    int start;  // Selection_Start afterwards as a cell code, -1 none
    int found, wrong;
  };
  struct Scenario {
    const char* name;
    std::vector<Step> steps;
  };
  const int K = Cell_Code(1, 1), T = Cell_Code(4, 1), H = Cell_Code(2, 0), Q = Cell_Code(0, 5);
  const std::vector<Scenario> scenarios = {
      {"first and last letter find the word", {{"K", 1, 1, 1, K, 0, 0}, {"last T", 4, 1, 1, -1, 1, 0}}},
      {"the marked letter again changes nothing", {{"K", 1, 1, 1, K, 0, 0}, {"K again", 1, 1, 1, K, 0, 0}}},
      {"a cell where a word begins is a new first letter",
       {{"Q", 0, 5, 1, Q, 0, 0}, {"H begins HAND", 2, 0, 1, H, 0, 0}, {"D", 2, 3, 1, -1, 1, 0}}},
      {"from the last letter back: the first letter becomes the new start",
       {{"last T", 4, 1, 1, T, 0, 0}, {"K", 1, 1, 1, K, 0, 0}, {"last T", 4, 1, 1, -1, 1, 0}}},
      {"a wrong last letter keeps the first", {{"K", 1, 1, 1, K, 0, 0}, {"Q", 0, 5, 1, K, 0, 1}}},
      {"the right button drops the marking", {{"K", 1, 1, 1, K, 0, 0}, {"right", 4, 1, 2, -1, 0, 0}}},
      {"the right button without a marking marks nothing", {{"right", 4, 1, 2, -1, 0, 0}}},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    SetUp();
    for (const Step& step : s.steps) {
      SCOPED_TRACE(step.what);
      Press(step.column, step.row, static_cast<std::int16_t>(step.button));
      EXPECT_EQ(Selection_Start, step.start);
      EXPECT_EQ(Found_Word_Count, step.found);
      EXPECT_EQ(Wrong_Selection_Count, step.wrong);
      EXPECT_EQ(screen->Lookup_Source, 2);
    }
    TearDown();
  }
}

TEST_F(HiddenWordMarking, APressBeforeTheFirstPaintOnlySetsTheLookupSource) {
  screen->Grid_Painted = 0;
  screen->Lookup_Source = 1;
  Press(1, 1);
  EXPECT_EQ(screen->Lookup_Source, 2);
  EXPECT_EQ(Selection_Start, -1);
  EXPECT_EQ(Cursor(), std::pair(0, 0));
}

TEST_F(HiddenWordMarking, APressMakesThePressedWordsHintCurrent) {
  // The crossing of KATT and HAND: the higher index wins while both are open.
  Press(2, 1, 2);
  EXPECT_EQ(Active_Hint_Number, 2);
  EXPECT_EQ(Underlined(), 1);
  // A filler changes nothing; a cell of ATT that is no first letter makes ATT current.
  Press(0, 12, 2);
  EXPECT_EQ(Active_Hint_Number, 2);
  Press(8, 8, 2);
  EXPECT_EQ(Active_Hint_Number, 3);
  EXPECT_EQ(Underlined(), 2);
  // HAND found: its crossing with KATT makes KATT current now.
  Press(2, 0);
  Press(2, 3);
  ASSERT_EQ(Found_Word_Count, 1);
  Press(2, 1, 2);
  EXPECT_EQ(Active_Hint_Number, 1);
}

TEST_F(HiddenWordMarking, KeysMoveTheCursorWithTheirWrapsAndEnterMarks) {
  struct Case {
    const char* name;
    std::pair<int, int> from;
    int key;
    std::pair<int, int> to;
  };
  const Case cases[] = {
      {"Right from the bottom-right corner", {12, 12}, 39, {0, 0}},
      {"Down from the bottom of the last column", {12, 12}, 40, {0, 0}},
      {"Down at the bottom of a column", {3, 12}, 40, {4, 0}},
      {"Up from the top of the first column", {0, 0}, 38, {12, 12}},
      {"Left from the top-left corner", {0, 0}, 37, {12, 12}},
      {"Home from the top row: the bottom row, same column", {5, 0}, 36, {5, 12}},
      {"End from the bottom row: the top row, same column", {5, 12}, 35, {5, 0}},
      {"Page Up from the last column", {12, 5}, 33, {0, 4}},
      {"Page Down", {5, 5}, 34, {6, 6}},
      {"number pad 6", {5, 5}, 102, {6, 5}},
      {"number pad 1", {5, 5}, 97, {4, 6}},
      {"number pad 5 stays", {5, 5}, 101, {5, 5}},
      {"a letter key stays", {5, 5}, 65, {5, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Cursor_Column = static_cast<std::int16_t>(c.from.first);
    Cursor_Row = static_cast<std::int16_t>(c.from.second);
    Key(c.key);
    EXPECT_EQ(Cursor(), c.to);
  }

  // Enter marks the cursor cell, Enter on it again changes nothing, Esc drops it.
  Cursor_Column = 1;
  Cursor_Row = 1;
  Key(13);
  EXPECT_EQ(Selection_Start, Cell_Code(1, 1));
  Key(13);
  EXPECT_EQ(Selection_Start, Cell_Code(1, 1));
  Key(27);
  EXPECT_EQ(Selection_Start, -1);
  // By the keys to the last letter: Enter runs the check and finds KATT.
  Key(13);
  for (int i = 0; i < 3; ++i) Key(39);
  Key(13);
  EXPECT_EQ(Found_Word_Count, 1);
  EXPECT_EQ(Selection_Start, -1);
}

TEST_F(HiddenWordMarking, ArrowsJumpOverCellsOfFoundWordsOnly) {
  Press(1, 1);
  Press(4, 1);  // KATT found: (1,1), (3,1) and (4,1) uncovered, (2,1) still HAND's
  ASSERT_EQ(Found_Word_Count, 1);
  Cursor_Column = 0;
  Cursor_Row = 1;
  Key(39);
  EXPECT_EQ(Cursor(), std::pair(2, 1));
  Key(39);
  EXPECT_EQ(Cursor(), std::pair(5, 1));
}

TEST_F(HiddenWordMarking, KeysStopOnceEveryWordIsFound) {
  for (auto [a, b, c, d] : {std::tuple(1, 1, 4, 1), std::tuple(2, 0, 2, 3), std::tuple(7, 8, 9, 8)}) {
    Press(a, b);
    Press(c, d);
  }
  ASSERT_EQ(Found_Word_Count, 3);
  EXPECT_TRUE(frmNappikuvat::Instance().Lopetuskello.Enabled());
  const auto at = Cursor();
  Key(39);
  EXPECT_EQ(Keyboard_Cursor_On, 0);
  EXPECT_EQ(Cursor(), at);
  Press(0, 0);  // presses no longer mark
  EXPECT_EQ(Selection_Start, -1);
}

TEST_F(HiddenWordMarking, HintClicksListeningAndTheDictionary) {
  // A click on an open word's hint makes it current and moves the underline.
  screen->LB_vihjesana_Click(2);
  EXPECT_EQ(Active_Hint_Number, 3);
  EXPECT_EQ(Underlined(), 2);
  EXPECT_EQ(screen->Lookup_Source, 1);
  // Listening to an open word costs a listening; to a found word nothing.
  screen->ppKuuntelu();
  EXPECT_EQ(Score_Items[3].Listen_Uses, 1);
  Press(1, 1);
  Press(4, 1);
  screen->LB_vihjesana_Click(0);  // found: current, the underline stays
  EXPECT_EQ(Active_Hint_Number, 1);
  EXPECT_NE(Underlined(), 0);
  screen->ppKuuntelu();
  EXPECT_EQ(Score_Items[1].Listen_Uses, 0);
  // The dictionary is charged only when its window opened (here it cannot).
  screen->LB_vihjesana_Click(1);
  screen->ppSanakirja();
  EXPECT_EQ(Score_Items[2].Dictionary_Uses, 0);
}

TEST(HiddenWordScreenLoad, AnExerciseWithNoPlaceableWordDoesNotOpen) {
  test_support::TempFolder tmp;
  test_support::ScriptedDialogs dialogs;
  const Bar_Line_Senders old = Set_Bar_Line_Senders({[](const QString&, QWidget&) {}, [](const QString&, QWidget&) {}});
  Current_Course = 1;
  Picture_Folder = tmp.Path();
  Learner_Folder = tmp.Path();
  // One letter each, or longer than the side: the grid would hold fillers only.
  ASSERT_TRUE(hidden_word_test::Load_Items(tmp, {{"i"}, {"en ö"}, {"sjukhusbyggnaden"}}));
  frmPiilosana screen;
  EXPECT_FALSE(screen.Load());
  EXPECT_EQ(screen.Load_Failure_Text(), QStringLiteral("Tehtävää ei saada ladattua!"));
  Set_Bar_Line_Senders(old);
}

}  // namespace
