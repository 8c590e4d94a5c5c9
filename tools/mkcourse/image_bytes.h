#pragma once
// The sample pictures as the bytes of their files.
#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace mkcourse {

inline QByteArray Image_Bytes(const QImage& image, const char* format, int quality = -1) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format, quality);
  return bytes;
}

inline QByteArray Jpeg(const QImage& image) { return Image_Bytes(image, "JPEG", 90); }
inline QByteArray Png(const QImage& image) { return Image_Bytes(image, "PNG"); }

}  // namespace mkcourse
