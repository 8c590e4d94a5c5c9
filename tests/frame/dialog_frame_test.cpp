#include "bar_fixture.h"

#include "content/memory_pic.h"
#include "frame/dialog_frame.h"

#include <QDialog>

using namespace bar_test;

namespace {

class DialogFrameTest : public BarFixture {
 protected:
  // A secondary window of that name with the button boxes it names.
  QDialog& Window(const char* name, std::initializer_list<const char*> boxes, int w = 480, int h = 320) {
    dialog = std::make_unique<QDialog>();
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->resize(w, h);
    int left = 15;
    for (const char* box : boxes) {
      auto* b = new platform::PictureBox(dialog.get());
      b->setObjectName(QString::fromLatin1(box));
      b->setGeometry(left, 0, 49, 43);
      left += 57;
    }
    auto* background = new platform::PictureBox(dialog.get());
    background->setObjectName(QStringLiteral("IM_TAUSTA"));
    background->setGeometry(0, 0, w, 10);
    return *dialog;
  }
  QRgb Piece_Pixel(const Bar_Piece& piece, int x, int y) const {
    return Memory_Pic(Bar_Picture).hdc()->pixel(piece.Source_X + x, piece.Source_Y + y);
  }
  // A button face stands at x: its lowest rows lie below the icon.
  bool Face_At(const QImage& s, int x, int y0) const {
    return s.pixel(x + 6, y0 + 46) == Piece_Pixel(Button_Up_Piece, 6, 46) &&
           s.pixel(x + 50, y0 + 46) == Piece_Pixel(Button_Up_Piece, 50, 46);
  }
  std::unique_ptr<QDialog> dialog;
};

TEST_F(DialogFrameTest, StripOfTheHelpViewHasOnlyItsCloseButton) {
  QDialog& d = Window("frmApu", {"IM_poistu"});
  Draw_Dialog_Frame(0, 2, 2, 0, d, 2);
  const QImage& s = Dialog_Surface(d);
  const int y0 = 320 - 53;
  ASSERT_NE(Piece_Pixel(Button_Up_Piece, 6, 46), Piece_Pixel(Bar_Tile, 63, 46)) << "the look tells them apart";
  EXPECT_TRUE(Face_At(s, 15, y0));
  EXPECT_FALSE(Face_At(s, 72, y0));
  EXPECT_FALSE(Face_At(s, 480 - 61, y0));
  // The right end lies wholly inside the window.
  EXPECT_EQ(s.pixel(479, y0 + 20), Piece_Pixel(Bar_Right_End, Bar_Right_End.Width - 1, 20));
  EXPECT_EQ(s.pixel(0, y0 - 2), qRgb(0, 0, 0));
  EXPECT_EQ(s.pixel(479, y0 - 1), qRgb(255, 255, 255));
  EXPECT_EQ(s.pixel(240, y0), qRgb(255, 255, 255));

  // The close box sits on the strip and shows what lies under it; the background ends above the strip.
  auto* close = d.findChild<platform::PictureBox*>(QStringLiteral("IM_poistu"));
  EXPECT_EQ(close->y(), y0);
  EXPECT_EQ(close->hdc().pixel(10, 30), s.pixel(close->x() + 10, close->y() + 30));
  EXPECT_EQ(d.findChild<QWidget*>(QStringLiteral("IM_TAUSTA"))->height(), y0);

  // Pressed, the box shows the down look at once.
  const QRgb up = close->hdc().pixel(6, 41);
  Draw_Dialog_Frame(1, 2, 2, 0, d, 2);
  EXPECT_NE(close->hdc().pixel(6, 41), up);
}

TEST_F(DialogFrameTest, ALeftOutButtonTakesNoRoom) {
  QDialog& d = Window("frmRaportti", {"IM_poistu", "Im_Tulosta"});
  const int y0 = 320 - 53;
  Draw_Dialog_Frame(0, 0, 2, 0, d, 2);
  EXPECT_TRUE(Face_At(Dialog_Surface(d), 72, y0)) << "listen moves into the print button's place";
  EXPECT_FALSE(Face_At(Dialog_Surface(d), 129, y0));
  Draw_Dialog_Frame(0, 0, 2, 0, d, 0);
  EXPECT_TRUE(Face_At(Dialog_Surface(d), 72, y0));
  EXPECT_TRUE(Face_At(Dialog_Surface(d), 129, y0));
  auto* print = d.findChild<platform::PictureBox*>(QStringLiteral("Im_Tulosta"));
  EXPECT_EQ(print->y(), y0);
}

TEST_F(DialogFrameTest, WithTheFieldTheBackButtonStandsAtTheRightEnd) {
  const int W = 520, H = 360, y0 = H - 53;
  for (std::int16_t listen : {2, 0}) {
    QDialog& d = Window("frmSanakirja", {"IM_poistu", "IM_SOITA", "IM_PALAA"}, W, H);
    Draw_Dialog_Frame(0, listen, 0, -1, d, 2);
    const QImage& s = Dialog_Surface(d);
    EXPECT_TRUE(Face_At(s, W - 61, y0)) << listen;
    const int X1 = 15 + 57 * (listen == 0 ? 2 : 1) + 5, Y1 = y0 + 11, X2 = W - 66;
    EXPECT_EQ(s.pixel(X1 - 2, Y1 - 2), qRgb(50, 50, 50)) << listen;
    EXPECT_EQ(s.pixel(X1 - 1, Y1 - 1), qRgb(100, 100, 100)) << listen;
    EXPECT_EQ(s.pixel(X1, Y1), qRgb(150, 150, 150)) << listen;
    // Each line leaves out its end point, where the crossing line of the other colour shows.
    EXPECT_EQ(s.pixel(X2 + 2, Y1 - 2), qRgb(255, 255, 255)) << listen;
    EXPECT_EQ(s.pixel(X2 + 1, Y1 - 1), qRgb(240, 240, 240)) << listen;
    EXPECT_EQ(s.pixel(X1 + 5, Y1 + 5), qRgb(150, 150, 150)) << listen;
  }
  // A window of its kind without its boxes is the caller's error.
  QDialog& bare = Window("frmSanakirja", {"IM_poistu"});
  EXPECT_THROW(Draw_Dialog_Frame(0, 2, 2, -1, bare, 2), platform::VbError);
}

// The layout that places the boxes is the one the strip is painted by.
TEST_F(DialogFrameTest, TheLayoutGivesTheFacesWhereTheyArePainted) {
  struct Case {
    std::int16_t exit, listen, back, field, print;
    std::vector<int> lefts;  // the faces expected, in the order exit, print, listen, back
  };
  const int W = 520, H = 360, y0 = H - 53;
  const std::vector<Case> cases{
      {0, 2, 2, 0, 2, {15}},
      {0, 2, 2, 0, 0, {15, 72}},
      {2, 0, 2, 0, 0, {15, 72}},            // no close button: print takes its place
      {0, 0, 0, -1, 2, {15, 72, W - 61}},  // the field puts back at the right end
      {0, 2, 0, 0, 2, {15, 72}},            // without the field back follows the others
  };
  for (const Case& c : cases) {
    QDialog& d = Window("frmSanakirja", {"IM_poistu", "IM_SOITA", "IM_PALAA"}, W, H);
    Draw_Dialog_Frame(c.exit, c.listen, c.back, c.field, d, c.print);
    const Dialog_Frame_Layout layout = Dialog_Frame_Buttons(d.size(), c.exit, c.listen, c.back, c.field, c.print);
    EXPECT_EQ(layout.Strip_Top, y0);
    std::vector<int> lefts;
    for (const QRect& face : {layout.Exit, layout.Print, layout.Listen, layout.Back}) {
      if (face.isEmpty()) continue;
      lefts.push_back(face.x());
      EXPECT_EQ(face.size(), QSize(57, 53));
      EXPECT_TRUE(Face_At(Dialog_Surface(d), face.x(), y0)) << face.x();
    }
    EXPECT_EQ(lefts, c.lefts);
    EXPECT_EQ(layout.Field.isNull(), c.field != -1);
  }
}

TEST_F(DialogFrameTest, TheBackIconIsTheMirroredPlayIcon) {
  QDialog& plain = Window("frmApu", {"IM_poistu"}, 400, 300);
  const int y0 = 300 - 53;
  // Only the back button: it is the first painted, at x = 15.
  Draw_Dialog_Frame(2, 2, 0, 0, plain, 2);
  const QImage& s = Dialog_Surface(plain);
  const int sx = 5 * Icon_Cell.Width;
  const QImage icon = Memory_Pic(Icon_Strip).hdc()->copy(sx, Icon_Cell.Source_Y, Icon_Cell.Width, Icon_Cell.Height);
  const QImage mask = Memory_Pic(Icon_Mask_Strip).hdc()->copy(sx, Icon_Cell.Source_Y, Icon_Cell.Width, Icon_Cell.Height);
  // Where the mask is white the icon shows, column c of the cell at column 40 - c of the button's icon.
  int compared = 0;
  for (int c = 0; c < 41; ++c)
    for (int r = 0; r < 41; ++r)
      if ((mask.pixel(c, r) & 0xFFFFFF) == 0xFFFFFF && (icon.pixel(c, r) & 0xFFFFFF) != 0xFFFFFF) {
        ++compared;
        EXPECT_EQ(s.pixel(15 + 7 + 40 - c, y0 + 3 + r) & 0xFFFFFF, icon.pixel(c, r) & 0xFFFFFF) << c << "," << r;
        if (compared > 40) break;
      }
  EXPECT_GT(compared, 0);
}

}  // namespace
