/*
 * Divides the height left after N + 1 margins equally among the boxes.
 */
#include "exercise/box_layout.h"

void Layout_Boxes(platform::VbArray<BoxRect>& boxes, std::int16_t N, std::int32_t W, std::int32_t H, std::int32_t m,
                  std::int16_t /*mode*/) {
  if (N < 1) {
    boxes = platform::VbArray<BoxRect>(0, -1);
    return;
  }
  boxes = platform::VbArray<BoxRect>(0, N - 1);
  // N 3, H 102, m 10: 62 / 3 gives 20, tops 10, 40, 70.
  const std::int32_t h = (H - m * (N + 1)) / N;  // truncates towards zero
  for (int i = 0; i < N; ++i) boxes[i] = BoxRect{m, m * (i + 1) + h * i, W - 2 * m, h};
}
