#include "platform/desk_order.h"

#include "platform/gui_events.h"
#include "platform/window_manager.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace platform {
namespace {

class Owner_Tie : public QObject {
 public:
  Owner_Tie(QWidget& window, QWidget* owner) : QObject(&window), window_(window), owner_(owner) {
    window.installEventFilter(this);
    Apply();
  }
  QWidget* Owner() const { return owner_.data(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Qt maps the window after its show event.
    if (watched == &window_ && event->type() == QEvent::Show) QTimer::singleShot(0, this, [this] { Apply(); });
    return false;
  }

 private:
  void Apply() {
    QWidget* owner = owner_.data();
    if (!owner || !window_.isVisible() || !window_.testAttribute(Qt::WA_WState_Created) ||
        !owner->window()->testAttribute(Qt::WA_WState_Created))
      return;
    Set_Owner(window_.winId(), owner->window()->winId());
  }

  QWidget& window_;
  QPointer<QWidget> owner_;
};

Owner_Tie* Tie_Of(const QWidget& window) {
  for (QObject* child : window.children())
    if (auto* tie = dynamic_cast<Owner_Tie*>(child)) return tie;
  return nullptr;
}

// What was asked for a window last, kept on it so that the window manager is
// asked again only when that changes.
constexpr char Asked_Property[] = "lumora_desk_layer";
enum Asked { Nothing = 0, Above = 1, Let_Go_With_Keyboard = 2 };

class Panel_Watch : public QObject {
 public:
  Panel_Watch() : QObject(QCoreApplication::instance()) { QCoreApplication::instance()->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!Is_Widget_Or_Window(watched)) return false;
    const QEvent::Type t = event->type();
    if (t != QEvent::Show && t != QEvent::Hide && t != QEvent::WindowStateChange && t != QEvent::WindowActivate &&
        t != QEvent::WindowDeactivate)
      return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && w->isWindow()) Schedule(0);
    return false;
  }

 private:
  // Once the events of the moment are through: Qt maps a window after its show event.
  void Schedule(int ms) {
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(ms, this, [this] {
      pending_ = false;
      Apply();
    });
  }

  void Apply() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    std::vector<Program_Window> seen;
    for (const QWidget* w : windows) {
      Program_Window p;
      p.type = w->windowType();
      p.shown = w->isVisible();
      p.full_screen = (w->windowState() & Qt::WindowFullScreen) != 0;
      p.minimised = (w->windowState() & Qt::WindowMinimized) != 0;
      if (const QWidget* owner = Tied_Owner(*w)) p.owner = static_cast<int>(windows.indexOf(owner->window()));
      seen.push_back(p);
    }
    const std::vector<bool> above = Above_Panels(seen);
    for (qsizetype i = 0; i < windows.size(); ++i) {
      QWidget* w = windows[i];
      if (!w->testAttribute(Qt::WA_WState_Created)) continue;
      const WId id = w->winId();
      const int asked = w->property(Asked_Property).toInt();
      if (above[static_cast<size_t>(i)]) {
        if (asked != Above) Ask(*w, Desk_Layer::Above_Panels, Above);
      } else if (asked != Nothing && !w->isVisible()) {
        w->setProperty(Asked_Property, Nothing);
        Forget_Layer(id);
      } else if (asked == Above) {
        // IceWM works its full-screen layer out as the keyboard moves and takes a layer asked for in its
        // place: the window that has the keyboard back is let go into that layer, the others among the rest.
        const bool active = Active_For_Window_Manager(id);
        if (!active && waits_ < Most_Waits) {
          ++waits_;
          Schedule(Wait_Ms);
          continue;
        }
        if (active) Ask(*w, Desk_Layer::Full_Screen, Let_Go_With_Keyboard);
        else Ask(*w, Desk_Layer::Among_Others, Nothing);
      } else if (asked == Let_Go_With_Keyboard && !w->isActiveWindow()) {
        // Once the keyboard has gone elsewhere (another program), the window goes among the others; the
        // window manager may tell of it a moment after the program is told.
        if (Active_For_Window_Manager(id) && waits_ < Most_Waits) {
          ++waits_;
          Schedule(Wait_Ms);
          continue;
        }
        Ask(*w, Desk_Layer::Among_Others, Nothing);
      }
    }
    if (!pending_) waits_ = 0;
  }

  static void Ask(QWidget& w, Desk_Layer layer, Asked asked) {
    w.setProperty(Asked_Property, static_cast<int>(asked));
    Ask_Layer(w.winId(), layer);
  }

  // The keyboard goes elsewhere at times (another program): the window is let go all the same.
  static constexpr int Wait_Ms = 50;
  static constexpr int Most_Waits = 20;
  bool pending_ = false;
  int waits_ = 0;
};

}  // namespace

void Tie_To_Owner(QWidget& window, QWidget* owner) {
  delete Tie_Of(window);
  if (owner && owner->window() != &window) new Owner_Tie(window, owner);
}

QWidget* Tied_Owner(const QWidget& window) {
  const Owner_Tie* tie = Tie_Of(window);
  return tie ? tie->Owner() : nullptr;
}

std::vector<bool> Above_Panels(const std::vector<Program_Window>& windows) {
  const auto open = [](const Program_Window& w) { return w.shown && !w.minimised; };
  const bool smaller = std::any_of(windows.begin(), windows.end(), [&](const Program_Window& w) {
    return open(w) && !w.full_screen && (w.type == Qt::Window || w.type == Qt::Dialog);
  });
  std::vector<bool> above(windows.size(), false);
  if (!smaller) return above;
  for (size_t i = 0; i < windows.size(); ++i) above[i] = open(windows[i]) && windows[i].full_screen;
  // An owner stands behind the full-screen window tied to it.
  for (const Program_Window& w : windows)
    if (open(w) && w.full_screen && w.owner >= 0 && static_cast<size_t>(w.owner) < windows.size())
      above[static_cast<size_t>(w.owner)] = false;
  return above;
}

void Keep_Full_Screen_Above_Panels() {
  static QPointer<Panel_Watch> watch;
  if (watch || !QCoreApplication::instance()) return;
  watch = new Panel_Watch;
}

}  // namespace platform
