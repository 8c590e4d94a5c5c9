// Drawing checked on bar pictures of flat, distinct colours, so that every
// sampled pixel tells which piece was copied there.
#include "bar_fixture.h"

#include <QPainter>

using namespace bar_test;

namespace {

// Pixels are compared for exact equality, so small differences between colours are enough.
// Right_End_Last marks one column of the right end, which makes it visible whether that column was
// cut off.
const QColor Up(200, 0, 0), Down(0, 200, 0), Tile(0, 0, 200), Left_End(200, 200, 0), Right_End(0, 200, 200),
    Right_End_Last(90, 90, 90), Icon_Red(250, 10, 10);
const QColor Info_Ground(30, 30, 30), Separator(60, 60, 60), Icon_Off(70, 0, 0), Icon_On(255, 255, 0),
    Field_Left(0, 70, 0), Field_Right(0, 0, 70), Field_Middle(10, 10, 40), Info_Left_End(100, 0, 100),
    Info_Right_End(0, 100, 100);
const QColor Caption_Ground(20, 40, 80), About_Up(1, 2, 3), About_Down(4, 5, 6), Min_Up(7, 8, 9), Min_Down(10, 11, 12),
    Close_Up(13, 14, 15), Close_Down(16, 17, 18);

// Takes the rectangle from the piece's own table entry, so the pictures follow if a piece is
// moved. The temporary painter is destroyed at the end of the statement, before the picture is
// used again.
void Fill(cMemoryPic& pic, const Bar_Piece& piece, const QColor& c) {
  QPainter(pic.hdc()).fillRect(QRect(piece.Source_X, piece.Source_Y, piece.Width, piece.Height), c);
}

}  // namespace

class BarDrawing : public BarFixture {
 protected:
  // The base SetUp loads the sample course's graphics, so it has to run before the flat pictures
  // replace them.
  void SetUp() override {
    BarFixture::SetUp();
    cMemoryPic& bar = Memory_Pic(Bar_Picture);
    bar.EraseToSize(278, 53);
    Fill(bar, Button_Up_Piece, Up);
    Fill(bar, Button_Down_Piece, Down);
    Fill(bar, Bar_Tile, Tile);
    Fill(bar, Bar_Left_End, Left_End);
    Fill(bar, Bar_Right_End, Right_End);
    // Must follow the fill of Bar_Right_End, since it repaints the last column of that piece, 277
    // in a picture 278 wide.
    QPainter(bar.hdc()).fillRect(QRect(277, 0, 1, 53), Right_End_Last);

    // Icon 3: opaque in a 5 x 5 square at (10, 10) of its cell, red there.
    cMemoryPic& icons = Memory_Pic(Icon_Strip);
    cMemoryPic& mask = Memory_Pic(Icon_Mask_Strip);
    icons.EraseToSize(17 * 41, 41);
    mask.EraseToSize(17 * 41, 41);
    // White around the icon differs from both button faces, so copying without the mask would show
    // up next to the red square.
    icons.hdc()->fill(Qt::white);
    mask.hdc()->fill(Qt::black);
    // Cell 3 starts at 2 * 41 = 82, which puts the square in columns 92 to 96. The mask is white
    // over the same square and black where the face has to stay.
    QPainter(icons.hdc()).fillRect(QRect(2 * 41 + 10, 10, 5, 5), Icon_Red);
    QPainter(mask.hdc()).fillRect(QRect(2 * 41 + 10, 10, 5, 5), Qt::white);

    cMemoryPic& info = Memory_Pic(Infobar_Picture);
    info.EraseToSize(170, 41);
    // The ground goes in first because it covers the whole picture and would wipe out the pieces.
    info.hdc()->fill(Info_Ground);
    Fill(info, Infobar_Separator, Separator);
    Fill(info, Info_Icon_Off, Icon_Off);
    Fill(info, Info_Icon_On, Icon_On);
    Fill(info, Info_Field_Left, Field_Left);
    Fill(info, Info_Field_Right, Field_Right);
    Fill(info, Info_Field_Middle, Field_Middle);
    Fill(info, Infobar_Left_End, Info_Left_End);
    Fill(info, Infobar_Right_End, Info_Right_End);

    cMemoryPic& caption = Memory_Pic(Caption_Bar_Picture);
    caption.EraseToSize(121, 40);
    Fill(caption, Caption_Background_Piece, Caption_Ground);
    Fill(caption, About_Up_Piece, About_Up);
    Fill(caption, About_Down_Piece, About_Down);
    Fill(caption, Minimise_Up_Piece, Min_Up);
    Fill(caption, Minimise_Down_Piece, Min_Down);
    Fill(caption, Close_Up_Piece, Close_Up);
    Fill(caption, Close_Down_Piece, Close_Down);
    Memory_Pic(Language_Picture).EraseToSize(30, 20);
  }
  // Reads the button bar of the screen made by Screen(), which a test must call first because the
  // pointer is empty until then.
  QColor At(int x, int y) { return Palkki().pixelColor(x, y); }
};

