// The exercise screen base on the program's own wiring: a minimal screen
// registered for the dictation type opens from the sample course's main menu,
// loads before it is shown, shows its screen help once, goes back in the one
// order, closes its exercise once through the deferred close (also under an aid
// window) and leaves its result stored; a screen that cannot load never shows.
#include "app_fixture.h"

#include "app/program_flow.h"
#include "content/package_clips.h"
#include "content/sound_queue.h"
#include "core/current_exercise.h"
#include "core/exercise_screens.h"
#include "core/learner_data.h"
#include "core/program_settings.h"
#include "exercise/exercise_end.h"
#include "exercise/exercise_screen.h"
#include "exercise/score_items.h"
#include "exercise/scoring.h"
#include "exercise/screen_help.h"
#include "login/login_window.h"
#include "menu/main_menu_window.h"
#include "platform/record_io.h"
#include "platform/vb.h"
#include "platform/vb_timer.h"
#include "support/fakes.h"
#include "support/modal_window.h"
#include "support/process_end.h"
#include "support/sample_program_test.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

const QString Form = QStringLiteral("frmSanelu");

// What the test screen does and what it saw.
struct Kit_Script {
  bool fail_load = false;
  bool throw_in_load = false;
  QString failure_text = QStringLiteral("-");  // "-": the launcher's own text
  std::function<void(class Kit_Screen&)> play;  // after the first activation
  int made = 0, loads = 0, shows = 0, activations = 0, helps = 0;
  std::int16_t number_when_made = 0;
  QStringList order;
};
Kit_Script script;

class Kit_Screen : public Exercise_Screen {
 public:
  Kit_Screen() {
    ++script.made;
    script.number_when_made = Dictation_Exercise_Number;
    Own_Timer(step, QStringLiteral("Timer1"));
    step.Set_Interval(100000);
    resize(400, 300);
  }
  platform::VbTimer step;  // a step timer of the screen's own
  using Exercise_Screen::Start_Deferred_Close;

 protected:
  bool Form_Load() override {
    ++script.loads;
    if (script.throw_in_load) throw platform::VbError(platform::VbError::Subscript, "Subscript out of range");
    if (script.failure_text != u"-") Set_Load_Failure(script.failure_text, QStringLiteral("ei sanoja"));
    if (script.fail_load) return false;
    step.Set_Enabled(true);
    return true;
  }
  void Form_Activate() override {
    ++script.activations;
    if (!Show_Screen_Help_Once()) return;
    ++script.helps;
    QTimer::singleShot(0, this, [this] {
      if (script.play) script.play(*this);
    });
  }
  void Leaving_Steps() override {
    script.order << QStringLiteral("own steps: leaving %1, close %2, queue %3")
                        .arg(Leaving_Exercise)
                        .arg(frmNappikuvat::Instance().Lopetuskello.Enabled())
                        .arg(Sound_Queue_Busy());
  }
  void After_Close_Steps() override {
    script.order << QStringLiteral("after close: attempts %1").arg(Learner_Data.Exercise_Attempts[3]);
  }
  void showEvent(QShowEvent* e) override {
    ++script.shows;
    Exercise_Screen::showEvent(e);
  }
};

LearnerData Stored(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  LearnerData data;
  platform::Read_Record(file.readAll(), data);
  return data;
}

void Solve_All() {
  for (int i = 1; Score_Items.In_Range(i); ++i) Score_Event(static_cast<std::int16_t>(i), Score_Solved, -1, 100);
}

class ExerciseScreenRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    script = Kit_Script{};
    course = app_test::Build_Sample_Course(dir);
    app_test::Set_Ini_Key(course, QStringLiteral("Oletustietojentallennus"), QStringLiteral("1"));
    Program_Main({app_test::Ini_Argument(course)});
    // Registered after the program's own screens, so this one answers for the dictation type.
    Register_Exercise_Screen(Form, [] { return new Kit_Screen; });
    QTest::mouseClick(Flow_Login_Window()->BtnOK, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([] { return Flow_Main_Menu() && Flow_Main_Menu()->isVisible(); }, 5000));
    menu = qobject_cast<frmPaavalikko*>(Flow_Main_Menu());
    ASSERT_TRUE(menu);
    Ini_Error_Log = 1;
    menu->Nappain_MouseReleased(5);  // the first section
    ASSERT_EQ(Menu_State, 2);
  }
  void TearDown() override {
    Unregister_Exercise_Screen(Form);
    test_support::End_Program();
  }
  // Exercise 3 of the section, a dictation; returns when the menu is back.
  void Open_Dictation() { menu->Nappain_MouseReleased(3); }
  QStringList Log_Lines() const {
    QFile f(Learner_Folder + QStringLiteral("virheet.log"));
    f.open(QIODevice::ReadOnly);
    return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  }

  test_support::TempFolder dir;
  test_support::ScriptedDialogs dialogs;
  test_support::CatchProcessEnd ends;
  QString course;
  frmPaavalikko* menu = nullptr;
};

