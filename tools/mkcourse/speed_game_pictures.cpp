#include "speed_game_pictures.h"

#include "image_bytes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace mkcourse {

QImage Speed_Game_Background() {
  // The screen stretches it between the bars: the best-results panel on the
  // left, the five balls right of the middle, the points at the top right.
  const int W = 1024, H = 640;
  QImage image(W, H, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, H);
  sky.setColorAt(0, QColor(18, 40, 92));
  sky.setColorAt(1, QColor(20, 96, 120));
  p.fillRect(image.rect(), sky);
  // A few stars.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 220, 170));
  for (int i = 0; i < 60; ++i) {
    const int x = (i * 397) % W, y = (i * 211) % (H / 2);
    p.drawEllipse(QPointF(x, y), 1.5, 1.5);
  }
  // The panel where the best results and the challenge words stand.
  p.setBrush(QColor(250, 242, 214));
  p.setPen(QPen(QColor(150, 110, 60), 6));
  p.drawRoundedRect(QRectF(W * 0.05, H * 0.14, W * 0.39, H * 0.59), 24, 24);
  // The stage of the balls.
  QRadialGradient stage(QPointF(W * 0.72, H * 0.514), W * 0.19);
  stage.setColorAt(0, QColor(60, 70, 120));
  stage.setColorAt(0.8, QColor(30, 36, 80));
  stage.setColorAt(1, QColor(30, 36, 80, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(stage);
  p.drawEllipse(QPointF(W * 0.72, H * 0.514), W * 0.19, W * 0.19);
  // The plate of the points, under the labels "Pisteet:" and the points (the screen puts them
  // 7.3 % to 12 % of the window's height down, which is 8 % to 15 % of this picture between the bars).
  p.setBrush(QColor(10, 20, 50));
  p.setPen(QPen(QColor(240, 200, 80), 3));
  p.drawRoundedRect(QRectF(W * 0.625, H * 0.065, W * 0.19, H * 0.1), 12, 12);
  p.end();
  return image;
}

Sample_Package Sample_Speed_Game_Package() {
  return {QStringLiteral("peli.kiz"), {{QStringLiteral("kuvat\\peli\\tausta.jpg"), Jpeg(Speed_Game_Background())}}};
}

}  // namespace mkcourse