TEST_F(BarDrawing, ButtonStripEndsTilesAndStates) {
  Screen(800);
  // State is -1 for disabled, 0 for up and 1 for down. It is set before drawing because the
  // drawing picks the face from it.
  Bar_Buttons[4].State = -1;
  Bar_Buttons[5].State = 1;
  Draw_Button_Bar(*screen);
  EXPECT_EQ(At(0, 60), Left_End);
  EXPECT_EQ(At(14, 60), Left_End);
  // The right end starts at W - 14, and its last column falls outside the bar.
  EXPECT_EQ(At(786, 60), Right_End);
  EXPECT_EQ(At(799, 60), Right_End);
  EXPECT_NE(At(785, 60), Right_End);
  // Up, down and disabled buttons; the disabled one keeps its place.
  EXPECT_EQ(At(Bar_Buttons[1].Left, 42), Up);
  EXPECT_EQ(At(Bar_Buttons[5].Left + 1, 42), Down);
  EXPECT_EQ(At(Bar_Buttons[4].Left + 1, 42), Tile);
  // The two left edges are 57 apart although button 4 is not drawn. Closing up the row would move
  // button 5 to the left.
  EXPECT_EQ(Bar_Buttons[4].Left, 207);
  EXPECT_EQ(Bar_Buttons[5].Left, 264);
  // The gap after button 8 shows the tile.
  EXPECT_EQ(At(Bar_Buttons[8].Right + 5, 60), Tile);
}

TEST_F(BarDrawing, IconIsMaskedOverTheFaceAndMovesWhenPressed) {
  Screen(800);
  // Buttons 3 and 4 both show icon 3; button 4 up, and pressed.
  for (const std::int16_t state : {0, 1}) {
    SCOPED_TRACE(state);
    Bar_Buttons[4].State = state;
    Draw_Button_Bar(*screen);
    // The icon cell sits 7 right and 3 down from the button's corner, or 9 and 5 when pressed.
    // With Left 207 the red square starts at x = 207 + 7 + 10 = 224 when up and at 226 when down.
    const int x = Bar_Buttons[4].Left + (state ? 9 : 7) + 10;
    const int y = 41 + (state ? 5 : 3) + 10;
    const QColor face = state ? Down : Up;
    EXPECT_EQ(At(x, y), Icon_Red);
    // This is the last red pixel of the square. The three points after it lie just outside, so a
    // shift by one pixel fails the test.
    EXPECT_EQ(At(x + 4, y + 4), Icon_Red);
    EXPECT_EQ(At(x - 1, y), face);
    EXPECT_EQ(At(x + 5, y + 4), face);
    EXPECT_EQ(At(x, y - 1), face);
  }
}

