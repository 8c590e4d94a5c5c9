#include "frame/window_kinds.h"

#include "core/program_settings.h"
#include "platform/window_guard.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Gives the platform window the window manager's title. Qt hands the
// window's caption to a platform window when it is made and whenever the
// caption changes, so the title is put right after each.
class Title_Keeper : public QObject {
 public:
  explicit Title_Keeper(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

  static void Apply(QWidget& w) {
    if (QWindow* handle = w.windowHandle()) handle->setTitle(Window_Manager_Title(w.windowTitle()));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type t = event->type();
    if (t == QEvent::WindowTitleChange || t == QEvent::Show || t == QEvent::PlatformSurface ||
        t == QEvent::WinIdChange)
      if (auto* w = qobject_cast<QWidget*>(watched)) Apply(*w);
    return false;
  }
};

// Keeps the platform window's idea of where the window stands in step with
// the place the program gave it. A window shown again at a new place is moved
// while it is still unmapped; the window manager carries that move out and
// then frames the window, first at the screen's corner and a moment later at
// its place. The platform reads the window's place from the X server when the
// move's notice arrives, and under load that is while the frame still stands
// at the corner; the frame's later move tells the window nothing, since it
// stays where it is inside its frame. The platform then takes the window for
// one standing at 0,0, so that every point it maps between the window and the
// screen is off (a pop-up, the pointer over a control, a drag). Asking for the
// place once more after the window has been mapped, and when it becomes
// active, makes the window manager confirm the place, and the platform then
// takes it from that confirmation.
class Place_Keeper : public QObject {
 public:
  explicit Place_Keeper(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
    Watch_Handle();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type t = event->type();
    if (watched == &window_) {
      if (t == QEvent::Show) {
        asked_ = 0;
        Watch_Handle();
      } else if (t == QEvent::WinIdChange || t == QEvent::PlatformSurface) {
        Watch_Handle();
      } else if (t == QEvent::WindowActivate) {
        Check();
      }
    } else if (watched == window_.windowHandle() && t == QEvent::Expose) {
      Check();
    }
    return false;
  }

 private:
  void Watch_Handle() {
    if (QWindow* handle = window_.windowHandle()) handle->installEventFilter(this);
  }

  void Check() {
    QWindow* handle = window_.windowHandle();
    if (!handle || !handle->isExposed() || !window_.isVisible()) return;
    if (window_.windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized)) return;
    // Frameless: the widget's place and the platform window's are one point.
    const QPoint placed = window_.pos();
    if (handle->position() == placed) return;
    // A window manager that insists on another place is not argued with for long.
    if (asked_ >= Most_Asks) return;
    ++asked_;
    handle->setPosition(placed);
  }

  static constexpr int Most_Asks = 3;
  QWidget& window_;
  int asked_ = 0;
};

template <class Filter>
void Install_Once(QWidget& window) {
  for (QObject* child : window.children())
    if (dynamic_cast<Filter*>(child)) return;
  new Filter(window);
}

}  // namespace

QString Window_Manager_Title(const QString& caption) {
  const QString text = caption.trimmed();
  if (text.isEmpty() || text == Product_Title) return Product_Title;
  if (text.startsWith(Product_Title + QStringLiteral(" - "))) return text;
  return Product_Title + QStringLiteral(" - ") + text;
}

void Own_Frame_Window(QWidget& window) {
  window.setWindowFlag(Qt::FramelessWindowHint, true);
  Install_Once<Title_Keeper>(window);
  Install_Once<Place_Keeper>(window);
  Title_Keeper::Apply(window);
}

void Full_Screen_Window(QWidget& window) {
  Own_Frame_Window(window);
  window.setWindowState(window.windowState() | Qt::WindowFullScreen);
}

void Aid_Window(QDialog& window) {
  // A dialog, not a plain window: the window manager offers no minimising for it.
  window.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  window.setModal(true);
  Own_Frame_Window(window);
  platform::Keep_Window_Shown(window);
}

namespace {

// The windows giving keys back that are open now, the latest last.
std::vector<Keys_Given_Back*>& Open_Givers() {
  static std::vector<Keys_Given_Back*> open;
  return open;
}

}  // namespace

Keys_Given_Back::Keys_Given_Back(const QWidget* opening) {
  QWidget* owner = QApplication::activeWindow();
  if (owner == opening) owner = nullptr;
  if (!owner) owner = QApplication::activeModalWidget();
  if (owner == opening) owner = nullptr;
  owner_ = owner;
  keys_ = owner ? owner->focusWidget() : nullptr;
  Open_Givers().push_back(this);
}

void Keys_Given_Back::Give_Keys(QWidget& control) {
  QWidget* window = control.window();
  for (Keys_Given_Back* giver : Open_Givers())
    if (giver->owner_.data() == window) giver->keys_ = &control;
  control.setFocus(Qt::OtherFocusReason);
}

Keys_Given_Back::~Keys_Given_Back() {
  std::vector<Keys_Given_Back*>& open = Open_Givers();
  open.erase(std::remove(open.begin(), open.end(), this), open.end());
  QWidget* owner = owner_.data();
  if (!owner || !owner->isVisible()) return;
  // A window that waits modally over the owner meanwhile (a screen opened since) keeps the keys.
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != owner) return;
  if (QApplication::activeWindow() != owner) owner->activateWindow();
  QWidget* keys = keys_.data();
  if (keys && keys->window() == owner && keys->isEnabled() && keys->isVisible()) keys->setFocus(Qt::OtherFocusReason);
}

int Run_Aid_Window(QDialog& window) {
  const Keys_Given_Back keys(&window);
  QPointer<QWidget> owner = keys.Owner();
  // The owner must not vanish under its aid window either.
  std::optional<platform::Kept_Shown_While> ownerGuard;
  if (owner) ownerGuard.emplace(owner.data());
  if (owner) {
    window.winId();
    if (QWindow* handle = window.windowHandle()) handle->setTransientParent(owner->windowHandle());
  }
  const int result = window.exec();
  ownerGuard.reset();
  return result;
}
