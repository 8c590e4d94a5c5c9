#pragma once
// A screen's end-to-end test: the real program started on its own copy of the
// sample course (its folders the copy's, the default learner's data saved, so
// a stored result can be read back), with only the outside world replaced:
// the dialogs, the process end and the sound devices. The devices are those of
// a machine without sound unless a test gives itself some (Set_Sound_Devices).
#include "core/exercise_screens.h"
#include "support/fake_audio.h"
#include "support/fakes.h"
#include "support/modal_window.h"
#include "support/process_end.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <utility>

class frmPaavalikko;

namespace test_support {

// Deletes the windows whose deletion is pending.
void Flush_Deletes();

// After a test that ran the program: its seams removed, its windows deleted,
// and the learner's data and the start-up's flags back as at a first start.
void End_Program();

class Sample_Program_Test : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The program started on the course and the default learner logged in by the
  // login's OK: the main menu; nullptr when a step did not come.
  frmPaavalikko* Start_At_Main_Menu();
  // The same, then the section menu of the section of course 1 (main-menu buttons 5, 6 and 7).
  frmPaavalikko* Start_At_Section(int section);
  frmPaavalikko* Start_At_Section_One() { return Start_At_Section(1); }

  // A press of the menu's button; returns when what it opened is over.
  static void Press_Menu_Button(frmPaavalikko& menu, std::int16_t button);

  // The sound devices the program finds from here on (output and input counts).
  void Set_Sound_Devices(int outputs, int inputs);

  // The exercise screen of the name once it is loaded and shown and `ready`
  // holds for it (the screen help come and gone, say); nullptr after 5 s.
  template <class Screen>
  static Screen* Wait_For_Screen(const QString& name, const std::function<bool(Screen&)>& ready = {}) {
    QPointer<Screen> s;
    const bool up = QTest::qWaitFor(
        [&] {
          s = qobject_cast<Screen*>(Loaded_Exercise_Screen(name));
          return s && s->isVisible() && (!ready || ready(*s));
        },
        5000);
    return up ? s.data() : nullptr;
  }

  // What playing a screen came to: whether `play` ran to its end (no failed
  // ASSERT in it), how often the screen came up, and how many message windows
  // (the screen help, the feedback) were answered meanwhile.
  struct Screen_Run {
    bool played = false;
    int shown = 0;
    int messages = 0;
  };

  // Presses the section menu's button and plays the screen of the name that
  // the exercise opens: `play` runs on it from the screen's own event loop as
  // soon as it is shown, and the screen is closed when `play` returns. The
  // message windows are closed as they come. `play` runs once: a screen that
  // a failed check left open is left by Back, so that the test ends. Returns
  // when the exercise is over.
  template <class Screen>
  static Screen_Run Play_Screen(frmPaavalikko& menu, std::int16_t button, const QString& name,
                                const std::function<void(Screen*)>& play) {
    Screen_Run run;
    bool entered = false;
    ModalWindowWatch messages(QStringLiteral("frmPalaute"));
    ModalWindowWatch screen(name, [&](QWidget& w) {
      auto* s = qobject_cast<Screen*>(&w);
      ASSERT_NE(s, nullptr);
      if (std::exchange(entered, true)) {
        QMetaObject::invokeMethod(s, "ppPalaa");
        return;
      }
      play(s);
      if (!HasFatalFailure()) run.played = true;
    });
    Press_Menu_Button(menu, button);
    run.shown = screen.Count();
    run.messages = messages.Count();
    return run;
  }

  // The same for a screen that is played once it is shown, `ready` holds for
  // it and its screen help has been answered (the first message window):
  // `play` runs from a timer in the screen's event loop, and the screen stays
  // open after it until the exercise closes it. A play cut short by a failed
  // ASSERT leaves the screen by Back, so that the test ends. `on_message`
  // hears the number of each message window as it comes.
  template <class Screen>
  static Screen_Run Play_Screen_After_Help(frmPaavalikko& menu, std::int16_t button, const QString& name,
                                           const std::function<void(Screen*)>& play,
                                           const std::function<bool(Screen&)>& ready = {},
                                           const std::function<void(int)>& on_message = {}) {
    Screen_Run run;
    ModalWindowWatch messages(QStringLiteral("frmPalaute"), [&](QWidget&) {
      ++run.messages;
      if (on_message) on_message(run.messages);
    });
    QTimer::singleShot(0, [&] {
      QPointer<Screen> s = Wait_For_Screen<Screen>(name, [&](Screen& shown) {
        return (!ready || ready(shown)) && run.messages == 1;
      });
      ASSERT_TRUE(s);
      ++run.shown;
      play(s.data());
      if (!HasFatalFailure()) run.played = true;
      else if (s) QTimer::singleShot(0, s.data(), [s] { QMetaObject::invokeMethod(s.data(), "ppPalaa"); });
    });
    Press_Menu_Button(menu, button);
    return run;
  }

  // Checks that the saved learner file opens and holds the score as the exercise's result.
  static void Expect_Saved_Score(int exercise, double score);

  // The exercise's result in the learner file as saved; -1 without the file.
  double Stored_Score(int exercise) const;

  TempFolder dir;
  ScriptedDialogs dialogs;
  CatchProcessEnd ends;
  FakeAudioEngine audio;
  FakeVoiceRecorder devices;
  QString course;
};

}  // namespace test_support
