// kuvat/valikkotaustat.kiz: the menu backgrounds the settings dialog offers
// ("Oletus", "Meri", "Metsä"), each "<name>.jpg".
#include "content/package_writer.h"
#include "course_builder.h"
#include "image_bytes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace mkcourse {
namespace {

constexpr int kWidth = 640, kHeight = 480;

// The colour changes with y alone. The painter is local and ends with this function, so each
// caller can open its own on the returned image.
QImage Sky(const QColor& top, const QColor& bottom) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient g(0, 0, 0, kHeight);
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.fillRect(image.rect(), g);
  return image;
}

QImage Default_Background() {
  QImage image = Sky(QColor(225, 238, 250), QColor(190, 215, 240));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 150));
  // Centres run from x 80 to 600 in steps of 130, at y 90 and 140 in turn. The last cloud reaches
  // x 670 and is cut off by the right edge.
  for (int i = 0; i < 5; ++i) p.drawEllipse(QPointF(80 + i * 130, 90 + (i % 2) * 50), 70, 28);
  return image;
}

QImage Sea_Background() {
  QImage image = Sky(QColor(200, 230, 250), QColor(40, 110, 170));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Each wave is filled from its crest to the bottom edge with a translucent colour. The rows
  // therefore lie over one another, and the water gets denser further down.
  for (int row = 0; row < 6; ++row) {
    QPainterPath wave;
    const double y0 = 230 + row * 45;
    wave.moveTo(0, y0);
    // A step of 8 divides 640 evenly, so the last point falls exactly on the right edge. The row
    // term shifts each crest sideways against the one above.
    for (int x = 0; x <= kWidth; x += 8) wave.lineTo(x, y0 + 8 * std::sin((x + row * 40) / 30.0));
    wave.lineTo(kWidth, kHeight);
    wave.lineTo(0, kHeight);
    p.fillPath(wave, QColor(30 + row * 8, 100 + row * 10, 160 + row * 8, 120));
  }
  return image;
}

QImage Forest_Background() {
  QImage image = Sky(QColor(220, 240, 215), QColor(120, 170, 110));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 9; ++i) {
    const double x = 30 + i * 72, h = 180 + (i % 3) * 40;
    p.setBrush(QColor(110, 80, 50));
    p.drawRect(QRectF(x - 6, kHeight - 60, 12, 60));
    p.setBrush(QColor(40 + (i % 2) * 20, 110 + (i % 3) * 15, 50));
    // The crown's base is at y 430, ten pixels below the trunk's top at 420, so no gap shows
    // between them. Heights of 180, 220 and 260 put the tips at y 240, 200 and 160.
    p.drawPolygon(QPolygonF({QPointF(x, kHeight - 60 - h), QPointF(x + 45, kHeight - 50), QPointF(x - 45, kHeight - 50)}));
  }
  return image;
}

void Write_Menu_Backgrounds(Course& course) {
  const QVector<Package_Source_Entry> entries = {
      {QStringLiteral("kuvat\\valikko\\Oletus.jpg"), Jpeg(Default_Background())},
      {QStringLiteral("kuvat\\valikko\\Meri.jpg"), Jpeg(Sea_Background())},
      {QStringLiteral("kuvat\\valikko\\Metsä.jpg"), Jpeg(Forest_Background())}};
  course.Write(QStringLiteral("kuvat/valikkotaustat.kiz"), Build_Package(entries));
}

// This step draws from constants alone, so it needs nothing that another step has written.
Step_Registration step(32, "menu backgrounds", Write_Menu_Backgrounds);

}  // namespace
}  // namespace mkcourse
