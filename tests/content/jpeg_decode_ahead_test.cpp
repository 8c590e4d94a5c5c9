#include "content/jpeg_decode_ahead.h"
#include "picture_fixture.h"

#include "platform/dib.h"

using namespace picture_test;

// The pictures decoded ahead are exactly what a load would decode itself, each
// found once, and nothing is found for bytes that were not in the package.
TEST_F(PictureFixture, DecodedAheadGivesEachEntrysOwnPictureOnce) {
  const QByteArray red = Encode(Halves(30, 10, Qt::red, Qt::white), "JPEG");
  const QByteArray blue = Encode(Solid(12, 12, Qt::blue), "JPEG");
  const QByteArray text = QByteArrayLiteral("not a picture");
  const QString pkg = Write_Package(QStringLiteral("skin.kiz"), {{QStringLiteral("a.jpg"), red},
                                                                {QStringLiteral("b.txt"), text},
                                                                {QStringLiteral("c.jpg"), blue}});
  Decode_Package_Jpegs_Ahead(pkg);
  EXPECT_EQ(Take_Jpeg_Decoded_Ahead(blue), platform::Decode_Jpeg(blue));
  EXPECT_EQ(Take_Jpeg_Decoded_Ahead(red), platform::Decode_Jpeg(red));
  EXPECT_TRUE(Take_Jpeg_Decoded_Ahead(red).isNull()) << "taken once";
  EXPECT_TRUE(Take_Jpeg_Decoded_Ahead(text).isNull()) << "no JPEG decodes to nothing";
  EXPECT_TRUE(Take_Jpeg_Decoded_Ahead(Encode(Solid(5, 5, Qt::green), "JPEG")).isNull());
  Forget_Jpegs_Decoded_Ahead();
}

TEST_F(PictureFixture, DecodedAheadLeavesLargeDamagedAndForgottenPackagesAlone) {
  const QByteArray one = Encode(Solid(8, 8, Qt::red), "JPEG");
  // More entries than a skin holds: loaded one picture at a time instead.
  QVector<Package_Source_Entry> many;
  for (int i = 0; i < 65; ++i) many.push_back({QStringLiteral("p%1.jpg").arg(i), i == 0 ? one : Encode(Solid(8, 8, QColor(i, i, i)), "JPEG")});
  Decode_Package_Jpegs_Ahead(Write_Package(QStringLiteral("many.kiz"), many));
  EXPECT_TRUE(Take_Jpeg_Decoded_Ahead(one).isNull());

  tmp.Write(QStringLiteral("broken.kiz"), QByteArrayLiteral("\x01\x02"));
  Decode_Package_Jpegs_Ahead(tmp.File(QStringLiteral("broken.kiz")));
  EXPECT_TRUE(Take_Jpeg_Decoded_Ahead(one).isNull());

  Decode_Package_Jpegs_Ahead(Write_Package(QStringLiteral("one.kiz"), {{QStringLiteral("x.jpg"), one}}));
  Forget_Jpegs_Decoded_Ahead();  // while the worker may still be reading
  EXPECT_TRUE(Take_Jpeg_Decoded_Ahead(one).isNull());
}
