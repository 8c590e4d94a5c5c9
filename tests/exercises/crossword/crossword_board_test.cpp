/*
 * Checks how a hand-made layout becomes the playing board: words go into slots, letters into grid
 * cells, some cells are shown in advance, and the rest get score item numbers. A test loads a word
 * list, builds the board from it and numbers the items last, because numbering passes over cells
 * that are already solved. Layout coordinates count from 1, while the grid counts from 0 and takes
 * the column first. Word list, grid and counters are shared globals, so tests begin by loading
 * words of their own.
 */
#include "exercises/crossword/crossword_board.h"

#include "crossword_fixture.h"
#include "exercise/score_items.h"
#include "exercises/crossword/crossword_generator.h"
#include "exercises/crossword/crossword_layout.h"

#include <gtest/gtest.h>

using namespace crossword;
using namespace crossword_test;

namespace {

QString Shown_Row(int row, int from, int to) {
  QString s;
  for (int c = from; c <= to; ++c) {
    const auto& cell = Crossword_Grid(c, row);
    // An empty cell prints as a dot, which keeps it apart from a separator cell that shows a
    // space.
    s += cell.Shown.isEmpty() ? QStringLiteral(".") : cell.Shown;
  }
  return s;
}

}  // namespace

TEST(CrosswordBoard, BuildsSlotsInUpperCaseAndShiftsColumnsNotRows) {
  Load_Words({{"katt", "kissa"}, {"straße", "katu"}});
  // The leftmost layout column, 3, becomes 1, so column 5 becomes 3. The rows stay at 4 and 2
  // although nothing lies in row 1.
  Board_From({{1, 3, 4, 2}, {2, 5, 2, 1}});  // across KATT at 3/4; down STRAßE through its last T
  EXPECT_EQ(Placed_Words[0].Word, "KATT");
  EXPECT_EQ(Placed_Words[1].Word, QString::fromUtf8("STRAßE"));  // ß stays one cell
  EXPECT_EQ(Placed_Words[0].Direction, 0);
  EXPECT_EQ(Placed_Words[1].Direction, 1);
  EXPECT_EQ(Placed_Words[0].Column, 1);
  EXPECT_EQ(Placed_Words[1].Column, 3);
  EXPECT_EQ(Placed_Words[0].Row, 4);
  EXPECT_TRUE(Placed_Words[2].Word.isEmpty());
  EXPECT_EQ(Crossword_Grid(0, 3).Solution, "K");
  EXPECT_EQ(Crossword_Grid(2, 5).Solution, QString::fromUtf8("ß"));
  EXPECT_EQ(Crossword_Grid(2, 3).Across_Word, 0);
  EXPECT_EQ(Crossword_Grid(2, 3).Down_Word, 1);
  EXPECT_EQ(Crossword_Grid(3, 3).Down_Word, No_Word);
  EXPECT_EQ(Cell_Count, 4 + 6 - 1);
  EXPECT_EQ(Typed_Cell_Count, 0);
  EXPECT_EQ(Typed_Cells[700], Free_Typed_Entry);
}

TEST(CrosswordBoard, ScoreItemsRunDownEachColumnWithTheAcrossItemFirstAtACrossing) {
  Load_Words({{"katt", ""}, {"tak", ""}});
  Board_From({{1, 1, 1, 2}, {2, 3, 1, 1}});  // KATT across row 1; TAK down from its first T
  // Six cells give seven items, because the crossing T scores once for each of its words, as items
  // 3 and 4.
  EXPECT_EQ(Lisää_indeksit(), 7);
  EXPECT_EQ(Crossword_Grid(0, 0).Across_Item, 1);
  EXPECT_EQ(Crossword_Grid(1, 0).Across_Item, 2);
  EXPECT_EQ(Crossword_Grid(2, 0).Across_Item, 3);
  EXPECT_EQ(Crossword_Grid(2, 0).Down_Item, 4);
  EXPECT_EQ(Crossword_Grid(2, 1).Down_Item, 5);
  EXPECT_EQ(Crossword_Grid(2, 2).Down_Item, 6);
  EXPECT_EQ(Crossword_Grid(3, 0).Across_Item, 7);  // column 3 follows column 2
  Alusta_harjoitus_uudestaan();
  ASSERT_EQ(Score_Items.UBound(), 7);
}

TEST(CrosswordBoard, PreShowsSeparatorsPatternLettersAndSameClueWords) {
  Load_Words({
      {"t-shirt", "t-paita"},
      {"katt", "kissa", {"kisse"}},       // pattern K*TT: the A is shown
      {"pojke", "poika"},                 // same clue and length as grabb: first letter
      {"grabb", "poika"},
      {"a b/c", "x"},
      {"ost", "juusto", {"ost"}},         // alternative spells it the same: nothing shown
  });
  // Item 4 is not placed, so the twin that makes the P of POJKE appear is found in the word list
  // and not among the words on the board.
  Board_From({{1, 1, 1, 2}, {2, 1, 3, 2}, {3, 1, 5, 2}, {5, 1, 7, 2}, {6, 1, 9, 2}});
  EXPECT_EQ(Shown_Row(0, 0, 6), ".-.....");
  EXPECT_EQ(Shown_Row(2, 0, 3), ".A..");
  EXPECT_EQ(Shown_Row(4, 0, 4), "P....");
  EXPECT_EQ(Shown_Row(6, 0, 4), ". ./.");
  EXPECT_EQ(Shown_Row(8, 0, 2), "...");
  EXPECT_EQ(Crossword_Grid(1, 2).Colour, Right_Colour);
  EXPECT_EQ(Crossword_Grid(1, 2).Given, -1);
  EXPECT_EQ(Crossword_Grid(0, 2).Colour, Letter_Colour);
  // Separators and pre-shown letters are solved cells without score items.
  EXPECT_EQ(Solved_Count, 1 + 1 + 1 + 2);
  EXPECT_EQ(Cell_Count, 7 + 4 + 5 + 5 + 3);
  // 24 cells less the 5 solved ones leave 19 to score.
  EXPECT_EQ(Lisää_indeksit(), Cell_Count - Solved_Count);
  EXPECT_EQ(Crossword_Grid(1, 0).Across_Item, 0);
}

