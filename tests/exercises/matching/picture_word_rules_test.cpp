// The word labels' order and grid, the judging of a placed label and the
// steps to the next word and picture.
#include "exercises/matching/picture_word_data.h"
#include "exercises/matching/picture_word_rules.h"
#include "platform/services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Calls the rules directly, without a screen. The grid, the judging and the word step work on
// plain arguments; the label order and the picture step go through the shared arrays Label_Order
// and Picture_Word_Round, which their tests must size before the call.
TEST(PictureWordLabelGrid, ColumnsWidthsAndRowsOverTheSpareLabelToo) {
  // Rows hold n + 1 labels, rounded up: 6 words and the spare in 2 columns need 4 rows. The gaps
  // take 200 of the 9000 width with two columns and 600 with three, leaving 4400 and 2800 for
  // each.
  struct Case {
    int n, columns, width, rows;
  } cases[] = {
      {1, 1, 9000, 2}, {4, 1, 9000, 5}, {5, 2, 4400, 3}, {6, 2, 4400, 4},
      {10, 2, 4400, 6}, {11, 3, 2800, 4}, {16, 3, 2800, 6},
  };
  for (const Case& c : cases) {
    const Picture_Word_Label_Grid g = Label_Grid_For(c.n, 9000, 6000);
    EXPECT_EQ(g.Columns, c.columns) << c.n;
    EXPECT_EQ(g.Column_Width, c.width) << c.n;
    EXPECT_EQ(g.Rows, c.rows) << c.n;
    // A gap of 100 lies between rows: 4 rows give (6000 - 300) / 4 = 1425, and 6 rows give 916.67,
    // rounded to 917.
    EXPECT_EQ(g.Row_Height, static_cast<int>(std::lround((6000.0 - 100 * (c.rows - 1)) / c.rows))) << c.n;
  }
}

TEST(PictureWordLabelOrder, IsAPermutationOfEveryLabelWithTheSpareOne) {
  for (int n : {1, 4, 16}) {
    for (std::uint32_t seed : {1u, 20261227u, 777u}) {
      // Fixed seeds make a failing order repeatable.
      platform::Generator().Seed(seed);
      Label_Order = platform::VbArray<std::int16_t>(0, n + 1);
      Draw_Label_Order(n);
      std::vector<int> seen;
      for (int j = 0; j <= n; ++j) seen.push_back(Label_Order[j]);
      std::sort(seen.begin(), seen.end());
      // Once sorted, a permutation of 0 to n has each value at its own index; a duplicate or a gap
      // would shift one.
      for (int j = 0; j <= n; ++j) EXPECT_EQ(seen[static_cast<std::size_t>(j)], j) << n << " " << seed;
    }
  }
}

// Taking "huset" off "hus huset" leaves "hus", the word. In "hus hus" just one copy may go, or
// nothing would be left to compare.
TEST(PictureWordJudging, OnlyTheShownInflectionIsTakenOffTheCaption) {
  struct Case {
    const char* caption;
    const char* inflection;
    const char* word;
    bool right;
  } cases[] = {
      {"hus huset", "huset", "hus", true},
      {"hus huset", " huset ", "hus", true},
      {"bil bilen", "huset", "hus", false},  // another picture's label
      {"hus hus", "hus", "hus", true},       // the plural is the word itself
      {"sol", "", "sol", true},
      {"Sol solen", "solen", "sol", false},  // case counts
      {"en", "", "en", true},                // a marked ending alone
      {"solen", "solen", "sol", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Caption_Answers_Picture(QString::fromUtf8(c.caption), QString::fromUtf8(c.inflection), QString::fromUtf8(c.word)),
              c.right)
        << c.caption << " / " << c.inflection;
}

TEST(PictureWordSteps, NextWordWrapsAndStopsAfterOneRound) {
  std::vector<bool> open = {false, true, false, true, false};
  auto is_open = [&](int p) { return open[static_cast<std::size_t>(p)]; };
  // The second argument is the last position, not a count. The search starts after the given
  // position: from 1 it passes 2 and finds 3; from 3 it passes 4 and 0 and finds 1.
  EXPECT_EQ(Next_Open_Position(1, 4, is_open), 3);
  EXPECT_EQ(Next_Open_Position(3, 4, is_open), 1) << "wraps to the first";
  open = {false, false, true, false, false};
  EXPECT_EQ(Next_Open_Position(2, 4, is_open), 2) << "the one word left";
  open.assign(5, false);
  int calls = 0;
  Next_Open_Position(0, 4, [&](int) { return ++calls, false; });
  // With nothing open, each of the positions 0 to 4 is tried once, the start included, and the
  // search ends.
  EXPECT_EQ(calls, 5);
}

TEST(PictureWordSteps, PointerGoesToTheNextUnansweredPictureWrapping) {
  Picture_Word_Round = platform::VbArray<PictureWordRound>(0, 5);  // four entries and two blank ones
  for (int i = 0; i < 4; ++i) Picture_Word_Round[i].Word = QStringLiteral("ord%1").arg(i);
  Picture_Word_Round[1].Word.clear();
  // Unlike the word step, this search tries its starting picture first.
  EXPECT_EQ(Next_Unanswered_Picture(0), 0);
  EXPECT_EQ(Next_Unanswered_Picture(1), 2);
  Picture_Word_Round[3].Word.clear();
  Picture_Word_Round[2].Word.clear();
  // Entries 2 and 3 were just cleared and 4 and 5 never had a word, so the search comes round to
  // 0.
  EXPECT_EQ(Next_Unanswered_Picture(2), 0) << "passes the blank entries and wraps";
}

}  // namespace