TEST_F(BarDrawing, InfobarStripRecordsItsObjectsAndEndsAtTheRightEdge) {
  Screen(800);
  Draw_Button_Bar(*screen);
  // The sum checked further down, 103 + f + 15 = 800, makes f 682 on this screen. The result
  // display then runs from 747 to 785 and the right end fills the remaining 15 columns.
  const int f = Info_Field_Width;
  EXPECT_EQ(At(0, 5), Info_Left_End);
  EXPECT_EQ(At(15, 5), Separator);
  EXPECT_EQ(At(18, 5), Icon_Off);
  EXPECT_EQ(At(34, 5), Separator);
  EXPECT_EQ(At(37, 5), Field_Left);
  EXPECT_EQ(At(48, 5), Field_Middle);
  EXPECT_EQ(At(47 + f, 5), Field_Middle);
  EXPECT_EQ(At(48 + f, 5), Field_Right);
  EXPECT_EQ(At(65 + f, 5), Field_Left);
  EXPECT_EQ(At(92 + f, 5), Field_Right);
  EXPECT_EQ(At(799, 5), Info_Right_End);
  EXPECT_EQ(Info_Objects[1].Left, 18);
  EXPECT_EQ(Info_Objects[1].Right, 34);
  EXPECT_EQ(Info_Objects[2].Left, 37);
  EXPECT_EQ(Info_Objects[2].Right, 59 + f);
  EXPECT_EQ(Info_Objects[4].Left, 65 + f);
  EXPECT_EQ(Info_Objects[4].Right, 103 + f);
  EXPECT_EQ(103 + f + 15, 800);
  // The status row sits inside the right end of the info field.
  EXPECT_EQ(Info_Objects[3].Right, 48 + f);
  // The row is 48 wide and ends where the right rim begins: 682 to 730 with f = 682.
  EXPECT_EQ(Info_Objects[3].Left, 48 + f - 48);

  // A hidden result display is a stretched separator.
  Info_Objects[4].State = -1;
  Draw_Button_Bar(*screen);
  for (int x = 65 + f; x < 103 + f; x += 9) EXPECT_EQ(At(x, 5), Separator) << x;
}

TEST_F(BarDrawing, GaugeLinesFillEverySecondRowInsideAnExercise) {
  Screen(800);
  Display_Settings.Menu_Settings.Show_Status_Row = 1;
  // The middle of the result display starts after its 11 columns of left rim: 65 + f + 11, or 758
  // with f = 682.
  const int m = 76 + Info_Field_Width;
  const QColor green(0, 255, 0);
  struct Row { float value, total; int level; int lines; };
  Inside_Exercise = true;
  // The levels match 15 * value / total with halves going to the even number: 7.5 gives 8 and -4.5
  // gives -4. A tiny positive value still gives level 1. A positive level gives level / 2 + 1
  // lines, so 15 gives 8 and 8 gives 5, while zero and negative levels give none.
  for (const Row& r : {Row{10, 10, 15, 8}, Row{5, 10, 8, 5}, Row{0.01f, 10, 1, 1}, Row{0, 10, 0, 0}, Row{-3, 10, -4, 0}}) {
    SCOPED_TRACE(r.value);
    Draw_Progress(*screen, r.value, r.total);
    EXPECT_EQ(Result_Gauge_Level, r.level);
    int lines = 0;
    for (int y = 0; y < 41; ++y)
      if (At(m + 5, y) == green) {
        ++lines;
        // Also works below row 34, where the remainder of an odd difference is -1 and so still not
        // 0.
        EXPECT_EQ((34 - y) % 2, 0) << y;
        EXPECT_EQ(At(m - 1, y), green);   // over the left rim's last column
        EXPECT_EQ(At(m + 15, y), green);
        EXPECT_EQ(At(m + 16, y), Field_Right);  // the right rim is painted after the lines
      }
    EXPECT_EQ(lines, r.lines);
  }
  // A total of 0 changes nothing.
  Draw_Progress(*screen, 10, 10);
  // The call before it raises the level to 15, because the loop ended at -4 and an unchanged level
  // has to be recognisable.
  Draw_Progress(*screen, 3, 0);
  EXPECT_EQ(Result_Gauge_Level, 15);
  // Outside an exercise, or with the display hidden, no lines.
  Inside_Exercise = false;
  // The level is still 15 here, so the missing lines come from the flag and not from an empty
  // gauge.
  Draw_Button_Bar(*screen);
  EXPECT_EQ(At(m + 5, 34), Field_Middle);
  Inside_Exercise = true;
  Info_Objects[4].State = -1;
  Draw_Button_Bar(*screen);
  EXPECT_EQ(At(m + 5, 34), Separator);
}

