/*
 * Shifts the colour bytes of a picture box's image up or down in place, after checking the amount
 * and bringing the image to a fixed pixel format.
 */
#include "exercise/picture_tint.h"

#include "core/program_settings.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"

#include <QImage>

#include <algorithm>

void Tint_Picture(platform::PictureBox& box, std::int16_t mode, std::int16_t amount) {
  if (amount < 0 || amount > 255) {
    platform::Message_Box(QStringLiteral("Parametrin 'sävytyssuhde' arvo täytyy olla välillä 0-255"),
                          platform::MsgButtons::Ok, platform::MsgIcon::None, Product_Title);
    return;
  }
  QImage& image = box.hdc();
  // The byte loop needs exactly four bytes a pixel.
  if (image.format() != QImage::Format_RGB32) image = image.convertToFormat(QImage::Format_RGB32);
  if (mode != 0 && mode != 1) return;
  // One pass over the bytes in memory: blue, green, red and the unused fourth byte.
  for (int y = 0; y < image.height(); ++y) {
    uchar* p = image.scanLine(y);
    for (int x = 0; x < image.width(); ++x, p += 4) {
      // Without the limits a byte would wrap: 250 + 10 would become 4.
      for (int c = 0; c < 3; ++c) p[c] = static_cast<uchar>(mode == 0 ? std::min(255, p[c] + amount)
                                                                        : std::max(0, p[c] - amount));
    }
  }
}
