#pragma once
// A screen's end-to-end test: the real program started on its own copy of the
// sample course (its folders the copy's, the default learner's data saved, so
// a stored result can be read back), with only the outside world replaced:
// the dialogs, the process end and the sound devices. The devices are those of
// a machine without sound unless a test gives itself some (Set_Sound_Devices).
#include "core/exercise_screens.h"
#include "support/fake_audio.h"
#include "support/fakes.h"
#include "support/process_end.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QString>
#include <QTest>

#include <cstdint>
#include <functional>

class frmPaavalikko;

namespace test_support {

// Deletes the windows whose deletion is pending.
void Flush_Deletes();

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
