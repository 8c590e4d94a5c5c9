#pragma once
// The tooltip object of the screens: one balloon tip window with the controls
// registered as tools, each with its own text, and the tip's colours, delays,
// margins and width. Every member but Create, Create1 and hWnd does nothing and
// gives 0, false or the empty text until a window exists.
#include "platform/tip_window.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>

namespace platform {
class PictureBox;
}

class cTooltip {
 public:
  cTooltip() = default;
  cTooltip(const cTooltip&) = delete;
  cTooltip& operator=(const cTooltip&) = delete;
  ~cTooltip();

  // A window made once; later calls keep the first one and say true.
  bool Create(QWidget& form);
  bool Create1(platform::PictureBox& box);
  // False without a window, for a control that is a tool already and for no control.
  bool AddTool(QWidget* control, const QString& text = QString());
  bool RemoveTool(QWidget* control);

  std::uint32_t BackColor() const;
  void Set_BackColor(std::uint32_t bgr);
  // The kind is masked with 3: 0 automatic, 1 reshow, 2 auto-pop, 3 initial.
  std::int32_t DelayTime(std::int32_t kind) const;
  void Set_DelayTime(std::int32_t kind, std::int32_t ms);
  std::uint32_t ForeColor() const;
  void Set_ForeColor(std::uint32_t bgr);
  platform::Tip_Window* hWnd() const { return tip_; }
  // Side 0 left, 1 top, 2 right, 3 bottom; another side gives 0 and changes nothing.
  std::int32_t Margin(std::int32_t side) const;
  void Set_Margin(std::int32_t side, std::int32_t pixels);
  std::int16_t MaxTipWidth() const;
  // 0 or less: no limit.
  void Set_MaxTipWidth(std::int16_t width);
  std::int16_t ToolCount() const;
  QString ToolText(QWidget* control) const;
  void Set_ToolText(QWidget* control, const QString& text);

 private:
  bool Make_Window(QWidget* owner);
  void Note_Length(const QString& text);

  QPointer<platform::Tip_Window> tip_;
  std::int32_t Max_Text_Length = 0;
};

// The one tooltip object of all screens.
inline cTooltip Shared_Tooltip;

// The pointer's screen position at the last tooltip change (Last) and a
// scratch point (Current): a pointer handler reads the position into Current
// and changes the tip text only when it differs from Last, so that a pointer
// that stands still does not make the tip flicker.
struct Tooltip_Cursor_Point {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  bool operator==(const Tooltip_Cursor_Point&) const = default;
};
struct Tooltip_Cursor_State {
  Tooltip_Cursor_Point Last;
  Tooltip_Cursor_Point Current;
};
inline Tooltip_Cursor_State Tooltip_Cursor_Position;
// Reads the pointer's screen position into Current; when it differs from Last,
// copies it over and says true (the caller then sets its tip text).
bool Tooltip_Cursor_Moved(const QPoint& screenPosition);

// The tip window on the form (once), tips 300 pixels wide at most and up for
// five seconds, and every named control of the form a tool with no text yet.
void Install_Form_Tooltips(QWidget& form);

// Small helpers of the tooltip object.
inline std::int16_t Low_Word(std::int32_t value) { return static_cast<std::int16_t>(value & 0xFFFF); }
inline std::int32_t Larger_Of(std::int32_t a, std::int32_t b) { return a > b ? a : b; }
inline QString Text_Before_Nul(const QString& text) {
  const qsizetype nul = text.indexOf(QChar(0));
  return nul < 0 ? text : text.left(nul);
}