TEST_F(ExerciseScreenRoad, ALoadThatFailsNeverShowsTheScreenAndStoresNothing) {
  struct Case {
    const char* what;
    bool fail, throws;
    QString failure_text;
    QString box;  // null: no box
  };
  const Case cases[] = {
      {"nothing to show", true, false, QStringLiteral("-"), QStringLiteral("Tehtävää ei saada ladattua!")},
      {"the screen's own message", true, false, QStringLiteral("Sanelussa ei ole sanoja."),
       QStringLiteral("Sanelussa ei ole sanoja.")},
      {"the screen told the learner itself", true, false, QString(""), QString()},
      {"a damaged file throws", false, true, QStringLiteral("-"), QStringLiteral("Tehtävää ei saada ladattua!")},
  };
  int logLines = static_cast<int>(Log_Lines().size());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    script.fail_load = c.fail;
    script.throw_in_load = c.throws;
    script.failure_text = c.failure_text;
    script.shows = 0;
    const std::size_t boxes = dialogs.Shown_Boxes().size();
    if (!c.box.isNull()) dialogs.Answer(platform::MsgResult::Ok);
    Open_Dictation();
    EXPECT_EQ(script.shows, 0);
    ASSERT_EQ(dialogs.Shown_Boxes().size(), boxes + (c.box.isNull() ? 0 : 1));
    if (!c.box.isNull()) {
      EXPECT_EQ(dialogs.Shown_Boxes().back().text, c.box);
    }
    EXPECT_FALSE(Inside_Exercise);
    EXPECT_EQ(Loaded_Exercise_Screen(Form), nullptr);
    EXPECT_EQ(Learner_Data.Exercise_Attempts[3], 0);
    EXPECT_EQ(Stored(Learner_Data_Path).Exercise_Attempts[3], 0);
    EXPECT_EQ(Log_Lines().size(), ++logLines);
    EXPECT_TRUE(Log_Lines().back().contains(QStringLiteral("ladattua"))) << Log_Lines().back().toStdString();
  }
  EXPECT_EQ(script.loads, 4);
}

TEST_F(ExerciseScreenRoad, BackRunsInItsOrderAndTheNextOpeningLoadsAnew) {
  test_support::ModalWindowWatch windows(QStringLiteral("frmPalaute"));  // screen help and feedback
  QPointer<Kit_Screen> first;
  script.play = [&](Kit_Screen& s) {
    first = &s;
    // Deactivated and activated again: the screen help does not come back.
    menu->activateWindow();
    s.activateWindow();
    QTest::qWait(20);
    Score_Event(1, Score_Solved, -1, 100);
    Sound_Queue.ReDim(0, 1);  // a sound still queued: Back empties the queue first
    Sound_Queue[1] = SoundQueueEntry{0, 1, 5000, 1};
    Arm_Deferred_Close();  // a close armed earlier is cancelled by Back
    QMetaObject::invokeMethod(&s, "ppPalaa");
    QMetaObject::invokeMethod(&s, "ppPalaa");  // the caption's close at the same time
  };
  Open_Dictation();
  EXPECT_EQ(script.made, 1);
  EXPECT_EQ(script.number_when_made, 3) << "the number global is set before the screen is made";
  EXPECT_EQ(script.helps, 1);
  EXPECT_GE(script.activations, 1);
  EXPECT_EQ(script.order, (QStringList{QStringLiteral("own steps: leaving 1, close 0, queue 0"),
                                       QStringLiteral("after close: attempts 1")}));
  EXPECT_FALSE(Inside_Exercise);
  EXPECT_EQ(Loaded_Exercise_Screen(Form), nullptr) << "gone from the registry at once";
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(first);
  EXPECT_EQ(Learner_Data.Exercise_Attempts[3], 1);
  EXPECT_EQ(Stored(Learner_Data_Path).Exercise_Attempts[3], 1);
  // No close comes later for the exercise that was left.
  QTest::qWait(50);
  EXPECT_FALSE(frmNappikuvat::Instance().Lopetuskello.Enabled());

  // The next opening makes and loads a new screen, which shows its help again.
  script.order.clear();
  script.play = [](Kit_Screen& s) { QMetaObject::invokeMethod(&s, "ppPalaa"); };
  Open_Dictation();
  EXPECT_EQ(script.made, 2);
  EXPECT_EQ(script.loads, 2);
  EXPECT_EQ(script.helps, 2);
  EXPECT_EQ(Learner_Data.Exercise_Attempts[3], 1) << "an exercise left without an answer counts no attempt";
}

