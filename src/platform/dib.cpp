#include "platform/dib.h"

#include "platform/present_pages.h"

#include <QBuffer>
#include <QImageReader>

#include <sys/mman.h>

#include <cstring>

namespace platform {

int Dib_Stride(int width) { return (3 * width + 3) & ~3; }

Bitmap_Info_Header Dib_Header_For(int width, int height) {
  Bitmap_Info_Header header;
  header.biWidth = width;
  header.biHeight = height;
  header.biSizeImage = Dib_Stride(width) * height;
  return header;
}

Packed_Dib Dib_From_Image(const QImage& image) {
  // Blue, green, red in each line, as the DIB holds them; a QImage line of
  // three-byte pixels is padded to four bytes as a DIB line is.
  const QImage bgr = image.convertToFormat(QImage::Format_BGR888);
  Packed_Dib dib;
  const int w = bgr.width(), h = bgr.height(), stride = Dib_Stride(w);
  dib.header = Dib_Header_For(w, h);
  dib.rows = QByteArray(qsizetype(stride) * h, '\0');
  const qsizetype lineBytes = qsizetype(3) * w;
  for (int y = 0; y < h; ++y)
    std::memcpy(dib.rows.data() + qsizetype(h - 1 - y) * stride, bgr.constScanLine(y), lineBytes);
  return dib;
}

QImage Image_From_Dib(const Bitmap_Info_Header& header, const std::uint8_t* rows, qsizetype size) {
  const int w = header.biWidth, h = header.biHeight;
  if (w <= 0 || h <= 0 || header.biBitCount != 24 || !rows) return {};
  const qint64 lineBytes = qint64(3) * w;
  if (lineBytes * h > size) return {};
  // The rows fill biSizeImage; the padding is what is left over per line.
  const qint64 padding = header.biSizeImage > lineBytes * h ? (header.biSizeImage - lineBytes * h) / h : 0;
  const qint64 stride = lineBytes + padding;
  if (stride * (h - 1) + lineBytes > size) return {};
  QImage out(w, h, QImage::Format_RGB32);
  if (out.isNull()) return {};
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* src = rows + (h - 1 - y) * stride;
    auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < w; ++x) dst[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
  }
  return out;
}

namespace {

// The start of image marker and the first marker after it.
bool Starts_As_Jpeg(const QByteArray& bytes) {
  return bytes.size() >= 3 && std::uint8_t(bytes[0]) == 0xFF && std::uint8_t(bytes[1]) == 0xD8 &&
         std::uint8_t(bytes[2]) == 0xFF;
}

// From here up a picture is decoded into memory whose pages are made present
// a few at a time: a call in place of a fault on every page the decoder
// writes first (about half the time for the start picture's megabyte).
// Up to a size any picture of a course has: a larger header is left to the
// plug-in, which holds it to Qt's bound on the memory of one picture.
constexpr qsizetype Present_From_Bytes = 256 * 1024;
constexpr qsizetype Present_Up_To_Bytes = 16 * 1024 * 1024;

// An opaque picture over memory of its own, its pages present; null when the
// system gives none.
QImage Present_Picture(QSize size) {
  const qsizetype line = qsizetype(size.width()) * 4;
  const qsizetype bytes = line * size.height();
  void* memory = ::mmap(nullptr, std::size_t(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return {};
  Make_Pages_Present(memory, std::size_t(bytes), 64 * 1024);
  struct Mapping {
    void* memory;
    std::size_t bytes;
  };
  auto* held = new Mapping{memory, std::size_t(bytes)};
  return QImage(
      static_cast<uchar*>(memory), size.width(), size.height(), line, QImage::Format_RGB32,
      [](void* info) {
        auto* mapping = static_cast<Mapping*>(info);
        ::munmap(mapping->memory, mapping->bytes);
        delete mapping;
      },
      held);
}

}  // namespace

QImage Decode_Jpeg(const QByteArray& jpeg) {
  QBuffer buffer;
  buffer.setData(jpeg);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "JPEG");
  // Bytes that open as a JPEG does are the JPEG plug-in's whatever other image
  // plug-ins are installed (none claims them), so the others are not asked, nor loaded.
  if (Starts_As_Jpeg(jpeg)) reader.setAutoDetectImageFormat(false);
  // The plug-in decodes a colour picture into one of its size and format when
  // it is given one; a picture of another kind gets memory of the plug-in's own.
  QImage image;
  const QSize size = reader.size();
  const qsizetype bytes = size.isValid() ? qsizetype(size.width()) * size.height() * 4 : 0;
  if (bytes >= Present_From_Bytes && bytes <= Present_Up_To_Bytes && reader.imageFormat() == QImage::Format_RGB32)
    image = Present_Picture(size);
  if (!reader.read(&image) || image.isNull()) return {};
  return image.convertToFormat(QImage::Format_RGB32);
}

bool JPG2BMP(const QByteArray& jpeg, Packed_Dib& out) {
  const QImage image = Decode_Jpeg(jpeg);
  if (image.isNull()) return false;
  out = Dib_From_Image(image);
  return true;
}

}  // namespace platform
