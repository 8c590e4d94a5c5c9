#pragma once
// Windows metafiles (the 16-bit kind, plain or with the 22-byte placeable
// header): a player for the records the course's pictures use, drawing on a
// QPainter, and a writer of the same records.
//
// Played: window origin and extent, map mode, pens, brushes and fonts with
// selection and deletion, text colour, back colour and mode, text alignment,
// move and line, rectangle, rounded rectangle, ellipse, polygon, polyline and
// text. Any other record is skipped. A file whose records do not fit it, or a
// known record too short for its values, is broken: nothing is drawn.
#include <QByteArray>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>

#include <cstdint>
#include <vector>

namespace platform {

constexpr std::uint32_t Placeable_Wmf_Key = 0x9AC6CDD7u;

// A metafile from its 18-byte header on, played into the target rectangle
// (the window extent fitted to it). False when the file is broken.
bool Play_Wmf(QPainter& painter, const QByteArray& metafile, const QRectF& target);
// A placeable metafile; its bounding box is the window until a record sets one.
bool Play_Placeable_Wmf(QPainter& painter, const QByteArray& placeable, const QRectF& target);
// The same checks without drawing.
bool Is_Playable_Wmf(const QByteArray& metafile);

class WmfWriter {
 public:
  // Logical coordinates run over the window; the placeable header's box is the
  // same rectangle at the given units per inch.
  WmfWriter(int width, int height, int unitsPerInch = 96);

  // Object creation returns the slot the player will give the object.
  int Create_Pen(int style, int width, std::uint32_t bgr);
  int Create_Brush(int style, std::uint32_t bgr, int hatch = 0);
  int Create_Font(int height, int weight, bool italic, const QString& face);
  void Select(int slot);
  void Delete(int slot);

  void Set_Window(int left, int top, int width, int height);
  void Set_Text_Color(std::uint32_t bgr);
  void Set_Bk_Mode(int mode);  // 1 transparent, 2 opaque
  void Set_Text_Align(int align);
  void Move_To(int x, int y);
  void Line_To(int x, int y);
  void Rectangle(int l, int t, int r, int b);
  void Round_Rect(int l, int t, int r, int b, int w, int h);
  void Ellipse(int l, int t, int r, int b);
  void Polygon(const QVector<QPoint>& points);
  void Polyline(const QVector<QPoint>& points);
  void Text_Out(int x, int y, const QString& text);
  // Any record, for tests: its function number and its 16-bit values.
  void Raw_Record(std::uint16_t function, const QVector<std::uint16_t>& words);

  // The metafile from its header on, and the placeable form.
  QByteArray Metafile() const;
  QByteArray Placeable() const;

 private:
  int New_Slot();
  void Record(std::uint16_t function, const QVector<std::uint16_t>& words);

  int width_, height_, unitsPerInch_;
  QByteArray records_;
  std::uint32_t largest_ = 0;
  std::vector<bool> slots_;
};

}  // namespace platform