TEST_F(BarDrawing, CaptionObjectsFromTheRightEdge) {
  Screen(800);
  Caption_Objects[1].State = -1;
  Caption_Objects[3].State = 1;
  Draw_Caption_Bar(*screen);
  const QImage& c = Caption();
  // Objects are 20 wide with one column between them, counted from two columns inside the right
  // edge. Right is exclusive: close covers 778 to 797, and 798 is background again.
  EXPECT_EQ(Caption_Objects[3].Left, 800 - 22);
  EXPECT_EQ(Caption_Objects[3].Right, 800 - 2);
  EXPECT_EQ(Caption_Objects[2].Left, 800 - 43);
  EXPECT_EQ(Caption_Objects[2].Right, 800 - 23);
  EXPECT_EQ(Caption_Objects[1].Left, 800 - 64);
  EXPECT_EQ(Caption_Objects[1].Right, 800 - 44);
  EXPECT_EQ(c.pixelColor(799, 20), Caption_Ground);
  EXPECT_EQ(c.pixelColor(797, 20), Close_Down);
  EXPECT_EQ(c.pixelColor(798, 20), Caption_Ground);
  // One background column over the first column of close and of minimise.
  EXPECT_EQ(c.pixelColor(778, 20), Caption_Ground);
  EXPECT_EQ(c.pixelColor(779, 20), Close_Down);
  EXPECT_EQ(c.pixelColor(757, 20), Caption_Ground);
  EXPECT_EQ(c.pixelColor(758, 20), Min_Up);
  // The disabled about object leaves the background.
  EXPECT_EQ(c.pixelColor(745, 20), Caption_Ground);
  // The language picture at (0, 6), black in this fixture, and the title right of it.
  EXPECT_EQ(c.pixelColor(0, 6), QColor(Qt::black));
  EXPECT_EQ(c.pixelColor(0, 5), Caption_Ground);
  bool title = false;
  // Looks for a single pure white pixel, since the letter shapes depend on the font. The search
  // starts right of the picture, which is 30 wide.
  for (int x = 36; x < 300 && !title; ++x)
    for (int y = 12; y < 30 && !title; ++y) title = c.pixelColor(x, y) == QColor(Qt::white);
  EXPECT_TRUE(title);
}

TEST_F(BarDrawing, EmptyBarShowsOnlyBackgroundEndsAndInfobar) {
  Screen(800);
  Bar_State.Päävalikko();  // button 3 has no setter; the presets disable it
  Bar_State.Tyhjä();
  Bar_State.Redraw(*screen);
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(At(Bar_Buttons[i].Left + 20, 45), Tile) << i;
  EXPECT_EQ(At(5, 60), Left_End);
  EXPECT_EQ(At(20, 5), Icon_Off);
}

TEST_F(BarDrawing, StatusRowTextAndCaret) {
  Screen(800);
  // Paints the field under the row and records where Info_Objects[3] lies, which is read below.
  Draw_Button_Bar(*screen);
  Status_Text = QStringLiteral("OK");
  Status_Caret_Visible = -1;
  Status_Caret_Position = 0;
  Draw_Status_Row(*screen);
  const int left = Info_Objects[3].Left;
  const int textWidth = Bar_Text_Width(*screen->picPalkki(), Status_Text);
  // The text is centred in the 48 wide row, and a caret at position 0 stands at its left edge.
  // With left 682 and a text 20 wide that is 682 + 24 - 10 = 696.
  const int caretX = left + 24 - textWidth / 2;
  const QColor white(Qt::white);
  // The caret stops one row short at both ends: for a text 12 high, rows 20 and 31 keep the field
  // colour.
  EXPECT_EQ(At(caretX, 21), white);
  EXPECT_EQ(At(caretX, 20), Field_Middle);
  EXPECT_EQ(At(caretX, 20 + Bar_Text_Height(*screen->picPalkki(), Status_Text) - 1), Field_Middle);
  Status_Caret_Visible = 0;
  // Drawing the row again has to wipe out the caret left by the previous draw.
  Draw_Status_Row(*screen);
  EXPECT_EQ(At(caretX, 21), Field_Middle);
}
