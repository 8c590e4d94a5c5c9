/*
 * Draws a caption in a widget and turns Qt's mouse events into signals with classic button and
 * shift numbers and twips. Setters that can change the caption's extent call Fit, which resizes an
 * auto-sizing label. Fit and paintEvent both take their lines from Lines and their line height
 * from Line_Height, so the size and the drawing agree. Sizes are kept in whole pixels by the
 * widget and converted to twips only at the interface.
 */
#include "platform/label.h"

#include "platform/colour.h"
#include "platform/text_measure.h"
#include "platform/twips.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace platform {

namespace {

// Also takes several buttons at once: left and right held together give 1 + 2 = 3.
int Button_Of(Qt::MouseButtons buttons) {
  int b = 0;
  if (buttons & Qt::LeftButton) b |= 1;
  if (buttons & Qt::RightButton) b |= 2;
  if (buttons & Qt::MiddleButton) b |= 4;
  return b;
}

int Shift_Of(Qt::KeyboardModifiers modifiers) {
  int s = 0;
  if (modifiers & Qt::ShiftModifier) s |= 1;
  if (modifiers & Qt::ControlModifier) s |= 2;
  if (modifiers & Qt::AltModifier) s |= 4;
  return s;
}

}  // namespace

Label::Label(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);  // the classic label hears the pointer without a button down
  font_ = QFont(QStringLiteral("Arial"));
  font_.setPointSizeF(8);
}

void Label::Set_Caption(const QString& caption) {
  if (caption_ == caption) return;
  caption_ = caption;
  Fit();
  update();
}

void Label::Set_BackColor(std::uint32_t bgr) {
  // Drops the top byte, so the number read back is a plain colour that compares equal to one.
  backColor_ = bgr & 0xFFFFFF;
  update();
}

void Label::Set_ForeColor(std::uint32_t bgr) {
  foreColor_ = bgr & 0xFFFFFF;
  update();
}

void Label::Set_BackStyle(int style) {
  backStyle_ = style == Transparent ? Transparent : Opaque;
  update();
}

void Label::Set_Alignment(int alignment) {
  // Out-of-range values go to the nearest end: -1 becomes 0 and 5 becomes 2.
  alignment_ = std::clamp(alignment, 0, 2);
  update();
}

void Label::Set_BorderStyle(int style) {
  borderStyle_ = style == 1 ? 1 : 0;
  Fit();
  update();
}

void Label::Set_AutoSize(bool on) {
  // Switching it off leaves the label at its present size, as Fit then returns at once.
  autoSize_ = on;
  Fit();
}

void Label::Set_WordWrap(bool on) {
  wordWrap_ = on;
  Fit();
  update();
}

void Label::Set_FontName(const QString& name) {
  font_.setFamily(name);
  Fit();
  update();
}

void Label::Set_FontSize(double points) {
  // QFont refuses point sizes of 0 or less, so those become 1.
  font_.setPointSizeF(points > 0 ? points : 1);
  Fit();
  update();
}

void Label::Set_FontBold(bool on) {
  font_.setBold(on);
  Fit();
  update();
}

void Label::Set_FontItalic(bool on) {
  font_.setItalic(on);
  Fit();
  update();
}

void Label::Set_FontUnderline(bool on) {
  font_.setUnderline(on);
  update();
}

void Label::Set_Font(const QFont& font) {
  font_ = font;
  Fit();
  update();
}

int Label::Left() const { return x() * kTwipsPerPixel; }
int Label::Top() const { return y() * kTwipsPerPixel; }
int Label::Width() const { return width() * kTwipsPerPixel; }
int Label::Height() const { return height() * kTwipsPerPixel; }

void Label::Set_Left(double twips) { move(Twips_To_Pixels(twips), y()); }
void Label::Set_Top(double twips) { move(x(), Twips_To_Pixels(twips)); }

void Label::Set_Width(double twips) {
  resize(std::max(0, Twips_To_Pixels(twips)), height());
  // With AutoSize and no WordWrap this puts the caption's own width back; with WordWrap the new
  // width stays and the height follows. The call is needed here because Qt holds back the resize
  // event of a hidden widget until it is shown.
  Fit();
}

void Label::Set_Height(double twips) {
  resize(width(), std::max(0, Twips_To_Pixels(twips)));
  Fit();
}

void Label::Move_Twips(double left, double top, double width, double height) {
  const int w = width < 0 ? this->width() : std::max(0, Twips_To_Pixels(width));
  const int h = height < 0 ? this->height() : std::max(0, Twips_To_Pixels(height));
  setGeometry(Twips_To_Pixels(left), Twips_To_Pixels(top), w, h);
  Fit();
}

int Label::Text_Width(const QString& text) const {
  return Current_Text_Measure().Label_Size(text, font_, 0).width();
}

