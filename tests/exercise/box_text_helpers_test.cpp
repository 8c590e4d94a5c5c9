// The box layout, the font steps, the wrapped text and the picture tint that
// the word games and the dialogue share.
#include "exercise/box_layout.h"
#include "exercise/picture_tint.h"
#include "exercise/text_fitting.h"
#include "platform/label.h"
#include "platform/picture_box.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

TEST(BoxLayout, StacksEqualBoxesWithMargins) {
  platform::VbArray<BoxRect> boxes;
  Layout_Boxes(boxes, 5, 6000, 5000, 50, 1);
  ASSERT_EQ(boxes.Count(), 5);
  const int tops[] = {50, 1040, 2030, 3020, 4010};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(boxes[i], (BoxRect{50, tops[i], 5900, 940})) << i;

  Layout_Boxes(boxes, 1, 3000, 800, 40, 1);
  ASSERT_EQ(boxes.Count(), 1);
  EXPECT_EQ(boxes[0], (BoxRect{40, 40, 2920, 720}));

  // 1001 - 40 does not divide by 3: the odd twip stays free below the last box.
  Layout_Boxes(boxes, 3, 500, 1001, 10, 1);
  EXPECT_EQ(boxes[2].Top + boxes[2].Height, 1001 - 10 - 1);

  Layout_Boxes(boxes, 0, 500, 500, 10, 1);
  EXPECT_EQ(boxes.Count(), 0);
}

TEST(FontSteps, SmallerBySizeBand) {
  const std::pair<int, int> steps[] = {{60, 56}, {31, 27}, {30, 28}, {21, 19}, {20, 19}, {9, 8}};
  for (const auto& [from, to] : steps) EXPECT_EQ(Font_Step_Down(static_cast<std::int16_t>(from)), to) << from;
}

struct Fit_Labels {
  test_support::FixedTextMeasure measure;  // width 0.5 x size a letter, line 1.25 x size
  platform::Label apu, label;
  Fit_Labels(int widthPixels, int heightPixels) {
    apu.Move_Twips(0, 0, 480, 435);  // the measuring label as designed
    label.Move_Twips(0, 0, widthPixels * 15, heightPixels * 15);
  }
  float Fit(const QString& text, float start) { return Fit_Label_Font(apu, label, text, 8, start); }
};

TEST(LabelFont, FitsByTheWidestWordThenByTheLines) {
  {
    Fit_Labels t(100, 100);
    EXPECT_EQ(t.Fit(QStringLiteral("   "), 33), 33);  // no text: the start size
    // One word of ten letters decides alone: 40, 36, ... 22 are too wide, 20 is 100 pixels.
    EXPECT_EQ(t.Fit(QStringLiteral("abcdefghij"), 40), 20);
    EXPECT_EQ(t.label.FontSize(), platform::Label().FontSize());  // the label itself is not changed
  }
  {
    // Three short words wrap on three lines in the measuring label: 20 gives 75
    // pixels, 19 72, 18 69, 17 63, 16 60 (not lower than 60), 15 57.
    Fit_Labels t(100, 60);
    EXPECT_EQ(t.Fit(QStringLiteral("ab ab ab"), 20), 15);
  }
  {
    Fit_Labels t(20, 10);  // nothing fits: the minimum
    EXPECT_EQ(t.Fit(QStringLiteral("sjukhusbyggnaden och mer"), 30), 8);
  }
}

// The columns of the box's image that hold anything but the back colour.
std::vector<int> Ink_Columns(const QImage& image) {
  std::vector<int> columns;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) {
        columns.push_back(x);
        break;
      }
  return columns;
}

struct Text_Box {
  platform::PictureBox box;
  Text_Box(int width = 300, int height = 100) {
    box.resize(width, height);
    box.Set_BackColor(0xFFFFFF);
    box.Set_FontName(QStringLiteral("Arial"));
  }
};

TEST(WrappedText, ShrinksToTheWidestWordAndStopsAtTheMinimum) {
  // Fits: drawn at the start size, nothing outside the box's given area.
  {
    Text_Box t;
    Draw_Wrapped_Text(t.box, 150, 150, 3000, 1200, QStringLiteral("Hej på dig"), 8, 12);
    EXPECT_DOUBLE_EQ(t.box.FontSize(), 12);
    const auto ink = Ink_Columns(t.box.Image());
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.front(), 10);
  }
  // One long word decides the size: it shrinks until the word fits w.
  {
    Text_Box t;
    const QString word = QStringLiteral("Sjukhusbyggnaden");
    Draw_Wrapped_Text(t.box, 0, 0, 1500, 1500, word, 4, 40);
    EXPECT_LT(t.box.FontSize(), 40);
    EXPECT_LE(t.box.TextWidth(word), 1500);
    t.box.Set_FontSize(t.box.FontSize() + 1);
    EXPECT_GT(t.box.TextWidth(word), 1500);
  }
  // Too many lines even at the minimum: drawn at the minimum all the same.
  {
    Text_Box t(100, 20);
    Draw_Wrapped_Text(t.box, 0, 0, 1500, 300, QStringLiteral("en två tre fyra fem sex sju åtta nio tio"), 10, 24);
    EXPECT_DOUBLE_EQ(t.box.FontSize(), 10);
    EXPECT_FALSE(Ink_Columns(t.box.Image()).empty());
  }
}

TEST(WrappedText, TwoSpacesMoveThePenByOneMore) {
  Text_Box one, two;
  Draw_Wrapped_Text(one.box, 0, 0, 4000, 1500, QStringLiteral("I I"), 8, 20);
  Draw_Wrapped_Text(two.box, 0, 0, 4000, 1500, QStringLiteral("I  I"), 8, 20);
  const double space = two.box.TextWidth(QStringLiteral(" ")) / 15;
  const auto a = Ink_Columns(one.box.Image()), b = Ink_Columns(two.box.Image());
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(b.empty());
  EXPECT_NEAR(b.back() - a.back(), space, 1.0);
}

TEST(PictureTint, LightensDarkensOrLeavesThePicture) {
  struct Case {
    std::int16_t mode, amount;
    QRgb expected;
    bool message;
  };
  const QRgb start = qRgb(100, 150, 200);
  const Case cases[] = {
      {0, 0, start, false},
      {0, 60, qRgb(160, 210, 255), false},
      {1, 120, qRgb(0, 30, 80), false},
      {0, 255, qRgb(255, 255, 255), false},
      {1, 255, qRgb(0, 0, 0), false},
      {2, 100, start, false},
      {0, 256, start, true},
      {1, -1, start, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " amount " << c.amount);
    test_support::ScriptedDialogs dialogs;
    if (c.message) dialogs.Answer(platform::MsgResult::Ok);
    platform::PictureBox box;
    box.resize(6, 4);
    box.hdc().fill(start);
    Tint_Picture(box, c.mode, c.amount);
    EXPECT_EQ(box.Image().pixel(0, 0), c.expected);
    EXPECT_EQ(box.Image().pixel(5, 3), c.expected);
    EXPECT_EQ(dialogs.Shown_Boxes().size(), c.message ? 1u : 0u);
    if (c.message) {
      EXPECT_EQ(dialogs.Shown_Boxes()[0].text, QStringLiteral("Parametrin 'sävytyssuhde' arvo täytyy olla välillä 0-255"));
    }
  }
}

}  // namespace
