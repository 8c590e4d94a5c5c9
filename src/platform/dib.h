#pragma once
// The bottom-up 24-bit device-independent bitmap that picture code reads
// pixels from, and the JPEG decoder that yields one (standing in for the
// old JPEG library's call).
#include <QByteArray>
#include <QImage>

#include <array>
#include <cstdint>

namespace platform {

struct Bitmap_Info_Header {
  std::int32_t biSize = 40;
  std::int32_t biWidth = 0;
  std::int32_t biHeight = 0;
  std::int16_t biPlanes = 1;
  std::int16_t biBitCount = 24;
  std::int32_t biCompression = 0;
  std::int32_t biSizeImage = 0;
  std::int32_t biXPelsPerMeter = 0;
  std::int32_t biYPelsPerMeter = 0;
  std::int32_t biClrUsed = 0;
  std::int32_t biClrImportant = 0;
};

// The header and a colour table of 256 entries, all zero for 24-bit pictures.
struct Bitmap_Info {
  Bitmap_Info_Header bmiHeader;
  std::array<std::uint32_t, 256> bmiColors{};
};

struct Packed_Dib {
  Bitmap_Info_Header header;
  QByteArray rows;  // biSizeImage bytes, bottom line first, each padded to 4 bytes
};

// Rows of 3 x width bytes padded to a multiple of 4.
int Dib_Stride(int width);
// The header of a w x h picture as Dib_From_Image writes it.
Bitmap_Info_Header Dib_Header_For(int width, int height);
Packed_Dib Dib_From_Image(const QImage& image);
// The picture a 24-bit DIB shows; a null image when the header and the bytes
// do not agree.
QImage Image_From_Dib(const Bitmap_Info_Header& header, const std::uint8_t* rows, qsizetype size);
// JPEG bytes to the picture they show (opaque RGB32, as Image_From_Dib of its
// DIB gives it); a null image when they do not decode.
QImage Decode_Jpeg(const QByteArray& jpeg);
// JPEG bytes to a DIB; false when they do not decode.
bool JPG2BMP(const QByteArray& jpeg, Packed_Dib& out);

}  // namespace platform
