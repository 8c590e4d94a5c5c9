/*
 * Puts the text of a registered control in a frameless label near the pointer. Registering
 * installs this object as the control's event filter; Enter starts a single-shot wait whose
 * timeout calls Show_Tip, and Show_Tip starts a second timer that ends in Hide_Tip. hovered_
 * follows the pointer while shownFor_ names the tool whose text is up, since a tip can be hidden
 * with the pointer still on its tool. Both are guarded pointers, as are the tool entries, so a
 * destroyed control becomes null instead of dangling.
 */
#include "platform/tip_window.h"

#include "platform/colour.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QScreen>
#include <QToolTip>

namespace platform {

namespace {

int Default_Initial() { return QApplication::doubleClickInterval(); }

}  // namespace

Tip_Window::Tip_Window(QWidget*) {
  // The tip belongs to no window: it outlives the owner that created it.
  tip_ = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
  tip_->setObjectName(QStringLiteral("tooltips_class32"));
  tip_->setTextFormat(Qt::PlainText);
  const QPalette tips = QToolTip::palette();
  back_ = To_Bgr(tips.color(QPalette::ToolTipBase));
  fore_ = To_Bgr(tips.color(QPalette::ToolTipText));
  // A double-click interval of 500 ms gives a wait of 500 ms, a reshow wait of 100 ms and 5000 ms
  // on screen.
  initialMs_ = Default_Initial();
  reshowMs_ = initialMs_ / 5;
  autopopMs_ = initialMs_ * 10;
  initial_.setSingleShot(true);
  autopop_.setSingleShot(true);
  // The control may be destroyed during the wait, which nulls hovered_. If it was removed as a
  // tool instead, Show_Tip finds no text and hides.
  connect(&initial_, &QTimer::timeout, this, [this] {
    if (hovered_) Show_Tip(hovered_);
  });
  connect(&autopop_, &QTimer::timeout, this, &Tip_Window::Hide_Tip);
  // Must follow the colour assignments: back_ and fore_ have no initial values in the class.
  Apply_Look();
}

Tip_Window::~Tip_Window() {
  for (const Tool_Entry& t : tools_)
    if (t.control) t.control->removeEventFilter(this);
  // The label has no parent widget that would delete it.
  delete tip_;
}

// The entry of a destroyed control compares equal to nullptr, so Add_Tool and Has_Tool rule out
// null before searching.
int Tip_Window::Find(QWidget* control) const {
  for (int i = 0; i < tools_.size(); ++i)
    if (tools_[i].control == control) return i;
  return -1;
}

bool Tip_Window::Add_Tool(QWidget* control, const QString& text) {
  if (!control || Find(control) >= 0) return false;
  // A tool whose control is gone is no tool any more.
  tools_.removeIf([](const Tool_Entry& t) { return t.control.isNull(); });
  tools_.append({control, text});
  control->installEventFilter(this);
  return true;
}

bool Tip_Window::Remove_Tool(QWidget* control) {
  const int i = Find(control);
  if (i < 0) return false;
  control->removeEventFilter(this);
  tools_.removeAt(i);
  if (shownFor_ == control) Hide_Tip();
  return true;
}

bool Tip_Window::Has_Tool(QWidget* control) const { return control && Find(control) >= 0; }

// Entries of destroyed controls stay in the list until the next successful Add_Tool, so they are
// skipped here.
int Tip_Window::Tool_Count() const {
  int n = 0;
  for (const Tool_Entry& t : tools_)
    if (t.control) ++n;
  return n;
}

// The index counts living tools only: if the first of three is destroyed, 0 gives the second, 1
// the third and 2 nullptr.
QWidget* Tip_Window::Tool(int i) const {
  for (const Tool_Entry& t : tools_) {
    if (!t.control) continue;
    if (i-- == 0) return t.control;
  }
  return nullptr;
}

QString Tip_Window::Tool_Text(QWidget* control) const {
  const int i = Find(control);
  return i < 0 ? QString() : tools_[i].text;
}

void Tip_Window::Set_Tool_Text(QWidget* control, const QString& text) {
  const int i = Find(control);
  if (i < 0) return;
  // Compared before the store, so that setting the same text again does not bring back a tip that
  // has timed out. A wait already running needs no restart, because Show_Tip reads the text when
  // it ends.
  const bool changed = tools_[i].text != text;
  tools_[i].text = text;
  if (shownFor_ == control) {
    if (text.isEmpty()) Hide_Tip();
    else Show_Tip(control);
  } else if (changed && hovered_ == control && !text.isEmpty() && !initial_.isActive()) {
    // A text that comes while the pointer is already on the tool (a board that
    // names the part under the pointer) shows after the usual delay.
    initial_.start(Tip_Shown() ? reshowMs_ : initialMs_);
  }
}

void Tip_Window::Set_Back_Color(std::uint32_t bgr) {
  back_ = bgr & 0xFFFFFF;
  Apply_Look();
}

void Tip_Window::Set_Fore_Color(std::uint32_t bgr) {
  fore_ = bgr & 0xFFFFFF;
  Apply_Look();
}

int Tip_Window::Delay_Time(int kind) const {
  switch (kind) {
    case Delay_Reshow: return reshowMs_;
    case Delay_Autopop: return autopopMs_;
    default: return initialMs_;
  }
}

// Timers already running keep their time; a new value counts from the next start. Automatic with
// 1000 sets 1000, 200 and 10000, while setting the initial delay alone leaves the other two as
// they are.
void Tip_Window::Set_Delay_Time(int kind, int ms) {
  const int initial = ms < 0 ? Default_Initial() : ms;
  switch (kind) {
    case Delay_Automatic:
      initialMs_ = initial;
      reshowMs_ = initial / 5;
      autopopMs_ = initial * 10;
      break;
    case Delay_Reshow: reshowMs_ = ms < 0 ? initialMs_ / 5 : ms; break;
    case Delay_Autopop: autopopMs_ = ms < 0 ? initialMs_ * 10 : ms; break;
    case Delay_Initial: initialMs_ = initial; break;
    default: break;
  }
}

void Tip_Window::Set_Margin(const QMargins& margin) {
  margin_ = margin;
  Apply_Look();
}

void Tip_Window::Apply_Look() {
  QPalette p = tip_->palette();
  p.setColor(QPalette::Window, From_Bgr(back_));
  p.setColor(QPalette::WindowText, From_Bgr(fore_));
  tip_->setPalette(p);
  tip_->setAutoFillBackground(true);
  // A little room around the text beyond the margins asked for.
  tip_->setContentsMargins(margin_ + QMargins(4, 2, 4, 2));
}

bool Tip_Window::Tip_Shown() const { return tip_->isVisible(); }
QString Tip_Window::Shown_Text() const { return tip_->isVisible() ? tip_->text() : QString(); }

void Tip_Window::Show_Tip(QWidget* control) {
  const QString text = Tool_Text(control);
  if (text.isEmpty()) {
    Hide_Tip();
    return;
  }
  tip_->setText(text);
  tip_->setWordWrap(maxWidth_ > 0);
  tip_->setMaximumWidth(maxWidth_ > 0 ? maxWidth_ : QWIDGETSIZE_MAX);
  // The label must have its final size before the clamping below uses its width and height.
  tip_->adjustSize();
  QPoint at = QCursor::pos() + QPoint(2, 20);
  if (const QScreen* screen = control->screen()) {
    const QRect area = screen->availableGeometry();
    // On an area from 0 to 1919, a 200-pixel tip wanted at 1902 moves to 1719. The left and top
    // edges win when the tip is larger than the area, so its beginning stays visible.
    at.setX(std::max(area.left(), std::min(at.x(), area.right() - tip_->width())));
    at.setY(std::max(area.top(), std::min(at.y(), area.bottom() - tip_->height())));
  }
  tip_->move(at);
  tip_->show();
  tip_->raise();
  shownFor_ = control;
  autopop_.start(autopopMs_);
}

// Stops a pending wait too, so a press before the tip appears cancels it. hovered_ is kept, which
// lets a changed text start a new wait.
void Tip_Window::Hide_Tip() {
  initial_.stop();
  autopop_.stop();
  tip_->hide();
  shownFor_ = nullptr;
}

bool Tip_Window::eventFilter(QObject* watched, QEvent* event) {
  auto* control = qobject_cast<QWidget*>(watched);
  if (control && Find(control) >= 0) {
    switch (event->type()) {
      case QEvent::Enter:
        hovered_ = control;
        initial_.start(Tip_Shown() ? reshowMs_ : initialMs_);
        break;
      case QEvent::Leave:
        if (hovered_ == control) hovered_ = nullptr;
        Hide_Tip();
        break;
      case QEvent::MouseButtonPress:
      case QEvent::Wheel:
      case QEvent::Hide:
        Hide_Tip();
        break;
      case QEvent::ToolTip:
        // The tool's own tip replaces Qt's.
        return !Tool_Text(control).isEmpty();
      default: break;
    }
  }
  // The pointer events above are only observed: they end up here and still reach the control.
  return QObject::eventFilter(watched, event);
}

}  // namespace platform
