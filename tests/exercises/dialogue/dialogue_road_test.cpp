// The sample dialogues from the main menu through the program's own
// wiring: typed lines (13), lines chosen in the speaker's box (20) and in a box
// of their own (40), each played to the end with mouse and keys; the result is
// stored once and shown on the exercise's button. Only the clock, the sound
// device and the dialogs are the test's.
#include "app/program_flow.h"
#include "content/sound_queue.h"
#include "core/current_exercise.h"
#include "core/exercise_screens.h"
#include "core/learner_data.h"
#include "core/program_settings.h"
#include "exercise/score_items.h"
#include "exercise/screen_help.h"
#include "exercises/dialogue/dialogue_screen.h"
#include "login/login_window.h"
#include "menu/main_menu_window.h"
#include "platform/label.h"
#include "platform/record_io.h"
#include "platform/text_control.h"
#include "platform/vb_timer.h"
#include "support/fake_audio.h"
#include "support/fakes.h"
#include "support/modal_window.h"
#include "support/sample_program_test.h"
#include "support/temp_folder.h"
#include "dialogue_turns.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTimer>

namespace {

using test_support::Flush_Deletes;

platform::Label* Label_With(frmDialogi& s, std::int16_t speaker, const QString& caption, bool same) {
  for (platform::Label* l : speaker == 1 ? s.lblVaihtoehto1 : s.lblVaihtoehto2)
    if (l && !l->Caption().isEmpty() && (l->Caption() == caption) == same) return l;
  return nullptr;
}

struct Play_Log {
  int task_lines = 0;
  int wrong_shown = 0;
  int green_shown = 0;
};

// Plays the open dialogue to its end: one wrong answer first on the first task
// line, then the right one on every line.
void Play_To_The_End(platform::VirtualTime& time, Play_Log& log) {
  frmDialogi* s = nullptr;
  bool firstWrong = true;
  while (Wait_For_Turn(time, s)) {
    ++log.task_lines;
    const DialogueLine& line = Dialogue_Lines[s->Current_Line];
    if (Current_Exercise_Subtype == 1) {
      ASSERT_TRUE(s->rtfVastaus->isVisible());
      if (firstWrong) {
        Type(s->rtfVastaus, QStringLiteral("Jag heter Olle"));
        QTest::keyClick(s->rtfVastaus, Qt::Key_Return);
        EXPECT_EQ(s->Wrong_Count, 1);
        EXPECT_NE(s->rtfVastaus->EditMode(), 2);
        log.wrong_shown += s->rtfVastaus->Text().contains(u'O');
        s->rtfVastaus->SetText(QString());
        firstWrong = false;
      }
      // The speaker's name in front is allowed; the first line is typed as its accepted variant.
      const QString typed = log.task_lines == 1 && line.Variants.UBound() >= 0 ? line.Variants[0].Text
                                                                                : Dialogue_Speakers[line.State].Name + QStringLiteral(": ") + line.Text;
      Type(s->rtfVastaus, typed);
      QTest::keyClick(s->rtfVastaus, Qt::Key_Return);
      EXPECT_EQ(s->rtfVastaus->EditMode(), 2) << typed.toStdString();
      log.green_shown += s->rtfVastaus->BackColor() == 0x8000;
    } else {
      if (firstWrong) {
        platform::Label* wrong = Label_With(*s, line.State, line.Text, false);
        ASSERT_TRUE(wrong);
        QTest::mouseDClick(wrong, Qt::LeftButton);
        log.wrong_shown += wrong->BackColor() == 0xC0;
        time.Advance(1000);  // the red marking clears on the next tick
        EXPECT_EQ(wrong->BackColor(), 0x80FFFF);
        firstWrong = false;
      }
      platform::Label* right = Label_With(*s, line.State, line.Text, true);
      ASSERT_TRUE(right);
      if (Current_Exercise_Subtype == 2) {
        QTest::mouseDClick(right, Qt::LeftButton);
      } else {
        // Choose it and press Enter.
        QTest::mousePress(right, Qt::LeftButton);
        QTest::mouseRelease(right, Qt::LeftButton);
        QTest::keyClick(s, Qt::Key_Return);
      }
      log.green_shown += right->BackColor() == 0x8000;
    }
  }
}

class DialogueRoad : public test_support::Sample_Program_Test {
 protected:
  void SetUp() override {
    Sample_Program_Test::SetUp();
    dialogs.Answer_All(platform::MsgResult::Ok);
  }

  test_support::FakeClock clock;
};

TEST_F(DialogueRoad, EachSubTypeIsPlayedToTheEndAndItsResultStoredOnce) {
  platform::VirtualTime time;
  frmPaavalikko* menu = Start_At_Main_Menu();
  ASSERT_TRUE(menu);

  struct Run {
    int section, position, exercise, subtype;
  } runs[] = {{1, 13, 13, 1}, {1, 20, 20, 2}, {2, 20, 40, 3}};
  int section = 0;
  for (const Run& run : runs) {
    SCOPED_TRACE(run.exercise);
    if (section != run.section) {
      if (section != 0) menu->ppPalaa();
      menu->Nappain_MouseReleased(4 + run.section);
      section = run.section;
    }
    Play_Log log;
    int shownSubtype = 0;
    // The dialogue is in front again when its screen help closes, as the window system makes it.
    test_support::ModalWindowWatch feedback(QStringLiteral("frmPalaute"), [](QWidget&) {
      if (frmDialogi* s = Open_Dialogue()) QApplication::setActiveWindow(s);
    });
    QTimer::singleShot(0, [&] {
      if (Open_Dialogue()) shownSubtype = Current_Exercise_Subtype;
      Play_To_The_End(time, log);
    });
    menu->Nappain_MouseReleased(run.position);
    Flush_Deletes();
    EXPECT_EQ(shownSubtype, run.subtype);
    EXPECT_FALSE(Open_Dialogue()) << "the screen is gone";
    EXPECT_EQ(log.task_lines, 3);
    EXPECT_EQ(log.green_shown, 3);
    EXPECT_EQ(log.wrong_shown, 1);
    EXPECT_GE(feedback.Count(), 1) << "the screen help and the final feedback";
    ASSERT_TRUE(Learner_Data.Exercise_Attempts.In_Range(run.exercise));
    EXPECT_EQ(Learner_Data.Exercise_Attempts[run.exercise], 1) << "closed once";
    EXPECT_GT(Learner_Data.Exercise_Scores[run.exercise], 0);
    EXPECT_LT(Learner_Data.Exercise_Scores[run.exercise], 100) << "the wrong answer cost points";
  }
}

}  // namespace