TEST(CrosswordBoard, CommonLetterPatterns) {
  struct Case {
    const char* word;
    std::vector<QString> alternatives;
    const char* pattern;
  };
  // When some place differs from all alternatives, the word stays in capitals with a star at the
  // first such place. KATO and KAXT each keep one of the two Ts, so no such place exists there;
  // the result is then in lower case, with a star wherever some alternative differs.
  const Case cases[] = {
      {"KATT", {}, ""},
      {"KATT", {""}, ""},
      {"KATT", {"kisse"}, "K*TT"},        // no alternative has an A second
      {"KATT", {"katta"}, "katt"},        // every letter shared in place
      {"KATT", {"kato", "kaxt"}, "ka**"},  // second pass: T differs from both at 3, then from kato at 4
      {"KATT", {"kat"}, "KAT*"},          // a shorter alternative has no fourth letter
  };
  for (const Case& c : cases) {
    Load_Words({{QString::fromUtf8(c.word).toLower(), "", c.alternatives}});
    // Cuts the list down to index 0, so this case has no alternative entry at all, unlike the next
    // one, whose alternative is an empty text.
    if (c.alternatives.empty()) Crossword_Data.Crossword_Words[1].Text_List.ReDim(0, 0);
    EXPECT_EQ(Common_Letter_Pattern(1, QString::fromUtf8(c.word)), QString::fromUtf8(c.pattern)) << c.word << " " << c.pattern;
  }
}

TEST(CrosswordBoard, ACellBothWordsPreShowIsSolvedOnce) {
  // TAK and TOM each have a same-clue twin, so each shows its first letter: the shared T.
  Load_Words({{"tak", "a"}, {"tok", "a"}, {"tom", "b"}, {"tam", "b"}});
  // TAK runs across and TOM down from the same cell. Counting the T as solved once leaves A, K, O
  // and M: 4 items from 5 cells.
  Board_From({{1, 1, 1, 2}, {3, 1, 1, 1}});
  EXPECT_EQ(Cell_Count, 5);
  EXPECT_EQ(Solved_Count, 1);
  EXPECT_EQ(Lisää_indeksit(), 4);
}

TEST(CrosswordBoard, ASecondOpeningStartsClean) {
  Load_Words({{"t-shirt", "t-paita"}, {"hus", "talo"}});
  Board_From({{1, 1, 1, 2}, {2, 4, 1, 1}});
  Lisää_indeksit();
  // These traces of play must be gone after the next load and build.
  Crossword_Grid(0, 0).Shown = "X";
  Typed_Cells[0] = 0;
  Typed_Cell_Count = 1;
  Load_Words({{"sol", "aurinko"}});
  Board_From({{1, 1, 2, 1}});
  for (int c = 0; c < Grid_Columns; ++c)
    for (int r = 0; r < Grid_Rows; ++r) {
      const auto& cell = Crossword_Grid(c, r);
      EXPECT_TRUE(cell.Shown.isEmpty());
      EXPECT_EQ(cell.Given, 0);
      EXPECT_EQ(cell.Across_Item + cell.Down_Item, 0);
      EXPECT_EQ(cell.Colour, Letter_Colour);
      // SOL stands down from layout column 1, row 2, so the solution letters lie in grid column 0,
      // rows 1 to 3, and nowhere else.
      EXPECT_EQ(cell.Solution.isEmpty(), !(c == 0 && r >= 1 && r <= 3));
    }
  EXPECT_EQ(Typed_Cell_Count, 0);
  EXPECT_EQ(Typed_Cells[0], Free_Typed_Entry);
  EXPECT_EQ(Cell_Count, 3);
  EXPECT_EQ(Solved_Count, 0);
}

TEST(CrosswordBoard, LookupsOffTheBoardFindNothing) {
  Load_Words({{"sol", ""}});
  Board_From({{1, 1, 1, 2}});
  EXPECT_NE(Word_In_Slot(0), nullptr);
  // Slots count from 0, so the single word sits in slot 0, and a slot without a word gives null
  // just like an index out of range.
  EXPECT_EQ(Word_In_Slot(1), nullptr);
  EXPECT_EQ(Word_In_Slot(No_Word), nullptr);
  EXPECT_EQ(Word_In_Slot(-1), nullptr);
  EXPECT_EQ(Cell_At(27, 0), nullptr);
  EXPECT_EQ(Cell_At(0, -1), nullptr);
  // Column 26 is the last one, since 27 is already refused above.
  EXPECT_NE(Cell_At(26, 24), nullptr);
  EXPECT_EQ(Placed_Word_Count(), 1);
}
