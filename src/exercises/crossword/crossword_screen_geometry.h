#pragma once
// Where the crossword screen puts its parts, in twips: the two picture columns,
// the board between them and the hint-picture places down each column.
#include <array>

namespace crossword {

inline constexpr int Pictures_Per_Column = 12;

struct Twips_Rect {
  double Left = 0, Top = 0, Width = 0, Height = 0;
};

struct Crossword_Screen_Geometry {
  Twips_Rect Left_Column, Right_Column, Board;
  double S = 0;  // side of a picture frame
  int N = 0;     // pictures in each column
  double M = 0;  // top margin of the first picture
  // Pictures 1..N of a column, inside the column; their holders 100 twips around them.
  std::array<Twips_Rect, Pictures_Per_Column + 1> Picture{};
  std::array<Twips_Rect, Pictures_Per_Column + 1> Holder{};
};

Crossword_Screen_Geometry Layout_Geometry(double windowWidth, double windowHeight, double captionHeight,
                                          double captionTop, double barHeight);

}  // namespace crossword
