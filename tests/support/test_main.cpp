// The main of every test program: one application object (offscreen), then the
// tests. A test that replaces one of the program's seams puts it back: every
// seam is as empty or as set after the test as before it. Each test starts as
// it would alone in its own process (as ctest runs it): the windows an earlier
// test unloaded are gone and the globals below hold their start values.
#include "app/seam_check.h"
#include "content/sound_queue.h"
#include "core/current_exercise.h"
#include "core/fatal_road.h"
#include "core/program_settings.h"
#include "dictionary/dictionary_data.h"
#include "exercise/frm_apu.h"
#include "platform/ahead_pool.h"
#include "platform/program_fonts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

class Seams_Put_Back : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { before_ = Empty_Program_Seams(); }
  void OnTestEnd(const ::testing::TestInfo& test) override {
    if (test.result()->Skipped()) return;
    const QStringList after = Empty_Program_Seams();
    EXPECT_EQ(after.join(u' ').toStdString(), before_.join(u' ').toStdString())
        << "seams left changed by " << test.test_suite_name() << "." << test.name();
  }
  QStringList before_;
};

class Fresh_Start : public ::testing::EmptyTestEventListener {
 public:
  // Taken before the first test: the values the program starts with.
  Fresh_Start() : cursor_start_(QCursor::pos()) {
    Keep(Current_Course);
    Keep(Current_Section);
    Keep(Current_Running_Section);
    Keep(Current_Exercise_Number);
    Keep(Current_Exercise_Type);
    Keep(Current_Exercise_Subtype);
    Keep(Current_Exercise_Variant);
    Keep(Current_Type_Name);
    Keep(Current_Exercise_Title);
    Keep(Inside_Exercise);
    Keep(Leaving_Exercise);
    Keep(Exercise_Source_Kind);
    Keep(Eat_File_Loaded);
    Keep(Window_Title);
    Keep(Screen_Exercise_Number);
    Keep(Dictation_Exercise_Number);
    Keep(Picture_Word_Exercise_Number);
    Keep(Hidden_Word_Exercise_Number);
    Keep(Dialogue_Exercise_Number);
    Keep(Matching_Exercise_Number);
    Keep(frmApu::Filter_Message_Shown);
    // The dictionary a program start loaded: a test without a start finds none.
    Keep(Ini_Dictionary);
    Keep(Dictionary_Entries);
    Keep(Dictionary_Entry_Count);
    Keep(Dictionary_Word_Index);
    Keep(Alphabet_Table);
  }

 private:
  template <class T>
  void Keep(T& global) {
    restore_.push_back([&global, start = global] { global = start; });
  }
  void OnTestStart(const ::testing::TestInfo&) override {
    Wait_For_Dictionary();  // entries a start left to be made are made now, then dropped
    for (const auto& put_back : restore_) put_back();
    // A button an earlier test pressed and never let go would be held in
    // every later test's moves (a move with the left and right buttons is no
    // drag); the simulated mouse lets go of it here.
    if (const Qt::MouseButtons held = QGuiApplication::mouseButtons(); held != Qt::NoButton) {
      QWidget nowhere;
      for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        if (held & b) QTest::mouseRelease(&nowhere, b);
    }
    // The pointer where a test left it would make the next test's first move
    // there no move at all (no hover, no hint): it goes back to where it starts.
    if (QCursor::pos() != cursor_start_) QCursor::setPos(cursor_start_);
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    // What the program's event loop does once control is back in it: the
    // windows unloaded with deleteLater go. Left, a hidden one would stay the
    // active window of the next test (the offscreen platform moves activation
    // on only when the window goes).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The program's hidden tool window goes too: its timers were made real or
    // virtual by the clock of the test that made it, so the next test makes its own.
    frmNappikuvat::Unload();
  }
  std::vector<std::function<void()>> restore_;
  QPoint cursor_start_;
};

// A test that reaches the program's own end without catching it
// (test_support::CatchProcessEnd) would end the test program with the
// program's code, mostly 0, and the tests after it would never run, yet the
// run would count as passed. It ends the test program as a failure instead.
[[noreturn]] void Uncaught_Process_End(int code) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::fprintf(stderr, "test_main: the program ended itself (code %d) in %s.%s; no later test has run\n", code,
               test ? test->test_suite_name() : "no test", test ? test->name() : "");
  std::fflush(nullptr);
  std::_Exit(code != 0 ? code : 3);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The fonts the program draws in, whatever else the machine has installed.
  platform::Read_Font_Configuration();
  QApplication app(argc, argv);
  platform::Install_Program_Fonts();  // as the start window does before its first text
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new Seams_Put_Back);
  ::testing::UnitTest::GetInstance()->listeners().Append(new Fresh_Start);
  Set_Fatal_Road_Hooks({{}, {}, &Uncaught_Process_End});
  const int failed = RUN_ALL_TESTS();
  platform::Wait_For_Work_Ahead();  // no worker outlives the statics it reads
  return failed;
}
