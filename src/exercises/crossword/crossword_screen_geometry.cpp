/*
 * Splits the window into two picture columns with the board between, then centres a stack of equal
 * picture frames down the column height. It works on plain numbers in twips and touches no
 * controls.
 */
#include "exercises/crossword/crossword_screen_geometry.h"

#include "platform/vb.h"

#include <algorithm>
#include <cmath>

namespace crossword {

Crossword_Screen_Geometry Layout_Geometry(double windowWidth, double windowHeight, double captionHeight,
                                          double captionTop, double barHeight) {
  Crossword_Screen_Geometry g;
  const double h = windowHeight - captionHeight - barHeight + 100;
  g.Left_Column = {0, captionHeight, windowWidth * 0.1, h};
  const double right_width = windowWidth * 0.1 + 10;
  g.Right_Column = {windowWidth - right_width, captionHeight + captionTop, right_width, h};
  g.Board = {g.Left_Column.Width, captionHeight + captionTop, g.Right_Column.Left - g.Left_Column.Width, h};
  g.S = platform::Round(g.Left_Column.Width - 100);
  // The test avoids dividing by zero or less in a very narrow window. With S 1100 and h 9000, 8950
  // / 1150 gives 7 pictures, and M becomes (9000 - 400 - 7700) / 2 = 450.
  if (g.S + 50 > 0) g.N = static_cast<int>(std::floor(platform::Round(h - 50) / (g.S + 50)));
  // The window has twelve pictures a column; a taller column centres twelve.
  g.N = std::clamp(g.N, 0, Pictures_Per_Column);
  g.M = platform::Round((h - (g.N + 1) * 50.0 - g.N * g.S) / 2);
  for (int k = 1; k <= g.N; ++k) {
    Twips_Rect& p = g.Picture[static_cast<std::size_t>(k)];
    p = {g.S * 0.25 / 2 + 50, g.S * 0.25 / 2 + g.S * (k - 1) + g.M + 50.0 * k, g.S * 0.75, g.S * 0.75};
    g.Holder[static_cast<std::size_t>(k)] = {p.Left - 100, p.Top - 100, p.Width + 200, p.Height + 200};
  }
  return g;
}

}  // namespace crossword
