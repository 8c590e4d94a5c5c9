#pragma once
// Equal boxes stacked one above the other in an area: the dialogue's line
// labels, the hidden-word hints and the speed game's lists share this layout.
#include "platform/vb_array.h"

#include <cstdint>

struct BoxRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  bool operator==(const BoxRect&) const = default;
};

// Replaces boxes with N boxes (0 to N - 1) of equal height inside W x H, with
// the margin m around and between them; what the division leaves over stays
// free below the last box. Every caller stacks (mode 1); no other layout exists.
// An N below 1 gives no boxes.
void Layout_Boxes(platform::VbArray<BoxRect>& boxes, std::int16_t N, std::int32_t W, std::int32_t H, std::int32_t m,
                  std::int16_t mode = 1);
