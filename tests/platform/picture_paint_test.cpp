#include "platform/picture_box.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QWidget>

using namespace platform;

namespace {

// A picture whose every pixel differs from its neighbours', so that a part
// drawn out of place shows.
QImage Pattern(int w, int h) {
  QImage picture(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) picture.setPixel(x, y, qRgb(x % 251, y % 241, (x * 7 + y * 13) % 256));
  return picture;
}

int Threads() { return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size()); }

}  // namespace

// A screen-sized background under the controls that stand on it (the login
// window's, the menu's): each picture shows where nothing covers it, pixel for
// pixel, and painting it starts no thread (a paint on Qt's drawing threads
// started a thread for every few rows at the first paint).
TEST(PicturePaint, ABackgroundUnderControlsIsDrawnWholeOnTheGuiThread) {
  const QImage background = Pattern(800, 600);
  const QImage panel = Pattern(300, 200).mirrored(true, false);
  QWidget window;
  window.resize(800, 600);
  auto* image = new ImageControl(&window);
  image->Set_Stretch(true);
  image->setGeometry(0, 0, 800, 600);
  image->Set_Picture(background);
  auto* box = new PictureBox(&window);
  box->setGeometry(400, 300, 300, 200);
  box->Set_Picture(panel);
  // Buttons over both: their own pictures cut the others' paint regions into many rectangles.
  for (int i = 0; i < 6; ++i) {
    auto* button = new PictureBox(&window);
    button->setGeometry(40 + i * 120, 100 + i * 60, 90, 30);
    button->Set_BackColor(0x0000FF);
    auto* onPanel = new PictureBox(box);
    onPanel->setGeometry(10 + i * 45, 20 + i * 25, 30, 20);
    onPanel->Set_BackColor(0x00FF00);
  }

  const int before = Threads();
  const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(Threads(), before);

  ASSERT_EQ(shown.size(), QSize(800, 600));
  int compared = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      const QColor pixel = shown.pixelColor(x, y);
      if (pixel == QColor(Qt::red) || pixel == QColor(Qt::green)) continue;  // a button
      const bool onBox = x >= 400 && x < 700 && y >= 300 && y < 500;
      const QRgb want = onBox ? panel.pixel(x - 400, y - 300) : background.pixel(x, y);
      ASSERT_EQ(shown.pixel(x, y), want) << x << "," << y;
      ++compared;
    }
  EXPECT_GT(compared, 800 * 600 * 9 / 10);

  // Stretched to another size, the picture still fills the control.
  image->Set_Picture(Pattern(400, 300));
  const QImage stretched = image->grab().toImage();
  EXPECT_EQ(stretched.pixelColor(799, 599), Pattern(400, 300).pixelColor(399, 299));
}
