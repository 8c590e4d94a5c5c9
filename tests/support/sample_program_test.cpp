/*
 * Runs the real program for a test on a private copy of the sample course. SetUp copies the course
 * and rewrites its ini, the Start functions take the program through login and menu, and the score
 * functions read back the learner file that Learner_Data_Path names. TearDown clears the learner
 * globals for the next test in the process.
 */
#include "support/sample_program_test.h"

#include "app/program_flow.h"
#include "content/sound_queue.h"
#include "content/voice_recording.h"
#include "core/learner_data.h"
#include "login/login_window.h"
#include "menu/main_menu_window.h"
#include "platform/record_io.h"
#include "support/sample_course.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>

namespace test_support {

// Deferred deletions otherwise wait for the event loop; the null receiver delivers them for all
// objects at once.
void Flush_Deletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void End_Program() {
  Remove_Program_Seams();
  Flush_Deletes();
  frmNappikuvat::Unload();
  Saving_Disabled = 0;
  Learner_Data = LearnerData{};
  Learner_Data_Path.clear();
  Login_Loaded_Before = 0;
}

void Sample_Program_Test::SetUp() {
  course = dir.Path() + QStringLiteral("course/");
  Copy_Folder(Shared_Sample_Course(), course);
  // The copy's ini names the shared course's folders: this test's learner data go to its own.
  QFile ini(course + QStringLiteral("lumora.ini"));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  QByteArray text = ini.readAll();
  ini.close();
  text.replace(Shared_Sample_Course().toUtf8(), course.toUtf8());
  text.replace("Oletustietojentallennus=0", "Oletustietojentallennus=1");
  // Truncated because the new paths can be shorter than the old, which would leave a tail of old
  // text.
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ini.write(text);
  ini.close();
  Set_Sound_Devices(0, 0);
}

void Sample_Program_Test::TearDown() { End_Program(); }

void Sample_Program_Test::Set_Sound_Devices(int outputs, int inputs) {
  devices.outputs = outputs;
  devices.inputs = inputs;
  // The program reads the counts once; a test that changes them has them read again.
  Check_Sound_Devices();
}

frmPaavalikko* Sample_Program_Test::Start_At_Main_Menu() {
  Program_Main({QStringLiteral("/INI:") + course + QStringLiteral("lumora.ini")});
  QPointer<frmKirjautuminen> login = Flow_Login_Window();
  if (!login) return nullptr;
  QTest::mouseClick(login->BtnOK, Qt::LeftButton);
  // The wait keeps processing events, which the menu needs to appear, and gives up after 5
  // seconds.
  if (!QTest::qWaitFor([] { return Flow_Main_Menu() && Flow_Main_Menu()->isVisible(); }, 5000)) return nullptr;
  Flush_Deletes();
  return qobject_cast<frmPaavalikko*>(Flow_Main_Menu());
}

frmPaavalikko* Sample_Program_Test::Start_At_Section(int section) {
  frmPaavalikko* menu = Start_At_Main_Menu();
  // Sections 1 to 3 become buttons 5 to 7: section 2 gives 4 + 2 = 6.
  if (menu) menu->Nappain_MouseReleased(static_cast<std::int16_t>(4 + section));
  return menu;
}

void Sample_Program_Test::Press_Menu_Button(frmPaavalikko& menu, std::int16_t button) {
  menu.Nappain_MouseReleased(button);
}

void Sample_Program_Test::Expect_Saved_Score(int exercise, double score) {
  QFile file(Learner_Data_Path);
  // A failed ASSERT returns from this function only; the calling test runs on unless it checks for
  // the failure.
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  LearnerData stored;
  platform::Read_Record(file.readAll(), stored);
  EXPECT_EQ(stored.Exercise_Scores[exercise], score);
}

double Sample_Program_Test::Stored_Score(int exercise) const {
  QFile file(Learner_Data_Path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  LearnerData stored;
  platform::Read_Record(file.readAll(), stored);
  // An index outside the table gives -1, the same answer as a file that does not open.
  return stored.Exercise_Scores.In_Range(exercise) ? stored.Exercise_Scores[exercise] : -1;
}

}  // namespace test_support
