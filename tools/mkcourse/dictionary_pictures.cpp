/*
 * Draws the dictionary's word pictures with QPainter and hands them out as pairs of number and
 * image. Each drawing function passes a lambda to Picture, which supplies the canvas and an
 * antialiased painter. Later shapes cover earlier ones, so the order of calls within a drawing
 * matters. Dictionary_Word_Pictures runs every drawing function anew on each call and keeps
 * nothing between calls.
 */
#include "dictionary_pictures.h"

#include "word_picture_drawing.h"

#include <QPainter>
#include <QPainterPath>

namespace mkcourse {

namespace {

using word_pictures::Blank;
using word_pictures::H;
using word_pictures::Pen;
using word_pictures::W;

template <class Draw>
QImage Picture(Draw draw) {
  QImage img = Blank();
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  draw(p);
  return img;
}

QImage Lampa() {
  return Picture([](QPainter& p) {
    Pen(p, QColor(120, 120, 120));
    p.drawRect(QRectF(76, 60, 8, 40));
    p.drawRoundedRect(QRectF(56, 98, 48, 10), 4, 4);
    // The shade comes after the post and covers its top: the post starts at y 60, the shade ends
    // at y 62.
    Pen(p, QColor(250, 210, 90));
    p.drawPolygon(QPolygonF({QPointF(58, 62), QPointF(102, 62), QPointF(90, 18), QPointF(70, 18)}));
  });
}

QImage Fonster() {
  return Picture([](QPainter& p) {
    Pen(p, QColor(170, 215, 245));
    p.drawRect(QRectF(45, 15, 70, 90));
    p.drawLine(QPointF(80, 15), QPointF(80, 105));
    p.drawLine(QPointF(45, 60), QPointF(115, 60));
  });
}

QImage Nyckel() {
  return Picture([](QPainter& p) {
    Pen(p, QColor(230, 190, 60));
    p.drawEllipse(QPointF(50, 60), 20, 20);
    p.drawRect(QRectF(70, 55, 60, 10));
    p.drawRect(QRectF(112, 65, 8, 14));
    p.drawRect(QRectF(98, 65, 8, 10));
    // The hole is no real opening but a lighter disc painted over the bow, so it must come last.
    Pen(p, QColor(255, 250, 235));
    p.drawEllipse(QPointF(50, 60), 7, 7);
  });
}

QImage Klocka() {
  return Picture([](QPainter& p) {
    Pen(p, QColor(255, 255, 255));
    p.drawEllipse(QPointF(80, 60), 42, 42);
    // The hands need a thicker, round-ended pen than the rim. The longer one points to twelve and
    // the shorter to three, so the clock shows three o'clock.
    p.setPen(QPen(QColor(60, 60, 60), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(80, 60), QPointF(80, 30));
    p.drawLine(QPointF(80, 60), QPointF(102, 60));
  });
}

QImage Banan() {
  return Picture([](QPainter& p) {
    Pen(p, QColor(250, 220, 60));
    QPainterPath path;
    path.moveTo(30, 40);
    path.quadTo(80, 120, 135, 35);
    // The second curve runs back to the starting point with a shallower bend, which closes the
    // crescent.
    path.quadTo(80, 90, 30, 40);
    p.drawPath(path);
  });
}

QImage Apelsin() {
  return Picture([](QPainter& p) {
    Pen(p, QColor(250, 150, 30));
    p.drawEllipse(QPointF(80, 64), 38, 38);
    Pen(p, QColor(70, 150, 60));
    p.drawEllipse(QRectF(80, 16, 22, 12));
  });
}

QImage Brod() {
  return Picture([](QPainter& p) {
    Pen(p, QColor(210, 150, 80));
    p.drawRoundedRect(QRectF(25, 40, 110, 55), 26, 26);
    p.setPen(QPen(QColor(150, 95, 40), 3));
    for (int x : {55, 80, 105}) p.drawLine(QPointF(x - 6, 50), QPointF(x + 6, 70));
  });
}

QImage Ost() {
  return Picture([](QPainter& p) {
    Pen(p, QColor(250, 210, 80));
    p.drawPolygon(QPolygonF({QPointF(25, 90), QPointF(135, 90), QPointF(135, 45), QPointF(25, 75)}));
    Pen(p, QColor(235, 180, 50));
    p.drawEllipse(QPointF(70, 78), 6, 5);
    p.drawEllipse(QPointF(110, 66), 8, 7);
  });
}

QImage Agg() {
  return Picture([](QPainter& p) {
    Pen(p, QColor(250, 245, 230));
    p.drawEllipse(QPointF(80, 62), 30, 40);
  });
}

QImage Mossa() {
  return Picture([](QPainter& p) {
    Pen(p, QColor(200, 60, 60));
    // Qt counts angles in sixteenths of a degree, so 180 * 16 is a half turn and gives the upper
    // half of the ellipse. Its flat edge lies at y 80, hidden by the band from y 72 to 88.
    p.drawChord(QRectF(35, 30, 90, 100), 0, 180 * 16);
    Pen(p, QColor(240, 240, 240));
    p.drawRoundedRect(QRectF(32, 72, 96, 16), 6, 6);
    p.drawEllipse(QPointF(80, 28), 10, 10);
  });
}

QImage Moln() {
  return Picture([](QPainter& p) {
    // The sky fills the whole canvas without an outline, which would otherwise frame the picture.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 225, 250));
    p.drawRect(0, 0, W, H);
    Pen(p, QColor(255, 255, 255));
    QPainterPath cloud;
    cloud.addEllipse(QPointF(60, 70), 28, 22);
    cloud.addEllipse(QPointF(85, 55), 30, 28);
    cloud.addEllipse(QPointF(110, 72), 24, 20);
    // simplified() merges the three overlapping ellipses into one outline; without it their inner
    // edges would show.
    p.drawPath(cloud.simplified());
  });
}

QImage Sten() {
  return Picture([](QPainter& p) {
    Pen(p, QColor(150, 150, 150));
    p.drawPolygon(QPolygonF({QPointF(30, 95), QPointF(45, 55), QPointF(80, 38), QPointF(118, 50), QPointF(135, 95)}));
  });
}

QImage Cykel() {
  return Picture([](QPainter& p) {
    Pen(p, Qt::NoBrush);
    // Without a brush the wheels stay open rings and the frame lines are not filled.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(42, 80), 24, 24);
    p.drawEllipse(QPointF(118, 80), 24, 24);
    p.setPen(QPen(QColor(40, 110, 200), 4));
    p.drawPolyline(QPolygonF({QPointF(42, 80), QPointF(70, 80), QPointF(100, 50), QPointF(118, 80)}));
    p.drawLine(QPointF(70, 80), QPointF(60, 50));
    p.drawLine(QPointF(52, 48), QPointF(70, 48));
    p.drawLine(QPointF(100, 50), QPointF(96, 38));
  });
}

}  // namespace

std::vector<std::pair<int, QImage>> Dictionary_Word_Pictures() {
  // Keep the numbers ascending when adding a picture, as the header promises.
  return {{129, Lampa()}, {130, Fonster()}, {135, Nyckel()}, {136, Klocka()}, {154, Banan()},
          {155, Apelsin()}, {156, Brod()},  {158, Ost()},     {164, Agg()},    {203, Mossa()},
          {209, Moln()},   {220, Sten()},   {225, Cykel()}};
}

}  // namespace mkcourse
