/*
 * Draws seven simple human figures with QPainter and returns each one paired with its number. A
 * Person record carries what differs between them, and Draw paints that record from back to front
 * onto the image that word_pictures::Blank supplies. Matching_Word_Pictures draws everything anew
 * on each call and keeps nothing between calls.
 */
#include "matching_pictures.h"

#include "word_picture_drawing.h"

#include <QPainter>

namespace mkcourse {

namespace {

using word_pictures::Pen;

struct Person {
  double scale = 1;          // children are smaller
  QColor hair;
  bool long_hair = false;
  QColor clothes;
  bool skirt = false;
  bool glasses = false;
};

QImage Draw(const Person& who) {
  QImage img = word_pictures::Blank();
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Moves the origin to the point between the feet, so body parts have negative y and scaling
  // shrinks a figure towards the ground. The head centre at -88 lands on y 24 at scale 1 and on y
  // 68 at scale 0.5.
  p.translate(80, 112);
  p.scale(who.scale, who.scale);
  // Legs, body, arms, head, hair.
  Pen(p, QColor(70, 70, 110));
  p.drawRect(QRectF(-14, -34, 10, 34));
  p.drawRect(QRectF(4, -34, 10, 34));
  Pen(p, who.clothes);
  if (who.skirt) p.drawPolygon(QPolygonF({QPointF(-18, -74), QPointF(18, -74), QPointF(26, -28), QPointF(-26, -28)}));
  else p.drawRoundedRect(QRectF(-18, -74, 36, 44), 6, 6);
  p.drawRect(QRectF(-30, -72, 10, 32));
  p.drawRect(QRectF(20, -72, 10, 32));
  // Long hair goes down before the head, so that the face covers its middle and leaves hair at the
  // sides.
  if (who.long_hair) {
    Pen(p, who.hair);
    p.drawRoundedRect(QRectF(-19, -104, 38, 40), 10, 10);
  }
  Pen(p, QColor(250, 215, 180));
  p.drawEllipse(QPointF(0, -88), 15, 15);
  Pen(p, who.hair);
  p.drawChord(QRectF(-16, -105, 32, 26), 0, 180 * 16);
  p.setBrush(QColor(60, 60, 60));
  p.drawEllipse(QPointF(-5, -88), 1.5, 1.5);
  p.drawEllipse(QPointF(5, -88), 1.5, 1.5);
  p.setBrush(Qt::NoBrush);
  // Angles are sixteenths of a degree, counter-clockwise from the right. From 200 the arc runs 140
  // degrees through the bottom, which makes a smile.
  p.drawArc(QRectF(-6, -86, 12, 8), 200 * 16, 140 * 16);
  if (who.glasses) {
    p.drawEllipse(QPointF(-6, -88), 5, 4);
    p.drawEllipse(QPointF(6, -88), 5, 4);
  }
  return img;
}

}  // namespace

std::vector<std::pair<int, QImage>> Matching_Word_Pictures() {
  return {
      {1000, Draw({1.0, QColor(215, 215, 215), true, QColor(150, 90, 160), true, true})},  // mormor
      {1001, Draw({1.05, QColor(110, 70, 40), false, QColor(60, 120, 200), false, false})},  // pappa
      {1002, Draw({1.0, QColor(200, 150, 60), true, QColor(220, 70, 90), true, false})},  // mamma
      {1003, Draw({0.8, QColor(120, 80, 40), false, QColor(70, 170, 90), false, false})},  // bror
      {1004, Draw({0.75, QColor(230, 190, 90), true, QColor(240, 160, 40), true, false})},  // syster
      {1400, Draw({1.0, QColor(235, 235, 235), false, QColor(120, 110, 90), false, true})},  // farfar
      {1401, Draw({0.5, QColor(240, 210, 150), false, QColor(250, 200, 220), false, false})},  // bebis
  };
}

}  // namespace mkcourse
