/*
 * Keeps the drawing state of a metafile and draws its figures with a QPainter. Coordinates arrive
 * in logical units and pass through Map, which scales the window onto the target rectangle.
 * Selecting a pen, brush or font only stores it; each figure puts what it needs on the painter
 * just before drawing, so changes affect later figures only.
 */
#include "platform/metafile_state.h"

#include "platform/picture_box.h"

#include <QFontMetricsF>

#include <cmath>

namespace platform::metafile_detail {

Gdi_State::Gdi_State(QPainter* painter, const QRectF& target, const QRectF& defaultWindow)
    : painter_(painter), target_(target), window_(defaultWindow) {
  // Map divides by the window's extent, so 0 must not remain. The target's own size stands in,
  // making one unit one pixel, or 1 if that is 0 too.
  if (window_.width() == 0) window_.setWidth(target.width() ? target.width() : 1);
  if (window_.height() == 0) window_.setHeight(target.height() ? target.height() : 1);
}

// Moves the window and keeps its extent, as Set_Window_Ext keeps the origin, so the two may come
// in either order.
void Gdi_State::Set_Window_Org(double x, double y) { window_.moveTopLeft(QPointF(x, y)); }

void Gdi_State::Set_Window_Ext(double w, double h) {
  // An extent of 0 cannot map anything; the call fails and the old one stays.
  if (w == 0 || h == 0) return;
  window_.setSize(QSizeF(w, h));
}

QPointF Gdi_State::Map(double x, double y) const {
  // With a target 200 wide from 0 and a window from 100 with width 400, x 300 maps to (300 - 100)
  // * 200 / 400 = 100. A negative extent turns the axis round.
  return QPointF(target_.left() + (x - window_.left()) * target_.width() / window_.width(),
                 target_.top() + (y - window_.top()) * target_.height() / window_.height());
}

// Swapped corners or a reversed axis are put in order first, so that the pixel always comes off
// the right and bottom: edges mapped to 50 and 10 give 10 to 49.
QRectF Gdi_State::Map_Rect(double l, double t, double r, double b) const {
  // The right and bottom edges lie outside the figure, as in the old interface.
  return QRectF(Map(l, t), Map(r, b)).normalized().adjusted(0, 0, -1, -1);
}

void Gdi_State::Select(const Gdi_Object& object) {
  if (auto* p = std::get_if<Pen_Object>(&object)) pen_ = *p;
  else if (auto* b = std::get_if<Brush_Object>(&object)) brush_ = *b;
  else if (auto* f = std::get_if<Font_Object>(&object)) font_ = *f;
}

// 0 to 4 are solid brushes from white through greys to black, 5 fills nothing, 6 and 7 are a white
// and a black pen, and 8 draws no outline. Other numbers keep the present selection.
void Gdi_State::Select_Stock(std::uint32_t stock) {
  switch (stock) {
    case 0: brush_ = {0, 0xFFFFFF, 0}; break;
    case 1: brush_ = {0, 0xC0C0C0, 0}; break;
    case 2: brush_ = {0, 0x808080, 0}; break;
    case 3: brush_ = {0, 0x404040, 0}; break;
    case 4: brush_ = {0, 0x000000, 0}; break;
    case 5: brush_ = {1, 0, 0}; break;
    case 6: pen_ = {0, 0, 0xFFFFFF}; break;
    case 7: pen_ = {0, 0, 0x000000}; break;
    case 8: pen_ = {5, 0, 0}; break;
    default: break;
  }
}

// Needed before every figure, since Text_Out leaves its own pen on the painter.
void Gdi_State::Apply_Pen() {
  if (pen_.style == 5) {
    painter_->setPen(Qt::NoPen);
    return;
  }
  const double scale = std::abs(target_.width() / window_.width());
  QPen pen(From_Bgr(pen_.color));
  // Widths of 0 and 1 stay one pixel at every scale. At scale 0.5 a width of 10 gives 5; at 0.1 a
  // width of 4 would give 0.4 and is raised to 1.
  pen.setWidthF(pen_.width <= 1 ? 1.0 : std::max(1.0, pen_.width * scale));
  static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                        Qt::DashDotDotLine};
  pen.setStyle(pen_.style >= 0 && pen_.style < 5 ? styles[pen_.style] : Qt::SolidLine);
  pen.setJoinStyle(Qt::MiterJoin);
  painter_->setPen(pen);
}