TEST_F(ExerciseScreenRoad, TheDeferredCloseClosesOnceEvenUnderAnAidWindow) {
  frmNappikuvat::Instance().Lopetuskello.Set_Interval(40);  // the 3 s of the program, shortened
  int feedbacks = 0;
  bool closedUnderAid = false;
  QPointer<Kit_Screen> screen;
  // The screen help of the first activation, then an aid window over the finished
  // exercise that stays open longer than the close's wait.
  test_support::ModalWindowWatch windows(QStringLiteral("frmPalaute"), [&](QWidget& w) {
    if (w.windowTitle() == QStringLiteral(" Loppupalaute")) {
      ++feedbacks;
      return;
    }
    if (!screen || !screen->step.Enabled()) {  // the aid over the finished exercise
      QTest::qWait(150);
      closedUnderAid = Learner_Data.Exercise_Attempts[3] != 0;
    }
  });
  script.play = [&](Kit_Screen& s) {
    screen = &s;
    ASSERT_TRUE(s.step.Enabled());
    Solve_All();
    s.Start_Deferred_Close();
    s.Start_Deferred_Close();  // armed twice: still one close
    EXPECT_FALSE(s.step.Enabled()) << "the screen's step timers stop first";
    Show_Screen_Help();        // an aid window while the close waits
    EXPECT_TRUE(frmNappikuvat::Instance().Lopetuskello.Enabled()) << "the aid did not cancel the close";
    EXPECT_FALSE(s.step.Enabled()) << "a stopped timer stays stopped after the aid";
  };
  Open_Dictation();
  EXPECT_FALSE(closedUnderAid);
  EXPECT_FALSE(Inside_Exercise);
  EXPECT_EQ(feedbacks, 1);
  EXPECT_EQ(Learner_Data.Exercise_Attempts[3], 1);
  EXPECT_NEAR(Learner_Data.Exercise_Scores[3], 100, 1e-3);
  EXPECT_EQ(Stored(Learner_Data_Path).Exercise_Attempts[3], 1);
  EXPECT_EQ(Loaded_Exercise_Screen(Form), nullptr);
  QTest::qWait(100);
  EXPECT_EQ(Learner_Data.Exercise_Attempts[3], 1);
}

TEST_F(ExerciseScreenRoad, AnAidWindowPausesTheScreensOwnTimers) {
  QPointer<Kit_Screen> screen;
  bool runningUnderAid = true;
  // The first screen help comes before the screen plays; the second is the aid under test.
  test_support::ModalWindowWatch windows(QStringLiteral("frmPalaute"), [&](QWidget&) {
    if (screen) runningUnderAid = screen->step.Enabled();
  });
  script.play = [&](Kit_Screen& s) {
    EXPECT_TRUE(s.step.Enabled()) << "running again after the first screen help";
    screen = &s;
    s.activateWindow();  // as the desktop gives the screen back its activation after the first help
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
    Show_Screen_Help();
    EXPECT_TRUE(s.step.Enabled()) << "running again after the aid";
    QMetaObject::invokeMethod(&s, "ppPalaa");
  };
  Open_Dictation();
  EXPECT_FALSE(runningUnderAid);
}

}  // namespace
