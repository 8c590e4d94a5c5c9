/*
 * Returns the running QApplication, or makes one.
 */
#include "support/gui_app.h"

#include <QApplication>

namespace test_support {

QApplication& Gui_App() {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
  // QApplication keeps references to these, so they must outlive it.
  static int argc = 1;
  static char name[] = "lumora-test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace test_support
