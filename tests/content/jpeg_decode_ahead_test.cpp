#include "content/jpeg_decode_ahead.h"
#include "picture_fixture.h"

#include "platform/dib.h"

#include <QHash>
#include <QPainter>
#include <QRandomGenerator>
#include <QThread>

using namespace picture_test;

// The pictures decoded ahead are exactly what a load would decode itself; a
// small one is found again, a large one once, and nothing is found for bytes
// that were not in the package.
TEST_F(PictureFixture, DecodedAheadGivesEachEntrysOwnPictureOnce) {
  const QByteArray red = Encode(Halves(30, 10, Qt::red, Qt::white), "JPEG");
  const QByteArray blue = Encode(Solid(12, 12, Qt::blue), "JPEG");
  const QByteArray large = Encode(Halves(200, 100, Qt::red, Qt::blue), "JPEG");
  const QByteArray text = QByteArrayLiteral("not a picture");
  const QString pkg = Write_Package(QStringLiteral("skin.kiz"), {{QStringLiteral("a.jpg"), red},
                                                                {QStringLiteral("b.txt"), text},
                                                                {QStringLiteral("c.jpg"), blue},
                                                                {QStringLiteral("d.jpg"), large}});
  Decode_Package_Jpegs_Ahead(pkg);
  EXPECT_EQ(Take_Jpeg_Decoded_Ahead(pkg, blue).picture, platform::Decode_Jpeg(blue));
  EXPECT_EQ(Take_Jpeg_Decoded_Ahead(pkg, red).picture, platform::Decode_Jpeg(red));
  EXPECT_EQ(Take_Jpeg_Decoded_Ahead(pkg, red).picture, platform::Decode_Jpeg(red)) << "a small one stays";
  EXPECT_EQ(Take_Jpeg_Decoded_Ahead(pkg, large).picture, platform::Decode_Jpeg(large));
  EXPECT_TRUE(Take_Jpeg_Decoded_Ahead(pkg, large).picture.isNull()) << "a large one is taken once";
  EXPECT_TRUE(Take_Jpeg_Decoded_Ahead(pkg, text).picture.isNull()) << "no JPEG decodes to nothing";
  EXPECT_TRUE(Take_Jpeg_Decoded_Ahead(pkg, Encode(Solid(5, 5, Qt::green), "JPEG")).picture.isNull());
  Forget_Jpegs_Decoded_Ahead();
}

TEST_F(PictureFixture, DecodedAheadLeavesLargeDamagedOtherAndForgottenPackagesAlone) {
  const QByteArray one = Encode(Solid(8, 8, Qt::red), "JPEG");
  // More entries than a skin holds: loaded one picture at a time instead.
  QVector<Package_Source_Entry> many;
  for (int i = 0; i < 65; ++i) many.push_back({QStringLiteral("p%1.jpg").arg(i), i == 0 ? one : Encode(Solid(8, 8, QColor(i, i, i)), "JPEG")});
  const QString large = Write_Package(QStringLiteral("many.kiz"), many);
  Decode_Package_Jpegs_Ahead(large);
  EXPECT_TRUE(Take_Jpeg_Decoded_Ahead(large, one).picture.isNull());

  const QString broken = tmp.File(QStringLiteral("broken.kiz"));
  tmp.Write(QStringLiteral("broken.kiz"), QByteArrayLiteral("\x01\x02"));
  Decode_Package_Jpegs_Ahead(broken);
  EXPECT_TRUE(Take_Jpeg_Decoded_Ahead(broken, one).picture.isNull());

  const QString small = Write_Package(QStringLiteral("one.kiz"), {{QStringLiteral("x.jpg"), one}});
  Decode_Package_Jpegs_Ahead(small);
  EXPECT_TRUE(Take_Jpeg_Decoded_Ahead(large, one).picture.isNull()) << "the same bytes in another package";
  EXPECT_FALSE(Take_Jpeg_Decoded_Ahead(small, one).picture.isNull());

  Decode_Package_Jpegs_Ahead(small);
  Forget_Jpegs_Decoded_Ahead();  // while the worker may still be reading
  EXPECT_TRUE(Take_Jpeg_Decoded_Ahead(small, one).picture.isNull());
}

// A picture stretched ahead draws exactly what the load would have drawn
// itself; a load of another size decodes anew, and the DIB kept for the
// picture processing is the JPEG's own, at its natural size.
TEST_F(PictureFixture, PictureStretchedAheadDrawsTheSameAsTheLoad) {
  QImage scene(37, 23, QImage::Format_RGB32);
  for (int y = 0; y < scene.height(); ++y)
    for (int x = 0; x < scene.width(); ++x) scene.setPixel(x, y, qRgb(7 * x, 11 * y, (x * y) % 256));
  const QString pkg = Write_Package(QStringLiteral("skin.kiz"), {{QStringLiteral("c:\\skin\\Tausta.jpg"), Encode(scene, "JPEG")}});
  auto load = [&](int w, int h, unsigned backColour) {
    platform::PictureBox* box = Box(w, h);
    box->Set_BackColor(backColour);
    Load_Package_Picture(box, pkg, 0, QStringLiteral("tausta.jpg"), 1, -1);
    return box->Image();
  };
  const QImage direct = load(101, 67, 0x00FF00);
  const QImage other = load(50, 30, 0x00FF00);

  Decode_Package_Jpegs_Ahead(pkg, {{QStringLiteral("tausta.jpg"), QSize(101, 67)}});
  EXPECT_EQ(load(101, 67, 0x0000FF), direct);
  Settle_Last_Picture_Bits();
  EXPECT_EQ(Last_Picture_Info.bmiHeader.biWidth, 37);
  EXPECT_EQ(Last_Picture_Bits.Count(), Last_Picture_Info.bmiHeader.biSizeImage);

  Decode_Package_Jpegs_Ahead(pkg, {{QStringLiteral("tausta.jpg"), QSize(101, 67)}});
  EXPECT_EQ(load(50, 30, 0x0000FF), other);
  Forget_Jpegs_Decoded_Ahead();
}

