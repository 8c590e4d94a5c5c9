#pragma once
// Pictures as the bytes of their files, for the tests that hand a control, a
// package or a folder a picture.
#include "image_bytes.h"

#include <QByteArray>
#include <QColor>
#include <QImage>

namespace test_support {

// A picture of one colour in the file format (quality as QImage::save takes it).
inline QByteArray Solid_Picture_File(int w, int h, const QColor& colour, const char* format, int quality = -1) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  return mkcourse::Image_Bytes(image, format, quality);
}

}  // namespace test_support
