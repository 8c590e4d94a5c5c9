#include "platform/window_guard.h"

#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace platform {
namespace {

class Not_Minimised : public QObject {
 public:
  explicit Not_Minimised(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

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
  static void Bring_Back(QWidget* w) {
    QPointer<QWidget> guard(w);
    QTimer::singleShot(0, w, [guard] {
      if (!guard || !guard->isVisible()) return;
      guard->setWindowState(guard->windowState() & ~Qt::WindowMinimized);
      guard->show();
      guard->activateWindow();
    });
  }
};

}  // namespace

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
  return box.exec();
}

}  // namespace platform
