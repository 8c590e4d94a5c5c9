/*
 * Guards one tip window behind a QPointer and passes calls on to it while it exists.
 * Install_Form_Tooltips prepares the shared object for a form, registering the controls with empty
 * texts; Set_ToolText fills them in later and works only on registered controls. Max_Text_Length
 * links the writers of texts to ToolText, which cuts its result to it.
 */
#include "frame/tooltip.h"

#include "platform/picture_box.h"

#include <QCoreApplication>

cTooltip::~cTooltip() {
  // At program exit the tip may outlive the application object; then it goes with the process.
  if (tip_ && QCoreApplication::instance()) delete tip_.data();
}

bool cTooltip::Make_Window(QWidget* owner) {
  // The QPointer turns null when the window is deleted elsewhere, so the next call makes a new
  // one.
  if (!tip_) tip_ = new platform::Tip_Window(owner);
  return !tip_.isNull();
}

bool cTooltip::Create(QWidget& form) { return Make_Window(&form); }
bool cTooltip::Create1(platform::PictureBox& box) { return Make_Window(&box); }

void cTooltip::Note_Length(const QString& text) {
  // The extra 1 is room for a closing nul, which ToolText takes off again. The length never
  // shrinks.
  Max_Text_Length = Larger_Of(Max_Text_Length, static_cast<std::int32_t>(text.size()) + 1);
}

bool cTooltip::AddTool(QWidget* control, const QString& text) {
  if (!tip_ || !control) return false;
  if (!tip_->Add_Tool(control, text)) return false;
  Note_Length(text);
  return true;
}

bool cTooltip::RemoveTool(QWidget* control) { return tip_ && tip_->Remove_Tool(control); }

std::uint32_t cTooltip::BackColor() const { return tip_ ? tip_->Back_Color() : 0; }
void cTooltip::Set_BackColor(std::uint32_t bgr) {
  if (tip_) tip_->Set_Back_Color(bgr);
}

std::int32_t cTooltip::DelayTime(std::int32_t kind) const { return tip_ ? tip_->Delay_Time(kind & 3) : 0; }
void cTooltip::Set_DelayTime(std::int32_t kind, std::int32_t ms) {
  if (tip_) tip_->Set_Delay_Time(kind & 3, ms);
}

std::uint32_t cTooltip::ForeColor() const { return tip_ ? tip_->Fore_Color() : 0; }
void cTooltip::Set_ForeColor(std::uint32_t bgr) {
  if (tip_) tip_->Set_Fore_Color(bgr);
}

std::int32_t cTooltip::Margin(std::int32_t side) const {
  if (!tip_) return 0;
  const QMargins m = tip_->Margin();
  switch (side) {
    case 0: return m.left();
    case 1: return m.top();
    case 2: return m.right();
    case 3: return m.bottom();
    default: return 0;
  }
}

void cTooltip::Set_Margin(std::int32_t side, std::int32_t pixels) {
  if (!tip_) return;
  // Starts from the present margins so that the other three sides keep their values.
  QMargins m = tip_->Margin();
  switch (side) {
    case 0: m.setLeft(pixels); break;
    case 1: m.setTop(pixels); break;
    case 2: m.setRight(pixels); break;
    case 3: m.setBottom(pixels); break;
    default: break;
  }
  tip_->Set_Margin(m);
}

// Only the low 16 bits come back: 70000 would read as 4464.
std::int16_t cTooltip::MaxTipWidth() const { return tip_ ? Low_Word(tip_->Max_Tip_Width()) : 0; }
void cTooltip::Set_MaxTipWidth(std::int16_t width) {
  if (tip_) tip_->Set_Max_Tip_Width(width > 0 ? width : -1);
}

std::int16_t cTooltip::ToolCount() const { return tip_ ? static_cast<std::int16_t>(tip_->Tool_Count()) : 0; }

QString cTooltip::ToolText(QWidget* control) const {
  if (!tip_ || !tip_->Has_Tool(control)) return QString();
  // The text comes back through a buffer as long as the longest text given.
  return Text_Before_Nul(tip_->Tool_Text(control)).left(std::max(0, Max_Text_Length - 1));
}

void cTooltip::Set_ToolText(QWidget* control, const QString& text) {
  if (!tip_ || !tip_->Has_Tool(control)) return;
  // Noted before the text is set, or ToolText could cut a longer new text to the old length.
  Note_Length(text);
  tip_->Set_Tool_Text(control, text);
}

void Install_Form_Tooltips(QWidget& form) {
  // Must come first, as the two settings below do nothing without a window.
  Shared_Tooltip.Create(form);
  Shared_Tooltip.Set_MaxTipWidth(300);
  Shared_Tooltip.Set_DelayTime(2, 5000);
  for (QWidget* control : form.findChildren<QWidget*>()) {
    // Only the form's own controls, not the inner parts of composite widgets.
    const QString name = control->objectName();
    // The search goes through all levels of children, so unnamed parts and those with Qt's own
    // "qt_" names are left out here.
    if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))) Shared_Tooltip.AddTool(control, QString());
  }
}

bool Tooltip_Cursor_Moved(const QPoint& screenPosition) {
  Tooltip_Cursor_Position.Current = {screenPosition.x(), screenPosition.y()};
  // Last starts at (0,0), so a first call with that position says false.
  if (Tooltip_Cursor_Position.Current == Tooltip_Cursor_Position.Last) return false;
  Tooltip_Cursor_Position.Last = Tooltip_Cursor_Position.Current;
  return true;
}
