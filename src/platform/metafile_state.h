#pragma once
// What the two metafile players share: the drawing state of the old graphics
// interface (object table, selected pen, brush and font, text settings, the
// window's origin and extent) and its mapping onto a target rectangle.
#include <QBrush>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QRectF>

#include <cstdint>
#include <map>
#include <variant>

namespace platform::metafile_detail {

struct Pen_Object {
  int style;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none
  int width;  // logical units; 0 is one pixel
  std::uint32_t color;
};
struct Brush_Object {
  int style;  // 0 solid, 1 none, 2 hatched
  std::uint32_t color;
  int hatch;
};
struct Font_Object {
  int height;  // logical units: below 0 the character height, above 0 the cell height
  int weight;
  bool italic, underline, strikeout;
  QString face;
};
using Gdi_Object = std::variant<Pen_Object, Brush_Object, Font_Object>;

class Gdi_State {
 public:
  Gdi_State(QPainter* painter, const QRectF& target, const QRectF& defaultWindow);

  void Set_Window_Org(double x, double y);
  void Set_Window_Ext(double w, double h);

  void Select(const Gdi_Object& object);
  void Select_Stock(std::uint32_t stock);
  void Set_Text_Color(std::uint32_t bgr) { textColor_ = bgr; }
  void Set_Bk_Color(std::uint32_t bgr) { bkColor_ = bgr; }
  void Set_Bk_Mode(int mode) { opaqueText_ = (mode == 2); }
  void Set_Text_Align(int align) { textAlign_ = align; }

  void Move_To(double x, double y) { current_ = QPointF(x, y); }
  void Line_To(double x, double y);
  void Rectangle(double l, double t, double r, double b);
  void Round_Rect(double l, double t, double r, double b, double w, double h);
  void Ellipse(double l, double t, double r, double b);
  void Polygon(const QVector<QPointF>& points);
  void Polyline(const QVector<QPointF>& points);
  void Text_Out(double x, double y, const QString& text);

 private:
  QPointF Map(double x, double y) const;
  QRectF Map_Rect(double l, double t, double r, double b) const;
  void Apply_Pen();
  void Apply_Brush();

  QPainter* painter_;
  QRectF target_;
  QRectF window_;
  Pen_Object pen_{0, 0, 0};
  Brush_Object brush_{0, 0xFFFFFF, 0};
  Font_Object font_{0, 400, false, false, false, QString()};
  std::uint32_t textColor_ = 0;
  std::uint32_t bkColor_ = 0xFFFFFF;
  bool opaqueText_ = true;
  int textAlign_ = 0;
  QPointF current_;
};

}  // namespace platform::metafile_detail
