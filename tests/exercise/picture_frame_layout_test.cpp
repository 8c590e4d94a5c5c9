// The frame of pictures round an area and the free rectangle it leaves.
#include "exercise/picture_frame_layout.h"

#include "support/fakes.h"

#include <gtest/gtest.h>

namespace {

using R = Picture_Rect;

struct Laid_Out {
  platform::VbArray<R> rects;
  R free;
  bool ok = false;
};

Laid_Out Lay_Out(int n, int width, int height) {
  Laid_Out l;
  l.ok = SkaalaaKuvat(l.rects, l.free, static_cast<std::int16_t>(n), width, height);
  return l;
}

// An area of 800 x 600: margin 20, largest side 150.
TEST(PictureFrame, OnePictureInTheMiddleOfTheTop) {
  const Laid_Out l = Lay_Out(1, 800, 600);
  ASSERT_TRUE(l.ok);
  EXPECT_EQ(l.rects.UBound(), 1);
  // s = 800 / 1 / 1.4 = 571 limited to 150; gt = (800 - 150) / 2 = 325.
  EXPECT_EQ(l.rects[0], (R{325, 20, 150, 150}));
  EXPECT_EQ(l.rects[1], (R{800, 600 - 150 - 20, 150, 150}));  // the bottom row has no picture: its gap is the width
  EXPECT_EQ(l.free, (R{325, 190, 150, 600 - 2 * 150 - 4 * 20}));
}

TEST(PictureFrame, TwelvePicturesInTwoRows) {
  const Laid_Out l = Lay_Out(12, 800, 600);
  ASSERT_TRUE(l.ok);
  // s = 800 / 6 / 1.4 = 95.24 -> 95; gaps (800 - 570) / 7 = 32.86 -> 33.
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(l.rects[2 * k], (R{33 + k * 128, 20, 95, 95})) << k;
    EXPECT_EQ(l.rects[2 * k + 1], (R{33 + k * 128, 485, 95, 95})) << k;
  }
  EXPECT_EQ(l.rects[12], (R{33 + 6 * 128, 20, 95, 95}));  // the next top place
  EXPECT_EQ(l.free, (R{33, 135, 33 + 5 * 128 + 95 - 33, 485 - 20 - 135}));
}

TEST(PictureFrame, ThirteenPicturesPutOneOnEachSide) {
  const Laid_Out l = Lay_Out(13, 800, 600);
  ASSERT_TRUE(l.ok);
  // Six on top, five at the bottom; s = 95, gt 33, gb (800 - 475) / 6 = 54.17 -> 54,
  // gs = (600 - 190 - 40 - 95) / 2 = 137.5 -> 138 (to even).
  EXPECT_EQ(l.rects[9], (R{54 + 4 * 149, 485, 95, 95}));
  EXPECT_EQ(l.rects[10], (R{33 + 5 * 128, 20, 95, 95}));
  EXPECT_EQ(l.rects[11], (R{33, 20 + 95 + 138, 95, 95}));
  EXPECT_EQ(l.rects[12], (R{800 - 33 - 95, 20 + 95 + 138, 95, 95}));
  EXPECT_EQ(l.rects[13], R{});
  // From the second top place to the right edge of entry tb - 3 = 8 (the fifth top place).
  EXPECT_EQ(l.free, (R{33 + 128, 135, 33 + 4 * 128 + 95 - (33 + 128), 485 - 20 - 135}));
}

TEST(PictureFrame, TwentyFiveAndTwentySixFillFourSideRows) {
  for (const int n : {25, 26}) {
    const Laid_Out l = Lay_Out(n, 900, 700);
    ASSERT_TRUE(l.ok);
    // m = 22.5 -> 22, s = 900 / 9 / 1.4 = 71.43 -> 71, gt = (900 - 639) / 10 = 26.1 -> 26,
    // gs = (700 - 142 - 44 - 284) / 5 = 46.
    const int tb = n == 25 ? 17 : 18;
    for (int row = 0; row < 4; ++row) {
      const int top = 22 + 71 + 46 + row * (71 + 46);
      EXPECT_EQ(l.rects[tb + 2 * row], (R{26, top, 71, 71})) << n << " " << row;
      if (tb + 2 * row + 1 < n) {
        EXPECT_EQ(l.rects[tb + 2 * row + 1], (R{900 - 26 - 71, top, 71, 71})) << n << " " << row;
      }
    }
    EXPECT_EQ(l.rects[n], R{});
    const R& last = l.rects[n - 1];
    EXPECT_EQ(l.free.Left, 26 + 97);
    EXPECT_EQ(l.free.Top, 22 + 71 + 46);
    EXPECT_EQ(l.free.Height, last.Top + last.Height - l.free.Top);
    // The left of entry tb - 3 plus the width of entry tb - 2, one unit narrower.
    EXPECT_EQ(l.free.Width, l.rects[tb - 3].Left + 71 - 1 - (26 + 97));
  }
}

TEST(PictureFrame, ATallNarrowAreaLimitsTheSideToAQuarterOfTheHeight) {
  const Laid_Out l = Lay_Out(2, 1000, 200);
  ASSERT_TRUE(l.ok);
  EXPECT_EQ(l.rects[0].Width, 50);
  EXPECT_EQ(l.rects[1], (R{475, 200 - 50 - 25, 50, 50}));
}

TEST(PictureFrame, CountsOutsideOneToTwentySixAreRefused) {
  for (const int n : {0, 27}) {
    test_support::ScriptedDialogs dialogs;
    dialogs.Answer(platform::MsgResult::Ok);
    const Laid_Out l = Lay_Out(n, 800, 600);
    EXPECT_FALSE(l.ok);
    ASSERT_EQ(dialogs.Shown_Boxes().size(), 1u);
    EXPECT_EQ(dialogs.Shown_Boxes()[0].text,
              QStringLiteral("Skaalattavien uvien määrä %1. Funktio 'SkaalaaKuvat' voi skaalata vain 1-26 kuvaa. "
                             "Skaalausta ei suoriteta")
                  .arg(n));
    EXPECT_EQ(dialogs.Shown_Boxes()[0].buttons, platform::MsgButtons::Ok);
    EXPECT_EQ(l.rects.UBound(), n);
    for (int k = 0; k <= n; ++k) EXPECT_EQ(l.rects[k], R{});
    EXPECT_EQ(l.free, R{});
  }
}

}  // namespace
