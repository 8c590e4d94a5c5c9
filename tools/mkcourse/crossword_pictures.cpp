/*
 * Paints twelve small word pictures from fixed shapes and hands them out paired with the numbers
 * 500 to 511. Each picture function takes a fresh canvas from Blank, turns on antialiasing and
 * paints back to front, calling Pen with a colour before the shapes that use it. Coordinates are
 * plain numbers reaching x = 146 and y = 114, so they depend on the size of the Blank canvas.
 * Pojke and Grabb share one figure, drawn by Child.
 */
#include "crossword_pictures.h"

#include "word_picture_drawing.h"

#include <QPainter>
#include <QPainterPath>

namespace mkcourse {

namespace {

using word_pictures::Blank;
using word_pictures::Pen;

// A child: head, body and legs; a cap for the second boy.
void Child(QPainter& p, const QColor& shirt, bool cap) {
  Pen(p, QColor(250, 215, 180));
  p.drawEllipse(QPointF(80, 32), 16, 16);
  if (cap) {
    Pen(p, QColor(200, 40, 40));
    // Angles are in sixteenths of a degree, so 180 * 16 keeps the upper half of the ellipse. Its
    // flat edge lies at y = 29, where the peak, from 26 to 31, covers it and sticks out 8 pixels
    // past the head.
    p.drawChord(QRectF(63, 14, 34, 30), 0, 180 * 16);
    p.drawRect(QRectF(80, 26, 24, 5));
  }
  Pen(p, shirt);
  p.drawRoundedRect(QRectF(62, 50, 36, 38), 6, 6);
  Pen(p, QColor(60, 80, 150));
  p.drawRect(QRectF(64, 88, 13, 26));
  p.drawRect(QRectF(83, 88, 13, 26));
}

QImage Pojke() {
  QImage img = Blank();
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Child(p, QColor(80, 170, 80), false);
  return img;
}

QImage Grabb() {
  QImage img = Blank();
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Child(p, QColor(240, 170, 40), true);
  return img;
}

QImage Tshirt() {
  QImage img = Blank();
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Pen(p, QColor(70, 130, 220));
  // The outline is mirrored about x = 80, as in 55 and 105 or 35 and 125, and drawPolygon closes
  // it from the last point to the first.
  p.drawPolygon(QPolygonF({QPointF(55, 20), QPointF(70, 14), QPointF(90, 14), QPointF(105, 20), QPointF(125, 42),
                           QPointF(110, 54), QPointF(102, 46), QPointF(102, 108), QPointF(58, 108), QPointF(58, 46),
                           QPointF(50, 54), QPointF(35, 42)}));
  return img;
}

QImage Sang() {
  QImage img = Blank();
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Pen(p, QColor(150, 100, 60));
  p.drawRect(QRectF(20, 40, 12, 60));
  p.drawRect(QRectF(128, 60, 12, 40));
  Pen(p, QColor(230, 230, 250));
  p.drawRect(QRectF(32, 66, 96, 22));
  Pen(p, QColor(255, 255, 255));
  // Painted after the mattress, which starts at y = 66, because the pillow reaches down to 68.
  p.drawRoundedRect(QRectF(36, 54, 28, 14), 5, 5);
  Pen(p, QColor(220, 80, 90));
  p.drawRect(QRectF(66, 58, 62, 10));
  return img;
}

QImage Kok() {
  QImage img = Blank();
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Pen(p, QColor(235, 235, 235));
  p.drawRect(QRectF(40, 40, 80, 70));
  Pen(p, QColor(60, 60, 60));
  p.drawEllipse(QPointF(60, 50), 8, 4);
  p.drawEllipse(QPointF(100, 50), 8, 4);
  Pen(p, QColor(200, 200, 200));
  p.drawRect(QRectF(50, 66, 60, 34));
  Pen(p, QColor(120, 120, 130));
  p.drawRect(QRectF(48, 22, 40, 18));  // a pot on the stove
  return img;
}

QImage Stol() {
  QImage img = Blank();
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Pen(p, QColor(170, 110, 60));
  p.drawRect(QRectF(55, 14, 10, 96));
  p.drawRect(QRectF(55, 62, 55, 10));
  p.drawRect(QRectF(100, 72, 10, 38));
  p.drawRect(QRectF(65, 14, 10, 48));
  return img;
}

QImage Bord() {
  QImage img = Blank();
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Pen(p, QColor(170, 110, 60));
  p.drawRect(QRectF(20, 44, 120, 12));
  p.drawRect(QRectF(28, 56, 10, 54));
  p.drawRect(QRectF(122, 56, 10, 54));
  return img;
}

QImage Dorr() {
  QImage img = Blank();
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Pen(p, QColor(150, 90, 50));
  p.drawRect(QRectF(52, 10, 56, 104));
  Pen(p, QColor(240, 200, 60));
  p.drawEllipse(QPointF(98, 64), 5, 5);
  return img;
}

QImage Skola() {
  QImage img = Blank();
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Pen(p, QColor(220, 120, 90));
  p.drawRect(QRectF(20, 44, 120, 66));
  Pen(p, QColor(120, 120, 140));
  // The roof overhangs the walls by 6 pixels on each side, and its base at y = 46 covers their
  // upper edge at 44.
  p.drawPolygon(QPolygonF({QPointF(14, 46), QPointF(80, 14), QPointF(146, 46)}));
  Pen(p, QColor(190, 220, 250));
  for (int x : {32, 60, 104, 124}) p.drawRect(QRectF(x - 6, 56, 14, 14));
  Pen(p, QColor(150, 90, 50));
  p.drawRect(QRectF(70, 78, 20, 32));
  Pen(p, QColor(240, 200, 60));
  p.drawEllipse(QPointF(80, 32), 6, 6);  // the bell
  return img;
}

QImage Penna() {
  QImage img = Blank();
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Pen(p, QColor(240, 200, 40));
  // The tip reuses the corners (30, 80) and (40, 96), and the rubber end reuses (110, 30) and
  // (120, 46), so all three polygons must move together or gaps open.
  p.drawPolygon(QPolygonF({QPointF(30, 80), QPointF(110, 30), QPointF(120, 46), QPointF(40, 96)}));
  Pen(p, QColor(240, 210, 170));
  p.drawPolygon(QPolygonF({QPointF(30, 80), QPointF(40, 96), QPointF(18, 102)}));
  Pen(p, QColor(230, 130, 150));
  p.drawPolygon(QPolygonF({QPointF(110, 30), QPointF(120, 46), QPointF(130, 40), QPointF(120, 24)}));
  return img;
}

QImage Larare() {
  QImage img = Blank();
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Pen(p, QColor(40, 100, 70));
  p.drawRect(QRectF(8, 14, 86, 60));  // the blackboard
  // Lines take their colour and width from the pen alone, so it is set directly here and again for
  // the arm.
  p.setPen(QPen(QColor(250, 250, 250), 3));
  p.drawLine(QPointF(20, 34), QPointF(50, 34));
  p.drawLine(QPointF(20, 50), QPointF(70, 50));
  Pen(p, QColor(250, 215, 180));
  p.drawEllipse(QPointF(120, 30), 14, 14);
  Pen(p, QColor(150, 80, 160));
  p.drawRoundedRect(QRectF(102, 46, 36, 44), 6, 6);
  Pen(p, QColor(60, 60, 90));
  p.drawRect(QRectF(104, 90, 13, 24));
  p.drawRect(QRectF(123, 90, 13, 24));
  p.setPen(QPen(QColor(60, 60, 60), 4));
  p.drawLine(QPointF(104, 56), QPointF(84, 44));  // the pointing arm
  return img;
}

QImage Tarta() {
  QImage img = Blank();
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Pen(p, QColor(250, 200, 220));
  p.drawRect(QRectF(30, 60, 100, 44));
  Pen(p, QColor(255, 250, 250));
  p.drawRect(QRectF(30, 52, 100, 12));
  // Each candle is centred on x and stands on the icing at y = 52. Its flame spans 16 to 28 and so
  // meets the candle's top; both colours are set again on each pass.
  for (int x : {55, 80, 105}) {
    Pen(p, QColor(120, 170, 240));
    p.drawRect(QRectF(x - 3, 28, 6, 24));
    Pen(p, QColor(250, 180, 40));
    p.drawEllipse(QPointF(x, 22), 4, 6);
  }
  Pen(p, QColor(220, 40, 60));
  p.drawEllipse(QPointF(45, 80), 6, 6);
  p.drawEllipse(QPointF(115, 80), 6, 6);
  return img;
}

}  // namespace

// Each call draws all twelve pictures anew. The number is what ties a picture to its word, so a
// new picture needs a number of its own.
std::vector<std::pair<int, QImage>> Crossword_Word_Pictures() {
  return {{500, Pojke()}, {501, Grabb()}, {502, Tshirt()}, {503, Sang()}, {504, Kok()},  {505, Stol()},
          {506, Bord()},  {507, Dorr()},  {508, Skola()},  {509, Penna()}, {510, Larare()}, {511, Tarta()}};
}

}  // namespace mkcourse
