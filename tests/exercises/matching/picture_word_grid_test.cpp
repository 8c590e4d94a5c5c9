// The grid of pictures and the column of text items of the reveal and typing rounds.
#include "core/general_routines.h"
#include "exercises/matching/picture_word_data.h"
#include "exercises/matching/picture_word_grid.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

namespace {

using platform::VbArray;

// A round of `pictured` entries with pictures 1.. and `plain` without, as the choice leaves it.
void Round_Of(int pictured, int plain) {
  // Rebuilds every global the layout reads, so cases do not depend on each other. Items are
  // numbered from 1 and round entries from 0, so entry i points to item i + 1; the round and the
  // positions run up to index n + 1.
  const int n = pictured + plain;
  Picture_Word_Items = VbArray<PictureWordItem>(0, n);
  Picture_Word_Round = VbArray<PictureWordRound>(0, n + 1);
  Picture_Positions.ReDim(0, 2, 0, n + 1);
  for (int i = 0; i < n; ++i) {
    PictureWordItem& item = Picture_Word_Items[i + 1];
    item.Word = QStringLiteral("ord%1").arg(i);
    item.Inflection = QStringLiteral("ordet");
    item.Item_Text = QStringLiteral("sana%1").arg(i);
    PictureWordRound& entry = Picture_Word_Round[i];
    entry.Item_Number = static_cast<std::int16_t>(i + 1);
    entry.Word = entry.Display_Word = item.Word;
    entry.Picture_Text = item.Item_Text;
    // Picture number 0 is what makes an entry a text item. Pictured entries come first, and the
    // split and the layout are tested on that order.
    entry.Picture_Number = i < pictured ? static_cast<std::int16_t>(i + 1) : 0;
  }
  Round_Size = static_cast<std::int16_t>(n);
}

TEST(PictureWordGrid, ShapeHoldsEveryPictureNearSquare) {
  // Each row agrees with columns as the square root rounded up, and rows as just enough to hold
  // the pictures: 10 pictures give 4 columns, then 3 rows, since two rows would hold only 8.
  const std::pair<int, Picture_Grid_Shape> table[] = {
      {1, {1, 1}},  {2, {2, 1}},  {3, {2, 2}},  {4, {2, 2}},  {5, {3, 2}},  {6, {3, 2}},  {7, {3, 3}},
      {9, {3, 3}},  {10, {4, 3}}, {12, {4, 3}}, {13, {4, 4}}, {16, {4, 4}}, {17, {5, 4}}, {20, {5, 4}},
      {21, {5, 5}}, {25, {5, 5}}, {0, {0, 0}},
  };
  for (const auto& [p, shape] : table) EXPECT_EQ(Picture_Word_Grid_Shape(p), shape) << p;
  // Starts at 1 because the empty 0 by 0 shape cannot meet the strict comparison below.
  for (int p = 1; p <= 25; ++p) {
    const Picture_Grid_Shape s = Picture_Word_Grid_Shape(p);
    EXPECT_GE(s.Columns * s.Rows, p) << p;
    EXPECT_LT(s.Columns * (s.Rows - 1), p) << p;  // no empty row
  }
}

TEST(PictureWordGrid, BoxesAsRowsSquaresAndColumns) {
  // Boxes are left, top, width, height. In the first case three boxes share 3400 less four gaps of
  // 100, so 1000 each; squaring to the height of 800 saves 600, which adds 150 to each gap and
  // puts the lefts at 250, 1300 and 2350. Direction 0 lays out a row, 1 a column.
  const struct {
    const char* what;
    std::int16_t N;
    std::int32_t width, height;
    std::int16_t direction;
    bool square;
    std::vector<BoxRect> boxes;
  } cases[] = {
      {"wide row: the saved width goes into the gaps", 3, 3400, 1000, 0, true,
       {{250, 100, 800, 800}, {1300, 100, 800, 800}, {2350, 100, 800, 800}}},
      {"tall row: squares centred in the height", 2, 1300, 2000, 0, true, {{100, 750, 500, 500}, {700, 750, 500, 500}}},
      {"row not squared", 2, 1300, 2000, 0, false, {{100, 100, 500, 1800}, {700, 100, 500, 1800}}},
      {"a half of spread rounds to even", 1, 1000, 999, 0, true, {{100, 100, 799, 799}}},
      {"one and a half rounds up to two", 1, 1000, 997, 0, true, {{102, 100, 797, 797}}},
      {"column, never squared", 3, 1000, 1000, 1, true, {{100, 100, 800, 200}, {100, 400, 800, 200}, {100, 700, 800, 200}}},
      {"no boxes", 0, 1000, 1000, 0, true, {}},
  };
  for (const auto& c : cases) {
    // Starts with six slots on purpose: the whole contents are compared, so the layout must resize
    // the array to exactly N boxes, down to none for N = 0.
    VbArray<BoxRect> boxes(0, 5);
    Layout_Picture_Word_Boxes(boxes, c.N, c.width, c.height, 100, c.direction, c.square);
    EXPECT_EQ(boxes.Items(), c.boxes) << c.what;
  }
}

TEST(PictureWordGrid, SplitCapsThePicturesByVariant) {
  // Pictures over the cap are not dropped but become text items: 27 pictured and 3 plain under
  // variant 4 give 25 and 5, and 17 and 2 under variant 5 give 16 and 3.
  const struct {
    int pictured, plain;
    std::int16_t subtype;
    int p, m;
  } cases[] = {{27, 3, 4, 25, 5}, {25, 0, 4, 25, 0}, {17, 2, 5, 16, 3}, {16, 8, 5, 16, 8}, {0, 4, 5, 0, 4}};
  for (const auto& c : cases) {
    Round_Of(c.pictured, c.plain);
    Muodosta_Sovellus45_sisältö(c.subtype);
    EXPECT_EQ(Picture_Word_Pictured_Count, c.p) << c.pictured << " v" << c.subtype;
    EXPECT_EQ(Picture_Word_Text_Count, c.m) << c.pictured << " v" << c.subtype;
    // A picture moved to the text side must also lose its picture number, or later code would
    // still treat the entry as pictured.
    for (int i = 0; i < Round_Size; ++i) EXPECT_EQ(Picture_Word_Round[i].Picture_Number != 0, i < c.p) << i;
  }
}

TEST(PictureWordGrid, PicturesAndTextColumn) {
  test_support::FixedTextMeasure measure;
  Round_Of(5, 2);
  // The split has to run before the layout, which places entries by the picture and text counts it
  // sets.
  Muodosta_Sovellus45_sisältö(5);
  Measuring_Label LB0;
  const Picture_Word_Board board{9000, 6000, 30};
  const Picture_Word_Grid grid = Layout_Picture_Word_Round(5, board, {}, LB0);

  EXPECT_EQ(grid.Shape, (Picture_Grid_Shape{3, 2}));
  // With text items present, the pictures get 6000 of the board's 9000 and the text column stands
  // in the rest.
  EXPECT_EQ(grid.Picture_Area_Width, 6000);
  ASSERT_EQ(grid.Entries.size(), 8u);
  // Rows of 3000 twips: squares narrower than high, centred in their row.
  EXPECT_EQ(grid.Entries[0].Picture, (BoxRect{100, 567, 1866, 1866}));
  // Entry 4 is the second picture of the second row. A square is (6000 - 400) / 3 = 1866 wide, so
  // its left is 100 + 1866 + 100; its top is the row's 3000 plus 100 plus half of the 934 left
  // over in height.
  EXPECT_EQ(grid.Entries[4].Picture, (BoxRect{2066, 3567, 1866, 1866}));
  for (int e = 0; e < 5; ++e) {
    const auto& look = grid.Entries[static_cast<std::size_t>(e)];
    EXPECT_TRUE(look.Picture_Shown);
    EXPECT_FALSE(look.Label_Shown);
    EXPECT_FALSE(look.Sets_Caption);  // the pictured label keeps its word until it is revealed
    EXPECT_EQ(look.Font_Name, QStringLiteral("Arial"));
    // The layout also writes the global positions, index 1 for left and 2 for top, and they must
    // agree with the boxes it returns.
    EXPECT_EQ(Picture_Positions(1, e), look.Picture.Left);
    EXPECT_EQ(Picture_Positions(2, e), look.Picture.Top);
    // Two lines inside the frame at the picture's bottom.
    EXPECT_EQ(look.Label.Left, look.Picture.Left + 30);
    EXPECT_EQ(look.Label.Width, look.Picture.Width - 60);
    EXPECT_EQ(look.Label.Top + look.Label.Height, look.Picture.Top + look.Picture.Height - 15);
  }
  for (int e = 5; e < 7; ++e) {
    const auto& look = grid.Entries[static_cast<std::size_t>(e)];
    EXPECT_FALSE(look.Picture_Shown);
    EXPECT_TRUE(look.Label_Shown && look.Text_Item);
    EXPECT_GE(look.Label.Left, 6000);
    // A text item has no picture to sit on, so its label fills the entry's whole box.
    EXPECT_EQ(look.Label, look.Picture);
    EXPECT_EQ(look.Alignment, 0);
    // Variant 5 adds a hint with the start of the word to be typed: entry 5, whose word is ord5,
    // reads " sana5 (or...)".
    EXPECT_EQ(look.Caption, QStringLiteral(" sana%1 (or...)").arg(e));
    EXPECT_EQ(look.Font_Size, grid.Text_Font_Size);
  }
  EXPECT_FALSE(grid.Entries[7].Label_Shown);  // the extra label
  // Every word here is equally long, so the expected ord5 shows that only text items compete and
  // that the first of equals wins.
  EXPECT_EQ(grid.Widest_Word, QStringLiteral("ord5 ordet"));
  // The fitted sizes are the largest at which the widest captions fit their boxes (measured in pixels).
  const auto width_at = [](const QString& text, float size) {
    Measuring_Label m;
    m.Border_Style = 1;
    m.Font_Bold = true;
    m.Font_Size = size;
    m.Set_Caption(text);
    return m.Width * 15;
  };
  // One box of each kind is enough, because all text items share one font size and all picture
  // strips another.
  const BoxRect text = grid.Entries[5].Label, strip = grid.Entries[0].Label;
  EXPECT_LT(width_at(QStringLiteral(" ord5 ordet "), grid.Text_Font_Size), text.Width);
  EXPECT_EQ(grid.Text_Font_Size, 29) << "30 is never reached";
  EXPECT_LT(width_at(grid.Widest_Picture_Caption + QStringLiteral(" -"), grid.Picture_Font_Size), strip.Width);
  EXPECT_GT(strip.Height, 2 * 15 * grid.Picture_Font_Size) << "room for two lines";
}

TEST(PictureWordGrid, RevealRoundWithoutTextUsesTheWholeWidth) {
  test_support::FixedTextMeasure measure;
  Round_Of(4, 0);
  Muodosta_Sovellus45_sisältö(4);
  Measuring_Label LB0;
  const Picture_Word_Grid grid = Layout_Picture_Word_Round(4, {9000, 6000, 30}, {}, LB0);
  // Without text items no column is reserved, so the pictures get the full 9000.
  EXPECT_EQ(grid.Picture_Area_Width, 9000);
  EXPECT_EQ(grid.Text_Column_Width, 0);
  // Squares of 2800 in rows 4350 wide per box: the saved width spread over the three gaps.
  EXPECT_EQ(grid.Entries[0].Picture, (BoxRect{1133, 100, 2800, 2800}));
  // Last of the 2 by 2 grid: the left is 1133 + 2800 + 1133, the top one row of 3000 below the
  // first.
  EXPECT_EQ(grid.Entries[3].Picture, (BoxRect{5066, 3100, 2800, 2800}));
  Round_Of(2, 3);
  Muodosta_Sovellus45_sisältö(4);
  const Picture_Word_Grid text = Layout_Picture_Word_Round(4, {9000, 6000, 30}, {}, LB0);
  // Text items start at entry 2, after the two pictures. Under variant 4 the caption carries no
  // hint, and the alignment differs from variant 5.
  for (int e = 2; e < 5; ++e) {
    EXPECT_EQ(text.Entries[static_cast<std::size_t>(e)].Alignment, 2);
    EXPECT_EQ(text.Entries[static_cast<std::size_t>(e)].Caption, QStringLiteral(" sana%1").arg(e));
  }
}

}  // namespace
