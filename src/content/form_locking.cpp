#include "content/form_locking.h"

#include "content/sound_queue.h"
#include "core/exercise_screens.h"
#include "platform/vb_timer.h"

#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace {

// One control of a form: a widget, a QTimer or a classic timer of the form.
struct Control {
  QObject* object = nullptr;
  platform::VbTimer* timer = nullptr;
  QString name;
  std::int16_t index = 0;
};

std::int16_t Control_Index_Of(const QObject* o) {
  const QVariant v = o->property("Index");
  bool ok = false;
  const int i = v.toInt(&ok);
  return ok ? static_cast<std::int16_t>(i) : 0;
}

// The controls under a parent, each before the ones inside it.
void Collect_Controls(const QObject* parent, QList<Control>& out) {
  for (QObject* o : parent->children()) {
    // Unnamed children are the inner parts of compound widgets, not controls.
    const bool named = !o->objectName().isEmpty() && !o->objectName().startsWith(QLatin1String("qt_"));
    if (named && (o->isWidgetType() || qobject_cast<QTimer*>(o)))
      out.push_back({o, nullptr, o->objectName(), Control_Index_Of(o)});
    // The named parts of a compound control are its own, alike in every one of them: they follow the control.
    if (!o->property(Compound_Control_Property).toBool()) Collect_Controls(o, out);
  }
}

// The form's controls in the order they were made: widgets and timers, then its classic timers.
QList<Control> Form_Controls(QWidget* form) {
  QList<Control> out;
  Collect_Controls(form, out);
  for (platform::VbTimer* t : platform::VbTimer::Owned_By(form)) out.push_back({nullptr, t, t->Name(), 0});
  return out;
}

bool Is_Enabled(const Control& c) {
  if (c.timer) return c.timer->Enabled();
  if (auto* t = qobject_cast<const QTimer*>(c.object)) return t->isActive();
  // The control's own state, not the one it takes from a disabled container.
  return !static_cast<const QWidget*>(c.object)->testAttribute(Qt::WA_ForceDisabled);
}

void Set_Enabled(const Control& c, bool on) {
  if (c.timer) {
    c.timer->Set_Enabled(on);
    return;
  }
  if (auto* t = qobject_cast<QTimer*>(c.object)) {
    if (on) t->start(); else t->stop();
    return;
  }
  auto* w = static_cast<QWidget*>(c.object);
  w->setEnabled(on);
  w->update();
}

// The deferred close was running when the form was locked.
bool Close_Was_Armed = false;

constexpr int kTableSize = 1001;

// The form the last lock disabled, and the control that had its keyboard:
// disabling that control moves the focus away, and the restore gives it back.
QPointer<QWidget> Locked_Form;
QPointer<QWidget> Locked_Focus;

}  // namespace

void Disable_Form_Controls() {
  QWidget* form = Active_Exercise_Form();
  // A second lock before the restore finds the focus already moved: the first one's control stays.
  if (!Locked_Focus || Locked_Focus->window() != form) Locked_Focus = form ? form->focusWidget() : nullptr;
  Locked_Form = form;
  Saved_Controls.ReDim(0, kTableSize - 1);
  int count = 0;
  if (form) {
    for (const Control& c : Form_Controls(form)) {
      if (count >= kTableSize) break;  // the table is full: the rest stay as they are
      SavedControlState& e = Saved_Controls[count];
      e.Form_Name = form->objectName();
      e.Control_Name = c.name;
      e.Control_Index = c.index;
      e.Was_Enabled = Is_Enabled(c) ? -1 : 0;
      ++count;
    }
  }
  if (count > 0) Saved_Controls.ReDim_Preserve(count - 1);
  else Saved_Controls.ReDim(0, -1);
  std::int16_t mode = 0;
  Restore_Form_Controls(mode);
  // A second lock before the restore must not forget a close the first one held.
  platform::VbTimer& close = frmNappikuvat::Instance().Lopetuskello;
  if (close.Enabled()) Close_Was_Armed = true;
  close.Set_Enabled(false);
}

void Restore_Form_Controls(std::int16_t& mode) {
  if (mode == 5 && Close_Was_Armed) {
    Close_Was_Armed = false;
    Arm_Deferred_Close();
  }
  // The aid window that closes may leave no window active: the form it locked is restored.
  QWidget* form = Active_Exercise_Form();
  if (!form) form = Locked_Form.data();
  if (!form) return;
  form->setEnabled(true);
  if (Saved_Controls.Empty()) return;
  for (const Control& c : Form_Controls(form)) {
    for (const SavedControlState& e : Saved_Controls) {
      if (e.Control_Name != c.name || e.Control_Index != c.index) continue;
      if (mode == 5) {
        if (e.Was_Enabled) Set_Enabled(c, true);
      } else if (mode == 0 || mode == -1) {
        Set_Enabled(c, mode == -1);
      }
      break;
    }
  }
  if (mode == 5 && Locked_Focus) {
    QWidget* focus = Locked_Focus.data();
    Locked_Focus = nullptr;
    if (focus->window() == form && focus->isEnabled()) focus->setFocus(Qt::OtherFocusReason);
  }
}
