// The widget tests of this folder need one application object.
#include <gtest/gtest.h>

#include <QApplication>

namespace {

class Gui_Environment : public ::testing::Environment {
 public:
  void SetUp() override {
    // A platform chosen from outside wins; otherwise the widgets run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!QApplication::instance()) app_ = new QApplication(argc_, argv_);
  }
  void TearDown() override {
    delete app_;
    app_ = nullptr;
  }

 private:
  // QApplication keeps references to the count and the arguments, so they are members that outlive
  // it.
  int argc_ = 1;
  char name_[8] = "test";
  char* argv_[2] = {name_, nullptr};
  QApplication* app_ = nullptr;
};

const auto* registered = ::testing::AddGlobalTestEnvironment(new Gui_Environment);

}  // namespace
