// The DIB form of a picture: lines bottom first, blue-green-red, padded to four
// bytes; a JPEG drawn straight from its decode shows what its DIB shows.
#include "platform/dib.h"
#include "support/memory_bound.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

namespace {

QImage Odd_Picture() {
  QImage image(3, 2, QImage::Format_RGB32);  // 9 bytes a line: 3 of padding
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) image.setPixel(x, y, qRgb(10 * x + 1, 100 + y, 200 + x + y));
  return image;
}

TEST(DibTest, LinesAreBottomFirstBlueGreenRedAndPadded) {
  const platform::Packed_Dib dib = platform::Dib_From_Image(Odd_Picture());
  EXPECT_EQ(dib.header.biWidth, 3);
  EXPECT_EQ(dib.header.biHeight, 2);
  EXPECT_EQ(dib.header.biSizeImage, 24);
  ASSERT_EQ(dib.rows.size(), 24);
  const auto* b = reinterpret_cast<const unsigned char*>(dib.rows.constData());
  // The first stored line is the picture's lower one (y = 1).
  const unsigned char first[] = {201, 101, 1, 202, 101, 11, 203, 101, 21, 0, 0, 0};
  const unsigned char second[] = {200, 100, 1, 201, 100, 11, 202, 100, 21, 0, 0, 0};
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(b), 12), QByteArray(reinterpret_cast<const char*>(first), 12));
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(b + 12), 12),
            QByteArray(reinterpret_cast<const char*>(second), 12));
  const QImage back = platform::Image_From_Dib(dib.header, b, dib.rows.size());
  EXPECT_EQ(back, Odd_Picture());
}

TEST(DibTest, AJpegDecodesToThePictureItsDibShows) {
  for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_Grayscale8}) {
    QImage source = QImage(Odd_Picture().scaled(37, 21)).convertToFormat(format);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(source.save(&buffer, "JPEG", 80));
    const QImage decoded = platform::Decode_Jpeg(jpeg);
    ASSERT_FALSE(decoded.isNull());
    EXPECT_EQ(decoded.format(), QImage::Format_RGB32);
    platform::Packed_Dib dib;
    ASSERT_TRUE(platform::JPG2BMP(jpeg, dib));
    EXPECT_EQ(decoded, platform::Image_From_Dib(dib.header, reinterpret_cast<const std::uint8_t*>(dib.rows.constData()),
                                                 dib.rows.size()));
  }
  EXPECT_TRUE(platform::Decode_Jpeg("not a picture").isNull());
  platform::Packed_Dib none;
  EXPECT_FALSE(platform::JPG2BMP("not a picture", none));
}

// Small and large (a large colour picture is decoded into memory of its own),
// in colour and in grey, and one cut short: the pixels Qt's reader gives.
TEST(DibTest, AJpegDecodesToThePixelsOfQtsReaderAtAnySize) {
  for (const QSize size : {QSize(37, 21), QSize(640, 480), QSize(1024, 768)})
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_Grayscale8}) {
      QImage source(size, QImage::Format_RGB32);
      for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) source.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
      QByteArray jpeg;
      QBuffer buffer(&jpeg);
      buffer.open(QIODevice::WriteOnly);
      ASSERT_TRUE(source.convertToFormat(format).save(&buffer, "JPEG", 80));
      for (const QByteArray& bytes : {jpeg, jpeg.left(jpeg.size() / 2)}) {
        const QImage expected = QImage::fromData(bytes, "JPEG").convertToFormat(QImage::Format_RGB32);
        const QImage decoded = platform::Decode_Jpeg(bytes);
        EXPECT_EQ(decoded, expected) << size.width() << "x" << size.height() << " " << int(format) << " "
                                     << bytes.size();
        if (!expected.isNull()) {
          EXPECT_EQ(decoded.format(), QImage::Format_RGB32);
        }
        // Kept after the decode's reader is gone, and copied like any other.
        QImage copy = decoded;
        if (!copy.isNull()) copy.setPixel(0, 0, qRgb(1, 2, 3));
        EXPECT_EQ(decoded, expected);
      }
    }
}

// A header that claims a picture of gigabytes (a damaged course file) is
// refused as Qt's reader refuses it, without the memory being taken.
TEST(DibTest, AJpegClaimingAHugePictureIsRefusedWithoutItsMemory) {
  QImage source(16, 16, QImage::Format_RGB32);
  source.fill(Qt::red);
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(source.save(&buffer, "JPEG", 80));
  // The frame header (FFC0): length, precision, then height and width.
  const qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
  ASSERT_GT(frame, 0);
  for (qsizetype at : {frame + 5, frame + 7}) {
    jpeg[at] = char(0x2E);  // 12000: 576 MB, past Qt's bound for one picture
    jpeg[at + 1] = char(0xE0);
  }
  EXPECT_TRUE(QImage::fromData(jpeg, "JPEG").isNull());
  const long growth = test_support::Peak_Memory_Growth([&jpeg] {
    if (!platform::Decode_Jpeg(jpeg).isNull()) throw 1;
  }, 1024);
  EXPECT_GE(growth, 0) << "decoded, or the memory bound was reached";
  EXPECT_LT(growth, 64);
}

}  // namespace
