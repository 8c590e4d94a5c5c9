#include "exercise/exercise_screen.h"

#include "content/package_clips.h"
#include "content/sound_queue.h"
#include "content/voice_recording.h"
#include "core/current_exercise.h"
#include "exercise/exercise_end.h"
#include "core/exercise_screens.h"
#include "exercise/screen_help.h"
#include "platform/vb_timer.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <exception>

namespace {
const QString Default_Load_Failure = QStringLiteral("Tehtävää ei saada ladattua!");
}

Exercise_Screen::Exercise_Screen(QWidget* parent)
    : Bar_Screen(parent), Drag(this), loadFailureText_(Default_Load_Failure) {}

Exercise_Screen::~Exercise_Screen() = default;

bool Exercise_Screen::Load() {
  if (loaded_) return true;
  // A close armed by the exercise before this one must not close this one.
  frmNappikuvat::Instance().Lopetuskello.Set_Enabled(false);
  bool ok = false;
  try {
    ok = Form_Load();
  } catch (const std::exception& e) {
    loadFailureReason_ = QString::fromUtf8(e.what());
    ok = false;
  } catch (...) {
    loadFailureReason_ = QStringLiteral("tuntematon virhe");
    ok = false;
  }
  if (!ok) {
    if (loadFailureReason_.isEmpty()) loadFailureReason_ = QStringLiteral("harjoituksessa ei ole näytettävää");
    return false;
  }
  loaded_ = true;
  Screen_Help_Shown = 0;
  return true;
}

void Exercise_Screen::Set_Load_Failure(const QString& text, const QString& reason) {
  loadFailureText_ = text;
  if (!reason.isEmpty()) loadFailureReason_ = reason;
}

void Exercise_Screen::Own_Timer(platform::VbTimer& timer, const QString& name) { timer.Set_Owner(this, name); }

void Exercise_Screen::Start_Deferred_Close() {
  for (platform::VbTimer* t : platform::VbTimer::Owned_By(this)) t->Set_Enabled(false);
  Arm_Deferred_Close();
}

bool Exercise_Screen::Show_Screen_Help_Once() {
  if (Screen_Help_Shown != 0) return false;
  Show_Screen_Help();
  Screen_Help_Shown = -1;
  return true;
}

void Exercise_Screen::Form_Activate() { Show_Screen_Help_Once(); }

bool Exercise_Screen::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && loaded_ && !leaving_ && !activationQueued_) {
    // Outside the activation event: the screen help is a modal window of its own.
    activationQueued_ = true;
    QPointer<Exercise_Screen> self(this);
    QTimer::singleShot(0, this, [self] {
      if (self) self->Run_Activation();
    });
  }
  return Bar_Screen::event(event);
}

void Exercise_Screen::Run_Activation() {
  activationQueued_ = false;
  // The help window's own closing activates the screen again; that one waits its turn.
  if (activating_ || leaving_ || unloading_ || !isVisible()) return;
  activating_ = true;
  QPointer<Exercise_Screen> self(this);
  Form_Activate();
  if (self) activating_ = false;
}

void Exercise_Screen::ppPalaa() {
  if (leaving_ || unloading_) return;
  leaving_ = true;
  QPointer<Exercise_Screen> self(this);
  Leaving_Exercise = true;
  frmNappikuvat::Instance().Lopetuskello.Set_Enabled(false);
  Stop_Playback();
  if (Stops_Recording_On_Back) Stop_Recording();
  Leaving_Steps();
  Close_Exercise();
  if (self) After_Close_Steps();
  Unload_Exercise_Screens();
}

void Exercise_Screen::reject() {
  // Esc and a close from outside would end the modal show without closing the
  // exercise; only the unload ends it.
  if (unloading_) Bar_Screen::reject();
}

Exercise_Screen* As_Exercise_Screen(QWidget* window) { return qobject_cast<Exercise_Screen*>(window); }
