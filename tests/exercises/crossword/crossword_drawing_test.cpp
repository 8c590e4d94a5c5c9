/*
 * Paints a small board into an off-screen picture box and checks single pixels or whole cell
 * images. The fixture builds three crossing words and sets the shared geometry and cursor globals,
 * which the drawing functions read instead of taking them as arguments. Positions are in twips, 15
 * to a pixel, and colours are compared with blue in the high byte.
 */
#include "exercises/crossword/crossword_drawing.h"

#include "crossword_fixture.h"
#include "exercises/crossword/crossword_board.h"
#include "exercises/crossword/crossword_play.h"
#include "platform/colour.h"
#include "platform/picture_box.h"

#include <gtest/gtest.h>

using namespace crossword;
using namespace crossword_test;

namespace {

// Red goes into the low byte and blue into the third, so light yellow (red 255, green 255, blue
// 128) reads as 0x80FFFF.
std::uint32_t Bgr_At(platform::PictureBox& box, double xTwips, double yTwips) {
  const QColor c = box.hdc().pixelColor(static_cast<int>(xTwips / 15), static_cast<int>(yTwips / 15));
  return static_cast<std::uint32_t>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

class CrosswordDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    Load_Words({{"häst", "hevonen"}, {"sol", "aurinko"}, {"blå", "sininen"}});
    // HÄST runs along grid row 0 from column 0. SOL goes down column 2 from its S, and BLÅ crosses
    // SOL's L in row 2.
    Board_From({{1, 1, 1, 2}, {2, 3, 1, 1}, {3, 2, 3, 2}});
    Reset_Word_Solved();
    pohja.resize(400, 300);
    pohja.Set_FontName("Arial");
    pohja.Set_FontBold(true);
    pohja.Set_FontSize(20);
    pohja.Set_BackColor(Board_Colour);
    Cell_Size = 600;  // 40 pixels
    Board_Left = 0;
    Board_Top = 100;
    Cursor_Col = 0, Cursor_Row = 0, Cursor_Across = 1;
    Active_Word = 0;
  }
  // A point inside cell (c, r) away from its letter: its lower left corner.
  double X(int c) const { return c * Cell_Size + Board_Left + 60; }
  // Y(0) is 600 + 100 - 60 = 640 twips, pixel row 42, about four pixels above the lower edge of
  // the cell.
  double Y(int r) const { return r * Cell_Size + Board_Top + Cell_Size - 60; }

  platform::PictureBox pohja;
};

}  // namespace

TEST_F(CrosswordDrawing, FitTakesTheLargestFontThatFitsTheCell) {
  Fill_Grid();
  // A single solution letter in the far corner is enough to stretch the board's extent.
  Crossword_Grid(19, 9).Solution = "A";  // 20 columns, 10 rows
  Board_Top = 100;
  const Board_Fit fit = Fit_Board(5000, 4150, [](double size) { return size > 30 ? 241.0 : 232.0; });
  EXPECT_EQ(fit.Font_Size, 30);
  EXPECT_EQ(fit.Cell, 232);
  EXPECT_EQ(fit.Left, 80);
  // Nothing fits: the search stops at its floor.
  const Board_Fit tiny = Fit_Board(300, 400, [](double size) { return size * 20; });
  // 20 columns in 300 twips leave 15 each, while this measure asks for 20 even at size 1.
  EXPECT_EQ(tiny.Font_Size, Smallest_Board_Font);
}

