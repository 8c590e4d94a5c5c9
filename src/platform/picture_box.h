#pragma once
// The picture box and image control that every screen draws on. A picture box
// keeps a backing image (its drawing surface, always RGB32) and a persistent
// picture; sizes of controls are in twips, the inside of a box in the units of
// its scale mode. Colours cross this boundary as &HBBGGRR numbers.
#include "platform/colour.h"
#include "platform/twips.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QWidget>

#include <cstdint>

class QPainter;
class QRegion;

namespace platform {

// Draws the picture at `at`, unscaled, over the parts of `region` (a paint
// event's region) it covers: the pixels of one drawImage, without Qt's
// drawing threads.
void Draw_Image_In_Region(QPainter& p, const QPoint& at, const QImage& image, const QRegion& region);

// A window that draws on a backing image of its own (a form painted by the
// program) implements this, so that drawing routines can target it.
class Form_Surface {
 public:
  virtual ~Form_Surface() = default;
  virtual QImage& Form_Image() = 0;
};

class PictureBox : public QWidget {
  Q_OBJECT

 public:
  // Scale modes: 0 user, 1 twips, 2 points, 3 pixels, 4 characters, 5 inches, 6 mm, 7 cm.
  enum { User = 0, Twips = 1, Points = 2, Pixels = 3, Characters = 4, Inches = 5, Millimeters = 6, Centimeters = 7 };
  static constexpr int ColorOnColor = 3;

  explicit PictureBox(QWidget* parent = nullptr);

  // Outer size and place in twips.
  int Left() const { return x() * kTwipsPerPixel; }
  int Top() const { return y() * kTwipsPerPixel; }
  int Width() const { return width() * kTwipsPerPixel; }
  int Height() const { return height() * kTwipsPerPixel; }
  void Set_Width(double twips);
  void Set_Height(double twips);
  void Move_Twips(double left, double top, double width, double height);
  // Outer size in pixels, the way code that sizes a box to a picture sets it.
  void Set_Pixel_Size(int width, int height);

  // 0 none, 1 fixed single (a two-pixel sunken border inside the outer size).
  int BorderStyle() const { return border_; }
  void Set_BorderStyle(int style);
  // The drawing area in pixels.
  int Inner_Width() const { return Inner_Size().width(); }
  int Inner_Height() const { return Inner_Size().height(); }

  int ScaleMode() const { return scaleMode_; }
  void Set_ScaleMode(int mode);
  double ScaleWidth() const;
  double ScaleHeight() const;
  double ScaleLeft() const { return scaleMode_ == User ? scaleLeft_ : 0; }
  double ScaleTop() const { return scaleMode_ == User ? scaleTop_ : 0; }
  // Setting a scale dimension switches to the user scale.
  void Set_ScaleWidth(double width);
  void Set_ScaleHeight(double height);
  void Set_Scale(double left, double top, double right, double bottom);
  // Scale units to pixels and back, inside the drawing area.
  double Scale_X_To_Pixels(double x) const;
  double Scale_Y_To_Pixels(double y) const;
  double Pixels_To_Scale_X(double px) const;
  double Pixels_To_Scale_Y(double px) const;

  bool AutoRedraw() const { return autoRedraw_; }
  void Set_AutoRedraw(bool on) { autoRedraw_ = on; }
  bool AutoSize() const { return autoSize_; }
  void Set_AutoSize(bool on);
  int StretchMode() const { return stretchMode_; }
  void Set_StretchMode(int mode) { stretchMode_ = mode; }

  std::uint32_t BackColor() const { return backColor_; }
  // As on the original control, a new back colour clears what was drawn.
  void Set_BackColor(std::uint32_t bgr);
  std::uint32_t ForeColor() const { return foreColor_; }
  void Set_ForeColor(std::uint32_t bgr) { foreColor_ = bgr; }