int Label::Line_Height() const {
  // The height of a line does not depend on its letters; an empty caption still has one.
  return Current_Text_Measure().Label_Size(QStringLiteral("Ag"), font_, 0).height();
}

QStringList Label::Wrap(int widthPixels) const {
  QStringList out;
  // The border takes a pixel on each side: a label 100 pixels wide has room for 98.
  const int room = widthPixels - 2 * borderStyle_;
  // Line breaks of the caption always start a new line.
  const QStringList paragraphs = caption_.split(QChar(u'\n'));
  for (QString paragraph : paragraphs) {
    paragraph.remove(QChar(u'\r'));
    const QStringList words = paragraph.split(QChar(u' '));
    QString line;
    bool started = false;
    for (const QString& word : words) {
      const QString candidate = started ? line + QChar(u' ') + word : word;
      // The first word of a line is taken whatever its width, so a word wider than the room gets a
      // line of its own and is not broken. With room for five equal letters "aa bb cc" gives "aa
      // bb" and "cc". An empty paragraph splits into one empty word and so still gives an empty
      // line.
      if (!started || Text_Width(candidate) <= room) {
        line = candidate;
        started = true;
        continue;
      }
      out.append(line);
      line = word;
    }
    out.append(line);
  }
  return out;
}

QStringList Label::Lines() const {
  if (!wordWrap_) {
    QString one = caption_;
    one.remove(QChar(u'\r'));
    return one.split(QChar(u'\n'));
  }
  return Wrap(width());
}

void Label::Fit() {
  // resize can call resizeEvent at once, which calls Fit again for a wrapped label; the flag ends
  // that recursion.
  if (!autoSize_ || fitting_) return;
  fitting_ = true;
  const int border = 2 * borderStyle_;
  const QStringList lines = Lines();
  // Three lines of 13 pixels with a border give 3 * 13 + 2 = 41.
  const int h = Line_Height() * static_cast<int>(std::max<qsizetype>(lines.size(), 1)) + border;
  if (wordWrap_) {
    resize(width(), h);
  } else {
    int w = 0;
    for (const QString& line : lines) w = std::max(w, Text_Width(line));
    resize(w + border, h);
  }
  fitting_ = false;
}

void Label::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Only wrapped lines depend on the width, so only they need a new height here.
  if (wordWrap_) Fit();
}

void Label::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (backStyle_ == Opaque) p.fillRect(rect(), From_Bgr(backColor_));
  if (borderStyle_ == 1) {
    p.setPen(QColor(0, 0, 0));
    // A one-pixel outline falls one pixel beyond the rectangle at the right and bottom; without
    // the inset those two edges would be cut off.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  p.setFont(font_);
  // A disabled label is drawn grey, while ForeColor keeps reporting the colour that was set.
  p.setPen(isEnabled() ? From_Bgr(foreColor_) : QColor(128, 128, 128));
  const int lineHeight = Line_Height();
  const int border = borderStyle_;
  int top = border;
  const Qt::Alignment horizontal = alignment_ == Right_Justify ? Qt::AlignRight
                                   : alignment_ == Center      ? Qt::AlignHCenter
                                                               : Qt::AlignLeft;
  for (const QString& line : Lines()) {
    const QRect box(border, top, width() - 2 * border, lineHeight);
    // Plain text: the caption is never read as markup or mnemonics.
    p.drawText(box, static_cast<int>(horizontal | Qt::AlignTop | Qt::TextSingleLine), line);
    top += lineHeight;
  }
}

void Label::mousePressEvent(QMouseEvent* event) {
  // A press reports the one button that went down, whereas a move reports all the buttons held, or
  // 0 when there are none.
  emit MouseDown(Button_Of(event->button()), Shift_Of(event->modifiers()), Pixels_To_Twips(event->position().x()),
                 Pixels_To_Twips(event->position().y()));
}

void Label::mouseMoveEvent(QMouseEvent* event) {
  emit MouseMove(Button_Of(event->buttons()), Shift_Of(event->modifiers()), Pixels_To_Twips(event->position().x()),
                 Pixels_To_Twips(event->position().y()));
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  emit MouseUp(Button_Of(event->button()), Shift_Of(event->modifiers()), Pixels_To_Twips(at.x()),
               Pixels_To_Twips(at.y()));
  // Click follows MouseUp, and only when the left button is let go inside the label; dragging off
  // before the release cancels it.
  if (event->button() == Qt::LeftButton && rect().contains(at.toPoint())) emit Click();
}

void Label::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt sends the second press of a double click here and not to mousePressEvent, so that press
  // gives no MouseDown.
  if (event->button() == Qt::LeftButton) emit DblClick();
}

}  // namespace platform
