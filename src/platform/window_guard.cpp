#include "platform/window_guard.h"

#include "platform/window_manager.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace platform {
namespace {

// Out of the task list and unrolled, where the window manager put it there.
void Restore(QWidget& window) {
  if (window.windowState() & Qt::WindowMinimized) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  window.show();
  if (window.testAttribute(Qt::WA_WState_Created) && Is_Rolled_Up(window.winId())) Unroll(window.winId());
}

class Not_Minimised : public QObject {
 public:
  explicit Not_Minimised(QWidget& window) : QObject(&window) {
    window.installEventFilter(this);
    Watch_Rolling_Up();
  }

  static void Bring_Back(QWidget* w) {
    QPointer<QWidget> guard(w);
    QTimer::singleShot(0, w, [guard] {
      if (!guard || !guard->isVisible()) return;
      Restore(*guard);
      // The window a modal one stands over goes back below it, never over it:
      // a menu above its open exercise would take no input.
      QWidget* top = QApplication::activeModalWidget();
      if (!top || !top->isVisible()) top = guard;
      top->raise();
      top->activateWindow();
      // Undoing the learner's own minimise, which a window manager that keeps
      // the keyboard with another full-screen window would refuse.
      if (top->testAttribute(Qt::WA_WState_Created)) Activate_By_Learner(top->winId());
    });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !w->isWindow()) return false;
    const bool minimised = event->type() == QEvent::WindowStateChange && (w->windowState() & Qt::WindowMinimized);
    const bool hiddenByOthers = event->type() == QEvent::Hide && event->spontaneous() && w->isVisible();
    if (minimised || hiddenByOthers) Bring_Back(w);
    return false;
  }

 private:
  static void Watch_Rolling_Up();
};

// The window manager tells of a window rolled up only in the window's state
// hints, which Qt reads for nothing of its own; a kept window is unrolled.
class Rolled_Up_Watch : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    const WId id = Window_State_Changed(eventType, message);
    if (!id) return false;
    QWidget* w = QWidget::find(id);
    if (!w || !w->isWindow() || !Kept(*w)) return false;
    if (Is_Rolled_Up(id)) Not_Minimised::Bring_Back(w);
    return false;
  }

 private:
  static bool Kept(const QWidget& w) {
    for (QObject* child : w.children())
      if (dynamic_cast<Not_Minimised*>(child)) return true;
    return false;
  }
};

void Not_Minimised::Watch_Rolling_Up() {
  static Rolled_Up_Watch* watch = nullptr;
  if (watch || !QCoreApplication::instance()) return;
  watch = new Rolled_Up_Watch;
  QCoreApplication::instance()->installNativeEventFilter(watch);
}

// While a dialog is open, every dialog that opens over it (the file dialog that
// the printer dialog opens behind its "…" button) is kept shown too; pop-ups
// such as a combo box's list come and go as they do.
class Windows_Over : public QObject {
 public:
  explicit Windows_Over(QDialog& box) : box_(&box) { QCoreApplication::instance()->installEventFilter(this); }

 protected:
  // Only a dialog's own events are read (platform/gui_events.h says why).
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* w = qobject_cast<QDialog*>(watched);
    if (!w || event->type() != QEvent::Show) return false;
    if (w == box_ || !w->isWindow()) return false;
    for (QWidget* owner = w->parentWidget(); owner; owner = owner->parentWidget())
      if (owner == box_) {
        Keep_Window_Shown(*w);
        break;
      }
    return false;
  }

 private:
  QPointer<QDialog> box_;
};

}  // namespace

void Bring_Window_Back(QWidget& window) {
  Restore(window);
  window.raise();
  window.activateWindow();
}

void Keep_Window_Shown(QWidget& window) {
  for (QObject* child : window.children())
    if (dynamic_cast<Not_Minimised*>(child)) return;
  new Not_Minimised(window);
}

Kept_Shown_While::Kept_Shown_While(QWidget* window) : guard_(window ? new Not_Minimised(*window) : nullptr) {}

Kept_Shown_While::~Kept_Shown_While() { delete guard_.data(); }

int Run_Kept_Shown(QDialog& box) {
  Keep_Window_Shown(box);
  const Kept_Shown_While owner(box.parentWidget() ? box.parentWidget()->window() : nullptr);
  const Windows_Over over(box);
  return box.exec();
}

}  // namespace platform
