#pragma once
// The base of every exercise screen (the windows Exercise_Form_Name names).
//
// Life of a screen, the same for all of them:
//  1. The launcher sets the screen's exercise-number global, makes the screen
//     afresh through its registered factory (Get_Exercise_Screen) and calls
//     Load() before the screen is ever shown. Load switches the deferred close
//     off and runs the screen's Form_Load; when that returns false (no item,
//     pair or question to show, more items than places, a damaged file) or
//     throws, the screen is never shown: the launcher shows
//     Load_Failure_Text() ("Tehtävää ei saada ladattua!" unless the screen set
//     its own, nothing when the screen set it empty because it told the
//     learner itself), writes a run-log line, deletes the screen and puts the
//     menu back; no result is stored. After a good load Screen_Help_Shown is 0.
//     A screen that opens with a message or inactive for a missing file (as
//     its own rules say) returns true and shows that state itself.
//  2. The launcher shows the screen modally. Each activation runs
//     Form_Activate (queued, outside the activation event); the default shows
//     the screen help on the first one only (Show_Screen_Help_Once).
//  3. The exercise ends either by Back or by the deferred close:
//     - ppPalaa (bar buttons, caption close; ppPoistu and ppExit call it):
//       Leaving_Exercise := -1, Lopetuskello off, Stop_Playback,
//       Stop_Recording, Leaving_Steps() (the screen's own steps, e.g. its
//       timers off), Close_Exercise, After_Close_Steps(), then the unload
//       through Unload_Exercise_Screens. It runs once however often it is called.
//     - When the exercise is done the screen calls Start_Deferred_Close():
//       its own timers stop and Lopetuskello closes the exercise 3 s later
//       (Close_Exercise, the feedback, Unload_Exercise_Screens). An exercise is
//       closed once: one attempt, one save.
//  4. The unloaded screen is deleted when control is back in the event loop
//     and is gone from the registry at once; the next opening loads anew.
//
// A screen's timers are platform::VbTimer members made its own with Own_Timer,
// so the aid windows (help view, screen help, message window, dictionary)
// pause them with the screen's other controls and start them again after.
// Drag and drop between the screen's controls goes through Drag.
//
// Registering: each screen family offers one function that registers its
// screens, e.g.
//   void Register_Dictation_Screens() {
//     Register_Exercise_Screen(QStringLiteral("frmSanelu"), [] { return new frmSanelu; });
//   }
// and Install_Program_Seams calls it (a self-registering static object in a
// static library would be dropped by the linker).
//
// A minimal screen:
//   class frmSanelu : public Exercise_Screen {
//     bool Form_Load() override {
//       if (Dictation_Entry_Count == 0) return false;   // nothing to show
//       ... build the controls; Own_Timer(NelosTaimeri, "NelosTaimeri"); ...
//       return true;
//     }
//     void Form_Activate() override {
//       if (Show_Screen_Help_Once()) Ask_First_Item();
//     }
//     void Leaving_Steps() override { TimerFocus.Set_Enabled(false); }
//     void Item_Solved() { if (All_Done()) Start_Deferred_Close(); }
//   };
#include "core/exercise_screens.h"
#include "frame/bar_screen.h"
#include "platform/drag_controller.h"

#include <QString>

namespace platform {
class VbTimer;
}

class Exercise_Screen : public Bar_Screen, public Unload_Aware {
  Q_OBJECT

 public:
  explicit Exercise_Screen(QWidget* parent = nullptr);
  ~Exercise_Screen() override;

  // The launcher's call, once, before the first show; false when the screen
  // cannot show its exercise (then it must not be shown).
  bool Load();
  bool Loaded() const { return loaded_; }
  // What the launcher shows when Load fails; empty: the screen told the learner itself.
  const QString& Load_Failure_Text() const { return loadFailureText_; }
  // Why the load failed, for the run log.
  const QString& Load_Failure_Reason() const { return loadFailureReason_; }

  // The screen's drag and drop between its own controls.
  platform::Drag_Controller Drag;

  // Back: leaves the exercise in the order above and unloads the screen.
  Q_INVOKABLE void ppPalaa();
  Q_INVOKABLE void ppPoistu() { ppPalaa(); }
  Q_INVOKABLE void ppExit() { ppPalaa(); }

  // Unload_Exercise_Screens marks a screen before it closes it: only then does
  // a close really end the modal show (Esc and a window close do nothing).
  void Mark_Unloading() override { unloading_ = true; }
  bool Unloading() const { return unloading_; }

 protected:
  // The screen's own load: reads the loaded exercise and builds the controls.
  // False (or an exception) when it cannot use the exercise; see Set_Load_Failure.
  virtual bool Form_Load() = 0;
  // Every activation of the shown screen; the default shows the screen help once.
  virtual void Form_Activate();
  // Shows the screen help when Screen_Help_Shown is 0 and then sets it to -1;
  // true when it showed it now.
  bool Show_Screen_Help_Once();
  // The screen's own steps of ppPalaa, after the sound and recording stop and before Close_Exercise.
  virtual void Leaving_Steps() {}
  // The screen's own steps after Close_Exercise, before the unload.
  virtual void After_Close_Steps() {}
  // The big-picture screen leaves a recording running when it goes back.
  bool Stops_Recording_On_Back = true;

  // The screen's own message for a failed load ("" when it showed one itself) and the log reason.
  void Set_Load_Failure(const QString& text, const QString& reason = QString());
  // Makes a timer one of the screen's controls under its name (for the aid windows' locking).
  void Own_Timer(platform::VbTimer& timer, const QString& name);
  // The exercise is done: the screen's own timers stop and the deferred close is armed.
  void Start_Deferred_Close();

  bool event(QEvent* event) override;
  void reject() override;

 private:
  void Run_Activation();

  bool loaded_ = false;
  bool leaving_ = false;
  bool unloading_ = false;
  bool activating_ = false;
  bool activationQueued_ = false;
  QString loadFailureText_;
  QString loadFailureReason_;
};

// The screen as an Exercise_Screen, or nullptr for another window.
Exercise_Screen* As_Exercise_Screen(QWidget* window);
