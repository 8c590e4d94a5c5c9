// Lumora: the program.
#include "app/gui_probe.h"
#include "app/program_flow.h"
#include "app/start_up_probe.h"
#include "content/jpeg_decode_ahead.h"
#include "platform/warm_up.h"

#include <QApplication>

int main(int argc, char** argv) {
  Start_Up_Probe_Begin();
  QApplication app(argc, argv);
  platform::Warm_Up_Fonts_And_Decoder();
  Gui_Probe_Install();
  Program_Main(app.arguments().mid(1));
  const int code = app.exec();
  Wait_For_Decodes_Ahead();
  return code;
}