  // Font state used by Print and the text measures.
  QString FontName() const { return drawFont_.family(); }
  void Set_FontName(const QString& name) { drawFont_.setFamily(name); }
  double FontSize() const { return drawFont_.pointSizeF(); }
  void Set_FontSize(double points);
  bool FontBold() const { return drawFont_.bold(); }
  void Set_FontBold(bool on) { drawFont_.setBold(on); }
  bool FontItalic() const { return drawFont_.italic(); }
  void Set_FontItalic(bool on) { drawFont_.setItalic(on); }
  bool FontUnderline() const { return drawFont_.underline(); }
  void Set_FontUnderline(bool on) { drawFont_.setUnderline(on); }
  bool FontTransparent() const { return fontTransparent_; }
  void Set_FontTransparent(bool on) { fontTransparent_ = on; }
  const QFont& Draw_Font() const { return drawFont_; }
  void Set_Draw_Font(const QFont& font) { drawFont_ = font; }

  double CurrentX() const { return currentX_; }
  double CurrentY() const { return currentY_; }
  void Set_CurrentX(double x) { currentX_ = x; }
  void Set_CurrentY(double y) { currentY_ = y; }
  // Draws one line of text at the current position and moves to the next line.
  void Print(const QString& text);
  double TextWidth(const QString& text) const;
  double TextHeight(const QString& text) const;

  // The drawing surface (what the box shows).
  QImage& hdc() { return Synced(); }
  const QImage& Image() const { return Synced(); }
  // The persistent picture, redrawn at the top-left by Cls.
  const QImage& Picture() const { return picture_; }
  void Set_Picture(const QImage& picture);
  // The picture as the whole drawing surface, as it stands: true when it has
  // the drawing area's size and the surface's format, else false and nothing
  // changes (the same as drawing it over the whole of hdc(), without first
  // making the surface it would cover).
  bool Replace_Image(const QImage& picture);
  // Picture := Image, so that the drawing persists.
  // Shares the pixels; the next drawing on the image detaches it.
  void Set_Picture_From_Image() { picture_ = Synced(); }
  void Clear_Picture();
  // The back colour and the picture, the current position at 0, 0.
  void Cls();
  // Call after drawing on hdc() to show it.
  void Refresh() { update(); }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  // The size of the drawing area: the widget's inside.
  QSize Inner_Size() const;
  void Rebuild_Image() const;
  // The backing image at the widget's present size (a hidden widget gets its
  // resize events only when shown).
  QImage& Synced() const;
  double Twips_Per_Unit_X() const;
  double Twips_Per_Unit_Y() const;

  mutable QImage image_;
  // Nothing drawn since the back colour and the picture were laid down: the
  // backing image is made from them when it is first wanted (a box that is
  // made, sized and given its picture before it is shown draws it once).
  mutable bool plain_ = true;
  QImage picture_;
  int border_ = 0;
  int scaleMode_ = Twips;
  double scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 1, scaleHeight_ = 1;
  bool autoRedraw_ = true;
  bool autoSize_ = false;
  int stretchMode_ = ColorOnColor;
  std::uint32_t backColor_ = 0xFFFFFF;
  std::uint32_t foreColor_ = 0;
  QFont drawFont_;
  bool fontTransparent_ = true;
  double currentX_ = 0, currentY_ = 0;
};

// The image control: shows a picture, stretched to its size or at its natural
// size, and draws nothing of its own.
class ImageControl : public QWidget {
  Q_OBJECT

 public:
  explicit ImageControl(QWidget* parent = nullptr);
  int Left() const { return x() * kTwipsPerPixel; }
  int Top() const { return y() * kTwipsPerPixel; }
  int Width() const { return width() * kTwipsPerPixel; }
  int Height() const { return height() * kTwipsPerPixel; }
  void Move_Twips(double left, double top, double width, double height);

  bool Stretch() const { return stretch_; }
  void Set_Stretch(bool on);
  const QImage& Picture() const { return picture_; }
  // Without stretching the control takes the picture's size, as the original does.
  void Set_Picture(const QImage& picture);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QImage picture_;
  bool stretch_ = false;
};

}  // namespace platform
