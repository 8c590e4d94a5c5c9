// The main of every test program: one application object (offscreen), then the
// tests. A test that replaces one of the program's seams puts it back: every
// seam is as empty or as set after the test as before it.
#include "app/seam_check.h"
#include "content/jpeg_decode_ahead.h"

#include <gtest/gtest.h>

#include <QApplication>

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

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new Seams_Put_Back);
  const int failed = RUN_ALL_TESTS();
  Wait_For_Decodes_Ahead();  // no worker outlives the statics it reads
  return failed;
}
