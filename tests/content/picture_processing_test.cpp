#include "content/picture_processing.h"
#include "picture_fixture.h"

using namespace picture_test;

namespace {

// A W x H buffer of one grey level with visible row padding.
void Grey_Buffer(int w, int h, std::uint8_t grey, int padding = 0) {
  auto& hd = Last_Picture_Info.bmiHeader;
  hd = platform::Bitmap_Info_Header{};
  hd.biWidth = w;
  hd.biHeight = h;
  hd.biSizeImage = (3 * w + padding) * h;
  Last_Picture_Bits.ReDim(1, hd.biSizeImage);
  for (int y = 0; y < h; ++y)
    for (int i = 0; i < 3 * w + padding; ++i) Last_Picture_Bits[1 + y * (3 * w + padding) + i] = i < 3 * w ? grey : 0xAB;
}

// The blue byte of pixel (x, y) counted from the top.
int At(int x, int y, int padding = 0) {
  const auto& hd = Last_Picture_Info.bmiHeader;
  return Last_Picture_Bits[1 + (hd.biHeight - 1 - y) * (3 * hd.biWidth + padding) + 3 * x];
}

}  // namespace

TEST(Shading, BandAndRegionAmounts) {
  Grey_Buffer(4, 2, 100);
  Shade_Picture_Band(0, 1, 0.2f, 0);
  for (int i = 1; i <= Last_Picture_Bits.UBound(); ++i) ASSERT_EQ(Last_Picture_Bits[i], 131) << i;

  struct Case {
    float amount;
    int expected;
  };
  const Case cases[] = {{20, 131}, {0.2f, 131}, {150, 100}, {0.0005f, 100}, {1, 255}};
  for (const auto& c : cases) {
    Grey_Buffer(4, 2, 100);
    Lighten_Region(c.amount, 0, 0, 3, 1);
    EXPECT_EQ(At(2, 1), c.expected) << c.amount;
  }
}

TEST(Shading, DarkeningKeepsOutsideAndPadding) {
  Grey_Buffer(5, 3, 90, 1);
  Darken_Region(1, 1, 1, 3, 1);
  EXPECT_EQ(At(2, 1, 1), 0);
  EXPECT_EQ(At(0, 1, 1), 90);
  EXPECT_EQ(At(2, 0, 1), 90);
  EXPECT_EQ(At(4, 2, 1), 90);
  for (int y = 0; y < 3; ++y) EXPECT_EQ(Last_Picture_Bits[(y + 1) * 16], 0xAB);  // padding bytes
  // A region reaching outside the picture changes only what is inside.
  Darken_Region(1, -5, -5, 50, 50);
  EXPECT_EQ(At(4, 2, 1), 0);
  for (int y = 0; y < 3; ++y) EXPECT_EQ(Last_Picture_Bits[(y + 1) * 16], 0xAB);
}

TEST(Shading, GradientsRunAcrossTheRegion) {
  Grey_Buffer(12, 2, 100);
  Lighten_Gradient(0, 1, 1, 0, 0, 10, 1);
  EXPECT_EQ(At(0, 0), 255);
  EXPECT_EQ(At(10, 1), 100);
  EXPECT_EQ(At(5, 0), 178);  // half way: 100 + 0.5 x 155, halves to even
  Grey_Buffer(4, 5, 200);
  Darken_Gradient(0, 1, 4, 0, 0, 3, 4);
  EXPECT_EQ(At(1, 0), 200);
  EXPECT_EQ(At(1, 4), 0);
  Grey_Buffer(4, 5, 200);
  Darken_Gradient(0, 1, 9, 0, 0, 3, 4);  // unknown direction
  Darken_Gradient(0, 1, 1, 2, 0, 2, 4);  // zero width
  EXPECT_EQ(At(2, 4), 200);
}

TEST(Shading, RaisedBandEdges) {
  Grey_Buffer(100, 2, 128);
  Shade_Picture_Band(0.25f, 0.5f, 0, -1);
  EXPECT_EQ(At(10, 0), 128);    // outside the band and its side shadows
  EXPECT_LT(At(23, 0), 128);    // shadow outside the left edge
  EXPECT_GT(At(30, 0), 128);    // highlight
  EXPECT_LT(At(72, 0), 128);    // shadow over the last fifth
  EXPECT_LT(At(76, 0), 128);    // shadow outside the right edge
  EXPECT_EQ(At(90, 0), 128);
}

TEST_F(PictureFixture, TilingCoversTheBoxWithTheTile) {
  QImage tile = Solid(64, 64, Qt::yellow);
  QPainter(&tile).fillRect(0, 0, 8, 8, Qt::red);  // marks each tile's corner
  Write_Package(QStringLiteral("pin.kiz"), {{QStringLiteral("pin001.jpg"), Encode(tile, "JPEG")}});
  platform::PictureBox* box = Box(200, 100);
  box->Set_BackColor(0xFF0000);
  Tile_Package_Picture(box, 1, QString());
  for (int y : {0, 64})
    for (int x : {0, 64, 128, 192}) EXPECT_TRUE(Near(box->Image().pixel(x + 2, y + 2), Qt::red)) << x << "," << y;
  EXPECT_TRUE(Near(box->Image().pixel(196, 96), Qt::yellow));
  // The persistent picture keeps the single tile.
  EXPECT_TRUE(Near(box->Picture().pixel(130, 10), Qt::blue, 0));

  // Shade the tile that was decoded and stretch it onto an image control.
  Lighten_Region(1, 0, 0, 63, 63);
  platform::ImageControl image(&host);
  Draw_Image_Buffer(&image);
  EXPECT_EQ(image.Picture().size(), QSize(64, 64));
  EXPECT_TRUE(Near(image.Picture().pixel(2, 2), Qt::white, 2));
  cMemoryPic pic;
  pic.EraseToSize(32, 16);
  Draw_Image_Buffer(pic);
  EXPECT_TRUE(Near(pic.hdc()->pixel(30, 14), Qt::white, 2));
}

TEST_F(PictureFixture, TilingWithoutATileDrawsNothing) {
  platform::PictureBox* box = Box(50, 50);
  box->Set_BackColor(0xFF0000);
  Tile_Package_Picture(box, 1, QString());  // no pin.kiz
  EXPECT_TRUE(Near(box->Image().pixel(40, 40), Qt::blue, 0));
}
