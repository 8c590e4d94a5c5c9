// The wait window's pictures: a soft background and eight frames of a ring of
// dots turning, side by side in one strip, packed into the window's package.
#include "course_builder.h"
#include "image_bytes.h"

#include "content/package_writer.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace {

QByteArray Encoded(const QImage& image, const char* format) { return mkcourse::Look_Image_Bytes(image, format, 92); }

QImage Background() {
  QImage img(332, 132, QImage::Format_RGB32);
  QPainter p(&img);
  QLinearGradient g(0, 0, 0, 132);
  g.setColorAt(0, QColor(232, 242, 255));
  g.setColorAt(1, QColor(196, 218, 246));
  p.fillRect(img.rect(), g);
  p.setPen(QColor(150, 180, 225));
  p.drawRect(img.rect().adjusted(0, 0, -1, -1));
  return img;
}

// Frame n: eight dots in a ring, the bright one a step further round each frame.
QImage Frames() {
  constexpr int size = 64, frames = 8, dots = 8;
  QImage img(size * frames, size, QImage::Format_RGB32);
  img.fill(QColor(232, 242, 255));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  for (int f = 0; f < frames; ++f) {
    const QPointF centre(f * size + size / 2.0, size / 2.0);
    for (int d = 0; d < dots; ++d) {
      const double a = 2 * M_PI * d / dots - M_PI / 2;
      const int age = (f - d + dots) % dots;  // 0: the bright dot
      const QColor c = QColor::fromHsv(210, 200 - age * 20, 240 - age * 8);
      p.setBrush(c);
      const double r = age == 0 ? 7.5 : 6.0 - age * 0.4;
      p.drawEllipse(centre + QPointF(std::cos(a), std::sin(a)) * 22, r, r);
    }
  }
  return img;
}

void Write_Wait_Pictures(mkcourse::Course& course) {
  course.Write(QStringLiteral("kuvat/odotus.ppz"),
               Build_Package(QVector<Package_Source_Entry>{
                   {QStringLiteral("odotus\\odotus.jpg"), Encoded(Background(), "JPEG")},
                   {QStringLiteral("odotus\\odotus kuvat.bmp"), Encoded(Frames(), "BMP")}}));
}

mkcourse::Step_Registration step(32, "wait window pictures", Write_Wait_Pictures);

}  // namespace
