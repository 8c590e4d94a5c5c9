#pragma once
// The classic label of the exercise screens: a caption drawn as plain text
// (course data is never read as markup), with the properties the screens set
// and read back. Colours are &HBBGGRR numbers, as the screens keep state in
// them ("is this word green yet?") and tests read them; geometry and pointer
// points are in twips.
//
// AutoSize sizes the label to its caption: on one line without WordWrap, and
// with WordWrap the width stays and the height takes the wrapped lines. With
// WordWrap and no AutoSize the caption wraps at the label's width and the size
// stays. Every measure goes through Current_Text_Measure, so tests with a fake
// measure get exact sizes.
//
// Typical use on a screen:
//   auto* word = new platform::Label(this);
//   word->setObjectName("lblSana");           // the control's name for the form locking
//   word->Set_AutoSize(true);
//   word->Set_Caption(item.Swedish);
//   word->Move_Twips(600, 900);
//   connect(word, &platform::Label::MouseDown, this, [this](int button, int shift, double x, double y) { ... });
#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>

namespace platform {

class Label : public QWidget {
  Q_OBJECT

 public:
  enum { Left_Justify = 0, Right_Justify = 1, Center = 2 };
  enum { Transparent = 0, Opaque = 1 };

  explicit Label(QWidget* parent = nullptr);

  const QString& Caption() const { return caption_; }
  void Set_Caption(const QString& caption);

  std::uint32_t BackColor() const { return backColor_; }
  void Set_BackColor(std::uint32_t bgr);
  std::uint32_t ForeColor() const { return foreColor_; }
  void Set_ForeColor(std::uint32_t bgr);
  // 0 transparent (the parent shows through), 1 opaque (filled with BackColor).
  int BackStyle() const { return backStyle_; }
  void Set_BackStyle(int style);
  // 0 left, 1 right, 2 centred.
  int Alignment() const { return alignment_; }
  void Set_Alignment(int alignment);
  // 0 none, 1 a one-pixel line round the label.
  int BorderStyle() const { return borderStyle_; }
  void Set_BorderStyle(int style);
  bool AutoSize() const { return autoSize_; }
  void Set_AutoSize(bool on);
  bool WordWrap() const { return wordWrap_; }
  void Set_WordWrap(bool on);

  QString FontName() const { return font_.family(); }
  void Set_FontName(const QString& name);
  double FontSize() const { return font_.pointSizeF(); }
  void Set_FontSize(double points);
  bool FontBold() const { return font_.bold(); }
  void Set_FontBold(bool on);
  bool FontItalic() const { return font_.italic(); }
  void Set_FontItalic(bool on);
  bool FontUnderline() const { return font_.underline(); }
  void Set_FontUnderline(bool on);
  const QFont& Font() const { return font_; }
  void Set_Font(const QFont& font);

  // Place and size in twips.
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void Set_Left(double twips);
  void Set_Top(double twips);
  void Set_Width(double twips);
  void Set_Height(double twips);
  // A negative width or height keeps the present one.
  void Move_Twips(double left, double top, double width = -1, double height = -1);

  QString Tag;
  bool Visible() const { return isVisibleTo(parentWidget()); }
  void Set_Visible(bool on) { setVisible(on); }
  bool Enabled() const { return isEnabled(); }
  void Set_Enabled(bool on) { setEnabled(on); }

  // The caption as it is drawn: one line, or the wrapped lines with WordWrap.
  QStringList Lines() const;

 signals:
  // Button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt; x and y in twips.
  void MouseDown(int button, int shift, double x, double y);
  void MouseMove(int button, int shift, double x, double y);
  void MouseUp(int button, int shift, double x, double y);
  void Click();
  void DblClick();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Sizes an auto-sizing label to its caption.
  void Fit();
  QStringList Wrap(int widthPixels) const;
  int Line_Height() const;
  int Text_Width(const QString& text) const;

  QString caption_;
  std::uint32_t backColor_ = 0xF0F0F0;  // the button face of the window scheme
  std::uint32_t foreColor_ = 0;
  int backStyle_ = Opaque;
  int alignment_ = Left_Justify;
  int borderStyle_ = 0;
  bool autoSize_ = false;
  bool wordWrap_ = false;
  bool fitting_ = false;
  QFont font_;
};

}  // namespace platform
