/*
 * Learns the Caps Lock state from key events seen by a filter on the whole application. The filter
 * goes in when the application object starts, or at the first request for the toggles if that
 * comes earlier, and one tracker keeps the state. A replacement set by Set_Key_Toggles is handed
 * out in its stead, while the tracker goes on following keys underneath.
 */
#include "platform/key_toggles.h"

#include "platform/gui_events.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>

namespace platform {
namespace {

class CapsLockTracker final : public QObject, public KeyToggles {
 public:
  bool Caps_Lock_On() const override { return on_; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!Is_Widget_Or_Window(watched)) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      // The same press reaches the filter once per object on its way; count it once.
      if (key != last_) {
        // Kept only to compare addresses and never read through, as the event is gone after its
        // delivery.
        last_ = key;
        Follow(*key);
      }
    } else if (event->type() == QEvent::KeyRelease) {
      last_ = nullptr;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void Follow(const QKeyEvent& key) {
    if (key.key() == Qt::Key_CapsLock) {
      if (!key.isAutoRepeat()) on_ = !on_;
      return;
    }
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return;
    const QString text = key.text();
    // A character without two cases, such as a digit, says nothing about Caps Lock.
    if (text.size() != 1 || !text[0].isLetter() || text[0].isUpper() == text[0].isLower()) return;
    const bool shift = key.modifiers() & Qt::ShiftModifier;
    // "A" without Shift gives true != false, so on; "A" with Shift gives true != true, so off.
    on_ = text[0].isUpper() != shift;
  }

  bool on_ = false;
  const QKeyEvent* last_ = nullptr;
};

CapsLockTracker* Tracker() {
  static CapsLockTracker* tracker = new CapsLockTracker;  // lives to the end of the process
  return tracker;
}

KeyToggles* g_toggles = nullptr;
QPointer<QCoreApplication> g_tracked_app;

void Install() { Track_Key_Toggles(); }
Q_COREAPP_STARTUP_FUNCTION(Install)

}  // namespace

void Track_Key_Toggles() {
  QCoreApplication* app = QCoreApplication::instance();
  // The QPointer turns null when its application is destroyed, so a later application gets the
  // filter too.
  if (!app || g_tracked_app == app) return;
  app->installEventFilter(Tracker());
  g_tracked_app = app;
}

KeyToggles& Current_Key_Toggles() {
  Track_Key_Toggles();
  return g_toggles ? *g_toggles : *Tracker();
}

void Set_Key_Toggles(KeyToggles* toggles) { g_toggles = toggles; }

}  // namespace platform
