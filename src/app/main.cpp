// Lumora: the program.
#include "app/gui_probe.h"
#include "app/program_flow.h"
#include "app/start_up_probe.h"
#include "platform/ahead_pool.h"
#include "platform/heap_ahead.h"
#include "platform/program_fonts.h"
#include "platform/warm_up.h"

#include <QApplication>

int main(int argc, char** argv) {
  Start_Up_Probe_Begin();
  // What the splash and the login window are built and painted in.
  platform::Ready_Heap_Ahead(4 * 1024 * 1024);
  platform::Read_Font_Configuration_Ahead();
  // Started before the application object: a new thread takes a few
  // milliseconds to run here, and the first picture is handed to them soon.
  platform::Start_Ahead_Threads();
  QApplication app(argc, argv);
  platform::Warm_Up_Fonts_And_Decoder();
  Gui_Probe_Install();
  Program_Main(app.arguments().mid(1));
  const int code = app.exec();
  platform::Wait_For_Work_Ahead();
  return code;
}