void Gdi_State::Apply_Brush() {
  if (brush_.style == 1) {
    painter_->setBrush(Qt::NoBrush);
    return;
  }
  Qt::BrushStyle style = Qt::SolidPattern;
  if (brush_.style == 2) {
    static const Qt::BrushStyle hatches[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                             Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    style = brush_.hatch >= 0 && brush_.hatch < 6 ? hatches[brush_.hatch] : Qt::CrossPattern;
  }
  painter_->setBrush(QBrush(From_Bgr(brush_.color), style));
}

void Gdi_State::Line_To(double x, double y) {
  Apply_Pen();
  painter_->drawLine(Map(current_.x(), current_.y()), Map(x, y));
  // Stored in logical units, so a window change before the next line maps this point anew.
  current_ = QPointF(x, y);
}

void Gdi_State::Rectangle(double l, double t, double r, double b) {
  Apply_Pen();
  Apply_Brush();
  painter_->drawRect(Map_Rect(l, t, r, b));
}

void Gdi_State::Round_Rect(double l, double t, double r, double b, double w, double h) {
  Apply_Pen();
  Apply_Brush();
  const QRectF box = Map_Rect(l, t, r, b);
  const double sx = std::abs(target_.width() / window_.width()), sy = std::abs(target_.height() / window_.height());
  // The corner is given by its full width and height, but Qt takes radii, hence the halves.
  painter_->drawRoundedRect(box, w * sx / 2, h * sy / 2);
}

void Gdi_State::Ellipse(double l, double t, double r, double b) {
  Apply_Pen();
  Apply_Brush();
  painter_->drawEllipse(Map_Rect(l, t, r, b));
}

void Gdi_State::Polygon(const QVector<QPointF>& points) {
  Apply_Pen();
  Apply_Brush();
  QPolygonF mapped;
  for (const auto& p : points) mapped << Map(p.x(), p.y());
  // Odd-even filling leaves the parts that a self-crossing outline encloses twice empty.
  painter_->drawPolygon(mapped, Qt::OddEvenFill);
}

// Stays open and unfilled, and neither uses nor moves the current point.
void Gdi_State::Polyline(const QVector<QPointF>& points) {
  Apply_Pen();
  QPolygonF mapped;
  for (const auto& p : points) mapped << Map(p.x(), p.y());
  painter_->drawPolyline(mapped);
}

void Gdi_State::Text_Out(double x, double y, const QString& text) {
  QFont font(font_.face.isEmpty() ? QStringLiteral("Sans Serif") : font_.face);
  const double sy = std::abs(target_.height() / window_.height());
  const double h = std::abs(font_.height) * sy;
  // A cell height includes space above the letters, so about 0.8 of it is taken as the character
  // size. At scale 0.5 a height of -20 gives 10 pixels, 20 gives 8, and 0 gives the default 12.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(font_.height > 0 ? h * 0.8 : h ? h : 12))));
  font.setWeight(font_.weight >= 600 ? QFont::Bold : QFont::Normal);
  font.setItalic(font_.italic);
  font.setUnderline(font_.underline);
  font.setStrikeOut(font_.strikeout);
  const QFontMetricsF m(font);
  QPointF at = Map(x, y);
  const double w = m.horizontalAdvance(text);
  // Both bits are compared together because the value for centred contains the bit for right; the
  // vertical test works the same way.
  if ((textAlign_ & 6) == 6) at.rx() -= w / 2;       // centred
  else if ((textAlign_ & 6) == 2) at.rx() -= w;      // right
  if ((textAlign_ & 24) == 24) at.ry() -= m.ascent();  // baseline
  else if ((textAlign_ & 24) == 8) at.ry() -= m.height();  // bottom
  // Has to come before the text, which it would otherwise cover.
  if (opaqueText_) painter_->fillRect(QRectF(at, QSizeF(w, m.height())), From_Bgr(bkColor_));
  painter_->setFont(font);
  painter_->setPen(From_Bgr(textColor_));
  // The point holds the top left corner of the text, while drawText wants the baseline, so the
  // ascent is added back.
  painter_->drawText(QPointF(at.x(), at.y() + m.ascent()), text);
}

}  // namespace platform::metafile_detail
