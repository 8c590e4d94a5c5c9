/*
 * Tests the pure layout arithmetic of the which-one screen, with no window opened. One fixed set
 * of screen sizes goes through the cell-size and grid functions, and the resulting rectangles are
 * held against the area they must stay in. The font test passes in its own width function, so its
 * result depends on no installed font.
 */
#include "exercises/listening/which_one_layout.h"

#include <gtest/gtest.h>

namespace {

using namespace listening;

// A 1024 x 768 screen with 40- and 90-pixel bars, in twips.
Which_One_Sizes Screen() {
  Which_One_Sizes z;
  z.SW = 15360;
  z.SH = 11520;
  z.PW = 15360;
  z.PH = 11520 - 600 - 1350;
  z.BH = 1350;
  z.Word_Bottom = z.PH / 7 * 2 + z.PH / 80 + z.PH / 5 - 2 * (z.PH / 80);
  return z;
}

TEST(WhichOneLayout, OnePairIsCentredAcrossAndBelowTheWords) {
  const Which_One_Sizes z = Screen();
  const auto cells = Layout_Number_Buttons(1, z);
  ASSERT_EQ(cells.size(), 2);
  const QRect& c = cells[1];
  EXPECT_EQ(c.width(), c.height());
  // QRect::right() is left + width - 1, so the extra 1 gives the true right margin. The 10 twips
  // allowed are less than one pixel, which is 15 twips here.
  EXPECT_LT(std::abs(c.left() - (z.PW - c.right() - 1)), 10);
  EXPECT_GT(c.top(), z.Word_Bottom);
  EXPECT_LT(c.bottom(), z.PH);
}

TEST(WhichOneLayout, ManyPairsShrinkTheCellsInStepsOfTwoDownToTheFloor) {
  const Which_One_Sizes z = Screen();
  const int five = Fit_Number_Size(5, z);
  EXPECT_EQ(five, 1536) << "SW / 10 fits five in one row";
  const int many = Fit_Number_Size(60, z);
  EXPECT_LT(many, five);
  EXPECT_EQ((five - many) % 2, 0);
  EXPECT_EQ(Fit_Number_Size(3000, z), Number_Cell_Floor) << "no endless shrinking";
  // Every button of a many-pair grid lies inside the area, none overlapping the next.
  const auto cells = Layout_Number_Buttons(60, z);
  for (int k = 1; k <= 60; ++k) {
    EXPECT_GE(cells[k].left(), 0);
    EXPECT_LE(cells[k].right(), z.PW);
    if (k > 1) {
      EXPECT_FALSE(cells[k].intersects(cells[k - 1])) << k;
    }
  }
}

TEST(WhichOneLayout, TheWidestWordIsTheFirstOfTheWidest) {
  // At 100 a letter, glass measures 500 against 400 for tack, glas and hall; ab and cd tie at 200
  // and the earlier one is kept.
  const auto width = [](const QString& w) { return 100.0 * w.size(); };
  EXPECT_EQ(Fit_Word_Font({"tak", "tack", "glas", "glass", "hall"}, width), "glass");
  EXPECT_EQ(Fit_Word_Font({"ab", "cd"}, width), "ab");
  EXPECT_TRUE(Fit_Word_Font({}, width).isEmpty());
}

}  // namespace
