/*
 * Arranges up to 26 equal squares round the edge of an area and works out the rectangle left
 * inside. Counts_For first splits the number into rows and side columns; SkaalaaKuvat then derives
 * size and gaps, places the rows, places the sides and reads the free rectangle off the finished
 * places. The later steps depend on the order of entries: top and bottom alternate first, then
 * left and right.
 */
#include "exercise/picture_frame_layout.h"

#include "core/program_settings.h"
#include "platform/dialogs.h"
#include "platform/vb.h"

namespace {

// Rounds first, since the cast alone would cut off the fraction.
std::int32_t Whole(double x) { return static_cast<std::int32_t>(platform::Round(x)); }

struct Row_Counts {
  int top = 0, bottom = 0, sides = 0;
};

// An odd count gives the bottom one picture fewer than the top, which keeps the sides even: 15
// gives 6, 5 and 4.
Row_Counts Counts_For(int n) {
  const bool odd = n % 2 != 0;
  Row_Counts c;
  if (n <= 12) {
    c.top = odd ? (n + 1) / 2 : n / 2;
    c.bottom = odd ? (n - 1) / 2 : n / 2;
  } else if (n <= 16) {
    c.top = 6;
    c.bottom = odd ? 5 : 6;
  } else if (n <= 20) {
    c.top = 7;
    c.bottom = odd ? 6 : 7;
  } else if (n <= 22) {
    c.top = 8;
    c.bottom = odd ? 7 : 8;
  } else {
    c.top = 9;
    c.bottom = odd ? 8 : 9;
  }
  c.sides = n - c.top - c.bottom;
  return c;
}

}  // namespace

bool SkaalaaKuvat(platform::VbArray<Picture_Rect>& rects, Picture_Rect& free, std::int16_t n, std::int32_t width,
                  std::int32_t height) {
  // Cleared before the check, so a refused count leaves zeros behind.
  rects = platform::VbArray<Picture_Rect>(0, std::max<int>(n, 0));
  free = Picture_Rect{};
  if (n < 1 || n > 26) {
    platform::Message_Box(QStringLiteral("Skaalattavien uvien määrä ") + QString::number(n) +
                              QStringLiteral(". Funktio 'SkaalaaKuvat' voi skaalata vain 1-26 kuvaa. Skaalausta ei suoriteta"),
                          platform::MsgButtons::Ok, platform::MsgIcon::None, Product_Title);
    return false;
  }

  // For 16 pictures in 800 x 600: margin 20, side 95, row gaps 33 and side gap 60.
  const std::int32_t m = Whole(width / 40.0);
  const std::int32_t largest = Whole(height / 4.0);
  const Row_Counts c = Counts_For(n);
  const int d = c.sides / 2;
  const std::int32_t s = std::min(Whole(width / static_cast<double>(c.top) / 1.4), largest);
  const std::int32_t gt = Whole((width - c.top * static_cast<double>(s)) / (c.top + 1));
  const std::int32_t gb = Whole((width - c.bottom * static_cast<double>(s)) / (c.bottom + 1));
  const std::int32_t gs = Whole((height - 2.0 * s - 2.0 * m - d * static_cast<double>(s)) / (d + 1));

  const int tb = c.top + c.bottom;
  // Top and bottom places alternate; the index after the last picture gets the next place too.
  std::int32_t topLeft = gt, bottomLeft = gb;
  for (int i = 0; i <= tb; ++i) {
    Picture_Rect& r = rects[i];
    if (i % 2 == 0) {
      r = {topLeft, m, s, s};
      topLeft += s + gt;
    } else {
      r = {bottomLeft, height - s - m, s, s};
      bottomLeft += s + gb;
    }
  }
  // The side places overwrite the entry the rows wrote last.
  std::int32_t sideTop = m + s + gs;
  // Left and right share a height, so it advances only after the right one. In the 800 x 600
  // example the pairs start at 175 and 330.
  for (int i = tb; i <= n - 1; ++i) {
    const bool left = (i - tb) % 2 == 0;
    rects[i] = {left ? gt : width - gt - s, sideTop, s, s};
    if (!left) sideTop += s + gs;
  }

  // Without sides the rows bound the space. The extra entry matters for n = 1, where rects[1] is
  // no picture but still gives the bottom row's height.
  if (n <= tb) {
    free.Left = rects[0].Left;
    free.Top = rects[0].Top + s + m;
    free.Width = rects[n - 1].Left + rects[n - 1].Width - free.Left;
    free.Height = rects[1].Top - m - free.Top;
  } else if (n <= tb + 2) {
    free.Left = rects[2].Left;
    free.Top = rects[0].Top + s + m;
    free.Width = rects[tb - 3].Left + rects[tb - 3].Width - free.Left;
    free.Height = rects[1].Top - m - free.Top;
  } else {
    // With two or more pairs, the side columns set top and height: the example gives 161, 175, 478
    // x 250.
    free.Left = rects[2].Left;
    free.Top = rects[tb].Top;
    free.Width = rects[tb - 3].Left + rects[tb - 2].Width - 1 - free.Left;
    free.Height = rects[n - 1].Top + rects[n - 1].Height - free.Top;
  }
  return true;
}
