// Lumora: the program.
#include "core/program_flow.h"
#include "core/start_up_probe.h"

#include <QApplication>

int main(int argc, char** argv) {
  Start_Up_Probe_Begin();
  QApplication app(argc, argv);
  Program_Main(app.arguments().mid(1));
  return app.exec();
}
