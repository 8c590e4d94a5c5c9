#include "platform/picture_box.h"

#include "platform/vb.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace platform {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  drawFont_ = font();
  drawFont_.setPointSizeF(8.25);
  setAttribute(Qt::WA_OpaquePaintEvent);
  Rebuild_Image(false);
}

void PictureBox::Set_Width(double twips) { resize(Twips_To_Pixels(twips), height()); }
void PictureBox::Set_Height(double twips) { resize(width(), Twips_To_Pixels(twips)); }
void PictureBox::Move_Twips(double left, double top, double w, double h) {
  setGeometry(Twips_To_Pixels(left), Twips_To_Pixels(top), Twips_To_Pixels(w), Twips_To_Pixels(h));
}
void PictureBox::Set_Pixel_Size(int w, int h) { resize(w + 4 * (border_ != 0), h + 4 * (border_ != 0)); }

void PictureBox::Set_BorderStyle(int style) {
  border_ = style ? 1 : 0;
  Rebuild_Image(true);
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
    default: return Synced().width() ? Synced().width() * double(kTwipsPerPixel) / scaleWidth_ : 1;
  }
}

double PictureBox::Twips_Per_Unit_Y() const {
  if (scaleMode_ == Characters) return 240;
  if (scaleMode_ == User) return Synced().height() ? Synced().height() * double(kTwipsPerPixel) / scaleHeight_ : 1;
  return Twips_Per_Unit_X();
}

void PictureBox::Set_ScaleMode(int mode) {
  if (mode < User || mode > Centimeters) throw VbError(VbError::InvalidCall, "invalid scale mode");
  if (mode == User && scaleMode_ != User) {
    scaleLeft_ = scaleTop_ = 0;
    scaleWidth_ = ScaleWidth();
    scaleHeight_ = ScaleHeight();
  }
  scaleMode_ = mode;
}

double PictureBox::ScaleWidth() const {
  if (scaleMode_ == User) return scaleWidth_;
  return Synced().width() * double(kTwipsPerPixel) / Twips_Per_Unit_X();
}

double PictureBox::ScaleHeight() const {
  if (scaleMode_ == User) return scaleHeight_;
  return Synced().height() * double(kTwipsPerPixel) / Twips_Per_Unit_Y();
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
  const QFontMetricsF m(drawFont_, &image_);
  const QPointF at(Scale_X_To_Pixels(currentX_), Scale_Y_To_Pixels(currentY_));
  if (!fontTransparent_) p.fillRect(QRectF(at, QSizeF(m.horizontalAdvance(text), m.height())), From_Bgr(backColor_));
  p.drawText(QPointF(at.x(), at.y() + m.ascent()), text);
  currentX_ = ScaleLeft();
  currentY_ = Pixels_To_Scale_Y(at.y() + m.height());
  update();
}

double PictureBox::TextWidth(const QString& text) const {
  const QFontMetricsF m(drawFont_, &image_);
  double widest = 0;
  for (const QString& line : text.split(u'\n')) widest = std::max(widest, m.horizontalAdvance(line));
  return widest * kTwipsPerPixel / Twips_Per_Unit_X();
}

double PictureBox::TextHeight(const QString& text) const {
  const QFontMetricsF m(drawFont_, &image_);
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

void PictureBox::Cls() {
  Synced();
  image_.fill(From_Bgr(backColor_));
  if (!picture_.isNull()) {
    QPainter p(&image_);
    p.drawImage(0, 0, picture_);
  }
  currentX_ = ScaleLeft();
  currentY_ = ScaleTop();
  update();
}

QImage& PictureBox::Synced() const {
  Rebuild_Image(true);
  return image_;
}

void PictureBox::Rebuild_Image(bool keep) const {
  const int inset = border_ ? 2 : 0;
  const QSize size(std::max(1, width() - 2 * inset), std::max(1, height() - 2 * inset));
  if (image_.size() == size) return;
  QImage fresh(size, QImage::Format_RGB32);
  fresh.fill(From_Bgr(backColor_));
  QPainter p(&fresh);
  if (!picture_.isNull()) p.drawImage(0, 0, picture_);
  if (keep && !image_.isNull()) p.drawImage(0, 0, image_);
  p.end();
  image_ = std::move(fresh);
}

void PictureBox::resizeEvent(QResizeEvent*) { Rebuild_Image(true); }

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int inset = border_ ? 2 : 0;
  if (border_) {
    p.fillRect(rect(), QColor(128, 128, 128));
    p.fillRect(rect().adjusted(1, 1, 0, 0), QColor(255, 255, 255));
    p.fillRect(rect().adjusted(1, 1, -1, -1), QColor(64, 64, 64));
  }
  p.drawImage(inset, inset, Synced());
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
  if (!stretch_ && !picture_.isNull()) resize(picture_.size());
  update();
}

void ImageControl::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter p(this);
  if (stretch_) p.drawImage(rect(), picture_);
  else p.drawImage(0, 0, picture_);
}

}  // namespace platform
