#pragma once
// Enhanced metafiles: a player for the records the course's pictures use,
// drawing on a QPainter, and a writer of the same records.
//
// Played: window origin and extent, pens, brushes and fonts (with the stock
// objects), selection and deletion, text colour, back colour and mode, text
// alignment, move and line, rectangle, rounded rectangle, ellipse, polygons and
// polylines (32- and 16-bit points) and wide text. Any other record is skipped.
// A file whose records do not fit it, or a known record too short for its
// values, is broken: nothing is drawn.
#include <QByteArray>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>

#include <cstdint>
#include <vector>

namespace platform {

constexpr std::uint32_t Emf_Signature = 0x464D4520u;  // " EMF"
// Stock objects are selected with the high bit set.
constexpr std::uint32_t Emf_Stock = 0x80000000u;

// Played into the target rectangle, the window (or else the header's bounds)
// fitted to it. False when the file is broken.
bool Play_Emf(QPainter& painter, const QByteArray& emf, const QRectF& target);
bool Is_Playable_Emf(const QByteArray& emf);

class EmfWriter {
 public:
  EmfWriter(int width, int height);

  // Object creation returns the handle number the records use.
  int Create_Pen(int style, int width, std::uint32_t bgr);
  int Create_Brush(int style, std::uint32_t bgr, int hatch = 0);
  int Create_Font(int height, int weight, bool italic, const QString& face);
  void Select(std::uint32_t handle);  // a handle or Emf_Stock + stock number
  void Delete(int handle);

  void Set_Window(int left, int top, int width, int height);
  void Set_Text_Color(std::uint32_t bgr);
  void Set_Bk_Mode(int mode);
  void Set_Text_Align(int align);
  void Move_To(int x, int y);
  void Line_To(int x, int y);
  void Rectangle(int l, int t, int r, int b);
  void Round_Rect(int l, int t, int r, int b, int w, int h);
  void Ellipse(int l, int t, int r, int b);
  void Polygon(const QVector<QPoint>& points);
  void Polyline(const QVector<QPoint>& points);
  void Text_Out(int x, int y, const QString& text);
  // Any record, for tests: its type and its bytes after the type and size.
  void Raw_Record(std::uint32_t type, const QByteArray& body);

  QByteArray Bytes() const;

 private:
  void Record(std::uint32_t type, const QByteArray& body);
  int New_Handle();

  int width_, height_;
  QByteArray records_;
  std::uint32_t count_ = 0;
  std::vector<bool> handles_{true};  // handle 0 is the file itself
};

}  // namespace platform
