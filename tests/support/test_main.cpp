// The main of every test program: one application object (offscreen), then the
// tests. A test that replaces one of the program's seams puts it back: every
// seam is as empty or as set after the test as before it.
#include "app/seam_check.h"
#include "platform/ahead_pool.h"
#include "core/fatal_road.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>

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
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new Seams_Put_Back);
  Set_Fatal_Road_Hooks({{}, {}, &Uncaught_Process_End});
  const int failed = RUN_ALL_TESTS();
  platform::Wait_For_Work_Ahead();  // no worker outlives the statics it reads
  return failed;
}
