#pragma once
// Rules of the picture-word matching without a window: the random order of the
// word labels, the grid they stand in, how a placed label is judged, and the
// steps from one word or picture to the next.
#include <QString>

#include <cstdint>
#include <functional>

// The word labels' grid inside the free area W x H (twips) for n entries: the
// n + 1 positions (the spare label included) in Columns columns of Column_Width,
// Rows rows of Row_Height.
struct Picture_Word_Label_Grid {
  int Columns = 1;
  int Column_Width = 0;
  int Rows = 1;
  int Row_Height = 0;
  bool operator==(const Picture_Word_Label_Grid&) const = default;
};
Picture_Word_Label_Grid Label_Grid_For(int n, int W, int H);

// Fills Label_Order 0..n with a random permutation of 0..n (the spare label n included).
void Draw_Label_Order(int n);

// True when the caption of a placed word label answers the picture: the
// picture's inflection is taken off the caption's end (where the label shows
// it after a blank), and the rest must be the picture's word exactly.
bool Caption_Answers_Picture(const QString& caption, const QString& inflection, const QString& word);

// The next position after from (at least one step, wrapping after last) at
// which open(position) holds; after last + 1 steps without one, where the
// steps stopped.
int Next_Open_Position(int from, int last, const std::function<bool(int)>& open);

// The round position from which the pointer goes on: the current one when its
// word is still to be given, else the next such entry of Picture_Word_Round,
// wrapping to 0.
std::int16_t Next_Unanswered_Picture(std::int16_t current);
