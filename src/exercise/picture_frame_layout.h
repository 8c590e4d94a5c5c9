#pragma once
// The frame of pictures round an area: a row along the top, a row along the
// bottom and, for more than twelve pictures, a column down each side, with the
// free rectangle they leave in the middle.
#include "platform/vb_array.h"

#include <cstdint>

struct Picture_Rect {
  std::int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  bool operator==(const Picture_Rect&) const = default;
};

// Lays out n (1 to 26) square pictures in an area of width x height. rects gets
// entries 0 to n: 0 to n - 1 the pictures' places; without side pictures entry
// n is the next place of the top and bottom alternation, with them it stays
// zero. Another count shows a message and gives false, the entries and the
// free rectangle all zero.
bool SkaalaaKuvat(platform::VbArray<Picture_Rect>& rects, Picture_Rect& free, std::int16_t n, std::int32_t width,
                  std::int32_t height);