// A picture decoded ahead is taken by its slot, with the bytes it was decoded
// from, only from the package file as it was read: one written anew after the
// reading is read again.
TEST_F(PictureFixture, DecodedAheadIsTakenBySlotOnlyFromThePackageAsItWasRead) {
  const QByteArray red = Encode(Halves(30, 10, Qt::red, Qt::white), "JPEG");
  const QByteArray blue = Encode(Solid(12, 12, Qt::blue), "JPEG");
  const QString kept = Write_Package(QStringLiteral("kept.kiz"), {{QStringLiteral("a.jpg"), red},
                                                                  {QStringLiteral("b.jpg"), blue}});
  const QString rewritten = Write_Package(QStringLiteral("rewritten.kiz"), {{QStringLiteral("a.jpg"), red}});
  QThread::msleep(2100);  // at rest: neither written nor changed in the last two seconds
  Decode_Package_Jpegs_Ahead(kept);
  Decode_Package_Jpegs_Ahead(rewritten);
  QByteArray bytes;
  EXPECT_EQ(Take_Jpeg_Decoded_Ahead_At(kept, 2, bytes).picture, platform::Decode_Jpeg(blue));
  EXPECT_EQ(bytes, blue);
  EXPECT_EQ(Take_Jpeg_Decoded_Ahead_At(kept, 1, bytes).picture, platform::Decode_Jpeg(red));
  EXPECT_EQ(bytes, red);
  bytes.clear();
  EXPECT_TRUE(Take_Jpeg_Decoded_Ahead_At(kept, 3, bytes).picture.isNull()) << "no such slot";
  EXPECT_TRUE(bytes.isEmpty());
  // The same name written anew, its first slot now blue.
  Take_Jpeg_Decoded_Ahead(rewritten, red);  // the reading is over before the file changes
  Write_Package(QStringLiteral("rewritten.kiz"), {{QStringLiteral("a.jpg"), blue}});
  EXPECT_TRUE(Take_Jpeg_Decoded_Ahead_At(rewritten, 1, bytes).picture.isNull());
  EXPECT_TRUE(bytes.isEmpty());
  const QString fresh = Write_Package(QStringLiteral("fresh.kiz"), {{QStringLiteral("a.jpg"), blue}});
  auto load = [&](const QString& package) {
    platform::PictureBox* box = Box(12, 12);
    Load_Package_Picture(box, package, 0, QStringLiteral("a.jpg"), 1, -1);
    return box->Image();
  };
  EXPECT_EQ(load(rewritten), load(fresh)) << "the load draws what the file holds now";
  Forget_Jpegs_Decoded_Ahead();
}

// A picture is stretched to the very pixels the painter draws it stretched
// with, larger and smaller, in either direction, at the start picture's sizes
// and at sizes of no common measure.
TEST(StretchedPicture, DrawsThePixelsThePainterDraws) {
  const struct {
    QSize from, to;
  } cases[] = {{{640, 480}, {640, 400}}, {{640, 480}, {1024, 768}}, {{37, 23}, {101, 67}}, {{1024, 768}, {97, 61}},
               {{1, 1}, {5, 3}}, {{3, 7}, {1, 1}}, {{800, 600}, {1920, 1080}}, {{333, 251}, {332, 252}},
               {{7, 640}, {1280, 5}}, {{64, 50}, {64, 120}}};
  QRandomGenerator random(7);
  for (const auto& c : cases) {
    QImage picture(c.from, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, 0xFF000000u | random.generate());
    QImage painted(c.to, QImage::Format_RGB32);
    painted.fill(Qt::black);
    QPainter(&painted).drawImage(QRect(QPoint(0, 0), c.to), picture);
    EXPECT_EQ(Stretched_Picture(picture, c.to), painted) << c.from.width() << "x" << c.from.height() << " to "
                                                         << c.to.width() << "x" << c.to.height();
    // Handed over, one made no larger is stretched within its own memory, to the same pixels.
    QImage handed = picture.copy();
    const uchar* memory = handed.constBits();
    const QImage stretched = Stretched_Picture(std::move(handed), c.to);
    EXPECT_EQ(stretched, painted) << "handed over, " << c.to.width() << "x" << c.to.height();
    if (c.to.width() <= c.from.width() && c.to.height() <= c.from.height()) {
      EXPECT_EQ(stretched.constBits(), memory);
    }
  }
}
