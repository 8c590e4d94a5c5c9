#include "exercises/crossword/crossword_screen_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace crossword;

TEST(CrosswordScreenGeometry, ColumnsBoardAndPicturePlaces) {
  struct Case {
    double width, height;
    double s;
    int n;
    double m;
  };
  // Caption bar 600 high at top 0, button bar 900.
  const Case cases[] = {
      {19200, 14400, 1820, 6, 0},    // 1280 x 960 pixels
      {15360, 11520, 1436, 6, 0},    // 1024 x 768
      {15000, 60000, 1400, 12, 0},   // tall and narrow: twelve at most
      {1800, 14400, 80, 12, 0},      // too narrow for pictures of any use, still capped
      {19200, 1900, 1820, 0, 0},     // a column lower than S + 100: no pictures
  };
  for (const Case& c : cases) {
    const Crossword_Screen_Geometry g = Layout_Geometry(c.width, c.height, 600, 0, 900);
    const double h = c.height - 600 - 900 + 100;
    EXPECT_DOUBLE_EQ(g.Left_Column.Width, c.width * 0.1) << c.width;
    EXPECT_DOUBLE_EQ(g.Right_Column.Left, c.width - (c.width * 0.1 + 10)) << c.width;
    EXPECT_DOUBLE_EQ(g.Board.Left, c.width * 0.1);
    EXPECT_DOUBLE_EQ(g.Board.Width, c.width - (c.width * 0.1 + 10) - c.width * 0.1);
    EXPECT_DOUBLE_EQ(g.Board.Height, h);
    EXPECT_DOUBLE_EQ(g.S, c.s) << c.width;
    EXPECT_EQ(g.N, c.n) << c.width << "x" << c.height;
    const double m = std::nearbyint((h - (g.N + 1) * 50.0 - g.N * g.S) / 2);
    EXPECT_DOUBLE_EQ(g.M, m);
    if (g.N >= 2) {
      EXPECT_DOUBLE_EQ(g.Picture[1].Top, g.S * 0.125 + g.M + 50);
      EXPECT_DOUBLE_EQ(g.Picture[2].Top - g.Picture[1].Top, g.S + 50);
      EXPECT_DOUBLE_EQ(g.Picture[1].Width, g.S * 0.75);
      EXPECT_DOUBLE_EQ(g.Holder[1].Top, g.Picture[1].Top - 100);
      // The last picture stays inside its column.
      EXPECT_LE(g.Holder[static_cast<std::size_t>(g.N)].Top + g.Holder[static_cast<std::size_t>(g.N)].Height, h + 100);
    }
  }
}
