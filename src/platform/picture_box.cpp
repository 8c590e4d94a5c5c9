/*
 * Keeps an off-screen image for a box, with unit scales for placing drawing in it, and shows a
 * bare picture in a second, simpler control. Clearing only marks the box's image as plain; Synced
 * lays down the back colour and picture when the image is next wanted, by Print, a text measure or
 * a paint. Rebuild_Image carries drawing over to a new size. Coordinates pass from scale units
 * through twips to pixels, and both directions share the Twips_Per_Unit pair.
 */
#include "platform/picture_box.h"

#include "platform/vb.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <cmath>

namespace platform {

void Draw_Image_In_Region(QPainter& p, const QPoint& at, const QImage& image, const QRegion& region) {
  // Under a clip of several rectangles (a box that children cover) the raster
  // engine draws a picture span by span and hands the spans of a large one to
  // Qt's drawing threads, starting them at the first such paint; clipped to
  // one rectangle at a time it copies the rows itself.
  if (region.rectCount() <= 1) {
    p.drawImage(at, image);
    return;
  }
  const QRect picture(at, image.size());
  for (const QRect& r : region) {
    const QRect part = r & picture;
    if (part.isEmpty()) continue;
    p.setClipRect(part);
    p.drawImage(at, image);
  }
  // On this path the painter comes back with clipping off, so a clip the caller had set is gone.
  p.setClipping(false);
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  drawFont_ = font();
  drawFont_.setPointSizeF(8.25);
  // Qt no longer erases the background before a paint, so paintEvent has to cover every pixel
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::Set_Width(double twips) { resize(Twips_To_Pixels(twips), height()); }
void PictureBox::Set_Height(double twips) { resize(width(), Twips_To_Pixels(twips)); }
void PictureBox::Move_Twips(double left, double top, double w, double h) {
  setGeometry(Twips_To_Pixels(left), Twips_To_Pixels(top), Twips_To_Pixels(w), Twips_To_Pixels(h));
}
// A border takes two pixels on each side: a 100 by 50 drawing area needs an outer size of 104 by
// 54.
void PictureBox::Set_Pixel_Size(int w, int h) { resize(w + 4 * (border_ != 0), h + 4 * (border_ != 0)); }

void PictureBox::Set_BorderStyle(int style) {
  border_ = style ? 1 : 0;
  // The outer size stays the same while the drawing area changes by four pixels, so no resize
  // event would do this.
  Rebuild_Image();
  update();
}

double PictureBox::Twips_Per_Unit_X() const {
  switch (scaleMode_) {
    case Twips: return 1;
    case Points: return 20;
    case Pixels: return kTwipsPerPixel;
    case Characters: return 120;
    case Inches: return 1440;
    case Millimeters: return 1440 / 25.4;
    case Centimeters: return 1440 / 2.54;
    // In the user scale the units follow the box: 200 pixels across a scale width of 100 make a
    // unit two pixels wide. The setters ignore a zero extent, which keeps the divisor from being
    // zero.
    default: return Inner_Size().width() * double(kTwipsPerPixel) / scaleWidth_;
  }
}

double PictureBox::Twips_Per_Unit_Y() const {
  if (scaleMode_ == Characters) return 240;
  if (scaleMode_ == User) return Inner_Size().height() * double(kTwipsPerPixel) / scaleHeight_;
  return Twips_Per_Unit_X();
}

void PictureBox::Set_ScaleMode(int mode) {
  if (mode < User || mode > Centimeters) throw VbError(VbError::InvalidCall, "invalid scale mode");
  if (mode == User && scaleMode_ != User) {
    scaleLeft_ = scaleTop_ = 0;
    // Read while the old mode still holds, since in the user scale ScaleWidth would only return
    // this field. A box 100 pixels wide in Pixels mode gets a width of 100, so a unit keeps its
    // size.
    scaleWidth_ = ScaleWidth();
    scaleHeight_ = ScaleHeight();
  }
  scaleMode_ = mode;
}

double PictureBox::ScaleWidth() const {
  if (scaleMode_ == User) return scaleWidth_;
  return Inner_Size().width() * double(kTwipsPerPixel) / Twips_Per_Unit_X();
}

double PictureBox::ScaleHeight() const {
  if (scaleMode_ == User) return scaleHeight_;
  return Inner_Size().height() * double(kTwipsPerPixel) / Twips_Per_Unit_Y();
}

void PictureBox::Set_ScaleWidth(double w) {
  Set_ScaleMode(User);
  if (w != 0) scaleWidth_ = w;
}

void PictureBox::Set_ScaleHeight(double h) {
  Set_ScaleMode(User);
  if (h != 0) scaleHeight_ = h;
}

void PictureBox::Set_Scale(double left, double top, double right, double bottom) {
  Set_ScaleMode(User);
  scaleLeft_ = left;
  scaleTop_ = top;
  if (right != left) scaleWidth_ = right - left;
  // May be negative, which turns the axis round: with top 100 and bottom 0 over 200 pixels, y =
  // 100 falls on pixel 0 and y = 0 on pixel 200.
  if (bottom != top) scaleHeight_ = bottom - top;
}

double PictureBox::Scale_X_To_Pixels(double x) const {
  return (x - ScaleLeft()) * Twips_Per_Unit_X() / kTwipsPerPixel;
}
double PictureBox::Scale_Y_To_Pixels(double y) const {
  return (y - ScaleTop()) * Twips_Per_Unit_Y() / kTwipsPerPixel;
}
double PictureBox::Pixels_To_Scale_X(double px) const {
  return px * kTwipsPerPixel / Twips_Per_Unit_X() + ScaleLeft();
}
double PictureBox::Pixels_To_Scale_Y(double px) const {
  return px * kTwipsPerPixel / Twips_Per_Unit_Y() + ScaleTop();
}

void PictureBox::Set_AutoSize(bool on) {
  autoSize_ = on;
  if (on && !picture_.isNull()) Set_Pixel_Size(picture_.width(), picture_.height());
}

void PictureBox::Set_BackColor(std::uint32_t bgr) {
  backColor_ = bgr;
  Cls();
}

void PictureBox::Set_FontSize(double points) {
  if (points > 0) drawFont_.setPointSizeF(points);
}

void PictureBox::Print(const QString& text) {
  QPainter p(&Synced());
  p.setFont(drawFont_);
  p.setPen(From_Bgr(foreColor_));
  // Measured for the backing image, so that the metrics use its resolution and match what is drawn
  // there.
  const QFontMetricsF m(drawFont_, &image_);
  const QPointF at(Scale_X_To_Pixels(currentX_), Scale_Y_To_Pixels(currentY_));
  if (!fontTransparent_) p.fillRect(QRectF(at, QSizeF(m.horizontalAdvance(text), m.height())), From_Bgr(backColor_));
  // drawText places the baseline, while the current position is the top of the line: a top at 10
  // with an ascent of 12 draws at 22.
  p.drawText(QPointF(at.x(), at.y() + m.ascent()), text);
  currentX_ = ScaleLeft();
  currentY_ = Pixels_To_Scale_Y(at.y() + m.height());
  update();
}

double PictureBox::TextWidth(const QString& text) const {
  const QFontMetricsF m(drawFont_, &Synced());
  double widest = 0;
  for (const QString& line : text.split(u'\n')) widest = std::max(widest, m.horizontalAdvance(line));
  return widest * kTwipsPerPixel / Twips_Per_Unit_X();
}

double PictureBox::TextHeight(const QString& text) const {
  const QFontMetricsF m(drawFont_, &Synced());
  // An empty text still counts as one line.
  return m.height() * (text.count(u'\n') + 1) * kTwipsPerPixel / Twips_Per_Unit_Y();
}

void PictureBox::Set_Picture(const QImage& picture) {
  picture_ = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
  if (autoSize_ && !picture_.isNull()) Set_Pixel_Size(picture_.width(), picture_.height());
  Cls();
}

void PictureBox::Clear_Picture() {
  picture_ = QImage();
  Cls();
}

// Paints nothing itself; the old pixels stay in image_ until Synced replaces them, so several
// clears in a row cost one fill.
void PictureBox::Cls() {
  plain_ = true;
  currentX_ = ScaleLeft();
  currentY_ = ScaleTop();
  update();
}

bool PictureBox::Replace_Image(const QImage& picture) {
  if (picture.size() != Inner_Size() || picture.format() != QImage::Format_RGB32) return false;
  // Shares the pixels with the caller's image until one side is written to. The current position
  // stays, and the repaint is left to Refresh.
  image_ = picture;
  plain_ = false;
  return true;
}

QSize PictureBox::Inner_Size() const {
  const int inset = border_ ? 2 : 0;
  // At least one pixel each way, so the backing image is never null: a bordered box 3 pixels wide
  // would otherwise come out at -1.
  return QSize(std::max(1, width() - 2 * inset), std::max(1, height() - 2 * inset));
}

QImage& PictureBox::Synced() const {
  if (plain_) {
    // The back colour and the picture at the top-left, at the present size;
    // the old image's pixels are used again when it has that size
    plain_ = false;
    const QSize size = Inner_Size();
    // (pixels shared with the picture are not copied only to be painted over).
    if (image_.size() != size || image_.format() != QImage::Format_RGB32 || !image_.isDetached())
      image_ = QImage(size, QImage::Format_RGB32);
    image_.fill(From_Bgr(backColor_));
    if (!picture_.isNull()) {
      QPainter p(&image_);
      p.drawImage(0, 0, picture_);
    }
  } else {
    Rebuild_Image();
  }
  return image_;
}

void PictureBox::Rebuild_Image() const {
  // A plain box is made at its size when it is wanted.
  const QSize size = Inner_Size();
  // A plain image holds no drawing worth carrying over, and Synced will make it at the right size.
  if (plain_ || image_.size() == size) return;
  // What was drawn stays at the top-left, over the back colour and the picture.
  QImage fresh(size, QImage::Format_RGB32);
  fresh.fill(From_Bgr(backColor_));
  QPainter p(&fresh);
  if (!picture_.isNull()) p.drawImage(0, 0, picture_);
  // Drawn last, so earlier drawing wins over the picture; whatever lies beyond a smaller size is
  // lost for good.
  if (!image_.isNull()) p.drawImage(0, 0, image_);
  // The painter has to let go of the image before its pixels are moved away.
  p.end();
  image_ = std::move(fresh);
}

void PictureBox::resizeEvent(QResizeEvent*) { Rebuild_Image(); }

void PictureBox::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const int inset = border_ ? 2 : 0;
  if (border_) {
    // Each fill covers all but an edge of the one before. In a box 100 pixels wide, column 0 stays
    // grey, columns 1 and 98 dark and column 99 white, and the image takes 2 to 97.
    p.fillRect(rect(), QColor(128, 128, 128));
    p.fillRect(rect().adjusted(1, 1, 0, 0), QColor(255, 255, 255));
    p.fillRect(rect().adjusted(1, 1, -1, -1), QColor(64, 64, 64));
  }
  Draw_Image_In_Region(p, QPoint(inset, inset), Synced(), event->region());
}

ImageControl::ImageControl(QWidget* parent) : QWidget(parent) {}

void ImageControl::Move_Twips(double left, double top, double w, double h) {
  setGeometry(Twips_To_Pixels(left), Twips_To_Pixels(top), Twips_To_Pixels(w), Twips_To_Pixels(h));
}

void ImageControl::Set_Stretch(bool on) {
  stretch_ = on;
  update();
}

void ImageControl::Set_Picture(const QImage& picture) {
  picture_ = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
  // A null picture leaves the control at its present size.
  if (!stretch_ && !picture_.isNull()) resize(picture_.size());
  update();
}

void ImageControl::paintEvent(QPaintEvent* event) {
  // With nothing painted, what lies behind the control stays visible.
  if (picture_.isNull()) return;
  QPainter p(this);
  // A stretched picture of the control's own size is drawn as it is.
  if (stretch_ && picture_.size() != size()) p.drawImage(rect(), picture_);
  else Draw_Image_In_Region(p, QPoint(0, 0), picture_, event->region());
}

}  // namespace platform