TEST_F(CrosswordDrawing, BoardColoursOfTheFirstPaintingTheActiveWordAndTheCursor) {
  Draw_Initial_Board(pohja);
  EXPECT_EQ(Bgr_At(pohja, X(0), Y(0)), 0x80FFFFu);
  EXPECT_EQ(Bgr_At(pohja, X(0), Y(1)), Board_Colour);  // no cell below H
  // The shadow strip below H, where no cell lies.
  EXPECT_EQ(Bgr_At(pohja, X(0), Board_Top + Cell_Size + 22), 0xC00000u);

  QString clue;
  EXPECT_EQ(Paint_Active_Word(pohja, clue), 0);
  EXPECT_EQ(clue, " hevonen");
  Draw_Crossword_Cursor_Cell(pohja);
  // The cursor cell is also a cell of the active word, so it is drawn after the word to end up in
  // the cursor colour.
  EXPECT_EQ(Bgr_At(pohja, X(0), Y(0)), 0x8080FFu);
  EXPECT_EQ(Bgr_At(pohja, X(3), Y(0)), 0xC0FFC0u);
  EXPECT_EQ(Bgr_At(pohja, X(2), Y(1)), 0x80FFFFu);  // SOL is not active

  // Turning down at the S: HÄST goes back to normal, SOL lights up.
  Draw_Word_Cell(pohja);
  // The cell being left is redrawn before this move, because Draw_Word_Cell gets no position and
  // has to go by the cursor.
  Cursor_Col = 2, Cursor_Across = 0;
  EXPECT_EQ(Paint_Active_Word(pohja, clue), 1);
  EXPECT_EQ(Bgr_At(pohja, X(3), Y(0)), 0x80FFFFu);
  EXPECT_EQ(Bgr_At(pohja, X(2), Y(2)), 0xC0FFC0u);
  // The shadows stay.
  EXPECT_EQ(Bgr_At(pohja, X(0), Board_Top + Cell_Size + 22), 0xC00000u);

  // No word in the cursor direction: nothing active, no clue.
  Cursor_Col = 0, Cursor_Across = 0;
  EXPECT_EQ(Paint_Active_Word(pohja, clue), No_Active_Word);
  EXPECT_TRUE(clue.isEmpty());
  EXPECT_EQ(Bgr_At(pohja, X(2), Y(2)), 0x80FFFFu);
}

TEST_F(CrosswordDrawing, AnAccentedCapitalIsOnePointSmallerAndLower) {
  Crossword_Grid(1, 0).Shown = QString::fromUtf8("Ä");
  Draw_Cell(pohja, 1, 0, Cell_Fill_Colour, false);
  // Cell (1, 0) starts at 600 twips across and 100 down, which is pixel 40, 6, and is 40 pixels
  // wide and high.
  const QImage drawn = pohja.hdc().copy(40, 6, 40, 40);
  EXPECT_EQ(pohja.FontSize(), 20);  // given back

  // Builds the expected picture without the accent handling of Draw_Cell: it paints the empty
  // cell, then prints the letter itself, centred across the cell, at the given size and dy twips
  // below the cell's top.
  const auto reference = [&](double size, double dy) {
    platform::PictureBox ref;
    ref.resize(400, 300);
    ref.Set_FontName("Arial");
    ref.Set_FontBold(true);
    ref.Set_BackColor(Board_Colour);
    const QString letter = Crossword_Grid(1, 0).Shown;
    Crossword_Grid(1, 0).Shown.clear();
    Draw_Cell(ref, 1, 0, Cell_Fill_Colour, false);  // the box alone
    // The letter must be back before the copy below is taken, since that copy supplies the text to
    // print, and the next call needs it too.
    Crossword_Grid(1, 0).Shown = letter;
    Crossword_Cell blank = Crossword_Grid(1, 0);
    ref.Set_FontSize(size);
    ref.Set_ForeColor(static_cast<std::uint32_t>(Letter_Colour));
    ref.Set_CurrentX(std::floor((Cell_Size - ref.TextWidth(blank.Shown)) / 2 + Cell_Size));
    ref.Set_CurrentY(Board_Top + dy);
    ref.Print(blank.Shown);
    return ref.hdc().copy(40, 6, 40, 40);
  };
  EXPECT_EQ(drawn, reference(19, 30));
  // Shows that the size and offset really change the image, so the match above could not come from
  // two pictures without a letter.
  EXPECT_NE(drawn, reference(20, 0));
}
