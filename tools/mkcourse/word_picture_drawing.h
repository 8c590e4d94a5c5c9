#pragma once
// What the sample's word pictures share: the cream 160 x 120 sheet they are
// drawn on and the dark outline round every filled shape.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>

namespace mkcourse::word_pictures {

constexpr int W = 160, H = 120;

inline QImage Blank() {
  QImage img(W, H, QImage::Format_RGB32);
  img.fill(QColor(255, 250, 235));
  return img;
}

inline void Pen(QPainter& p, const QColor& fill) {
  p.setPen(QPen(QColor(60, 60, 60), 3));
  p.setBrush(fill);
}

}  // namespace mkcourse::word_pictures
