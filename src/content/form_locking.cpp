#include "content/form_locking.h"

#include "content/sound_queue.h"
#include "core/exercise_screens.h"

#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace {

// The lock switched the deferred close off; the restore switches it on again.
bool deferred_close_paused = false;
// The screen the last lock acted on. When the window over it closes, the
// screen may not be active again yet; it is given back its controls all the same.
QPointer<QWidget> locked_form;

// The form's controls in the order they were made: widgets and timers.
QList<QObject*> Form_Controls(QWidget* form) {
  QList<QObject*> out;
  // Unnamed children are the inner parts of compound widgets, not controls.
  for (QObject* o : form->findChildren<QObject*>()) {
    if (o->objectName().isEmpty() || o->objectName().startsWith(QLatin1String("qt_"))) continue;
    if (o->isWidgetType() || qobject_cast<QTimer*>(o)) out.push_back(o);
  }
  return out;
}

std::int16_t Control_Index_Of(const QObject* o) {
  const QVariant v = o->property("Index");
  bool ok = false;
  const int i = v.toInt(&ok);
  return ok ? static_cast<std::int16_t>(i) : 0;
}

bool Is_Enabled(const QObject* o) {
  if (auto* t = qobject_cast<const QTimer*>(o)) return t->isActive();
  // The control's own state, not the one it takes from a disabled container.
  return !static_cast<const QWidget*>(o)->testAttribute(Qt::WA_ForceDisabled);
}

void Set_Enabled(QObject* o, bool on) {
  if (auto* t = qobject_cast<QTimer*>(o)) {
    if (on) t->start(); else t->stop();
    return;
  }
  auto* w = static_cast<QWidget*>(o);
  w->setEnabled(on);
  w->update();
}

constexpr int kTableSize = 1001;

}  // namespace

void Disable_Form_Controls() {
  QWidget* form = Active_Exercise_Form();
  locked_form = form;
  Saved_Controls.ReDim(0, kTableSize - 1);
  int count = 0;
  if (form) {
    for (QObject* o : Form_Controls(form)) {
      if (count >= kTableSize) break;  // the table is full: the rest stay as they are
      SavedControlState& e = Saved_Controls[count];
      e.Form_Name = form->objectName();
      e.Control_Name = o->objectName();
      e.Control_Index = Control_Index_Of(o);
      e.Was_Enabled = Is_Enabled(o) ? -1 : 0;
      ++count;
    }
  }
  if (count > 0) Saved_Controls.ReDim_Preserve(count - 1);
  else Saved_Controls.ReDim(0, -1);
  std::int16_t mode = 0;
  Restore_Form_Controls(mode);
  platform::VbTimer& close = frmNappikuvat::Instance().Lopetuskello;
  // A lock inside a lock keeps the first one's record.
  if (close.Enabled()) deferred_close_paused = true;
  close.Set_Enabled(false);
}

void Restore_Form_Controls(std::int16_t& mode) {
  if (mode == 5 && deferred_close_paused) {
    deferred_close_paused = false;
    frmNappikuvat::Instance().Lopetuskello.Set_Enabled(true);
  }
  QWidget* form = locked_form ? locked_form.data() : Active_Exercise_Form();
  if (!form) return;
  form->setEnabled(true);
  if (Saved_Controls.Empty()) return;
  for (QObject* o : Form_Controls(form)) {
    const QString name = o->objectName();
    const std::int16_t index = Control_Index_Of(o);
    for (const SavedControlState& e : Saved_Controls) {
      if (e.Control_Name != name || e.Control_Index != index) continue;
      if (mode == 5) {
        if (e.Was_Enabled) Set_Enabled(o, true);
      } else if (mode == 0 || mode == -1) {
        Set_Enabled(o, mode == -1);
      }
      break;
    }
  }
}
