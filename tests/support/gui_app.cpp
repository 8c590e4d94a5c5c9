#include "support/gui_app.h"

#include <QApplication>

namespace test_support {

void Ensure_Gui_App() {
  if (QCoreApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "lumora-test";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives to the end of the test program
}

}  // namespace test_support
