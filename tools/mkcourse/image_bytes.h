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

// A look's picture: a BMP in 24 bits, any other format at the quality.
inline QByteArray Look_Image_Bytes(const QImage& image, const char* format, int quality) {
  if (qstrcmp(format, "BMP") == 0) return Image_Bytes(image.convertToFormat(QImage::Format_RGB888), "BMP");
  return Image_Bytes(image, format, quality);
}

inline QByteArray Jpeg(const QImage& image) { return Image_Bytes(image, "JPEG", 90); }
inline QByteArray Png(const QImage& image) { return Image_Bytes(image, "PNG"); }

}  // namespace mkcourse
