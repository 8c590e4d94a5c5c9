// Lumora: the program. Start-up reads the settings and the program's texts;
// the screens that follow are joined here as they are built.
#include "core/extra_ini.h"
#include "core/ini_settings.h"
#include "core/message_table.h"
#include "core/program_settings.h"
#include "platform/instance_lock.h"
#include "platform/services.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::InstanceLock lock;
  if (!lock.Acquire()) return 0;  // another copy runs: this one ends silently

  Init_Program_Defaults();
  platform::Generator().Randomize();
  Read_Ini_File(app.arguments().mid(1));
  Read_Extra_Ini();
  Load_Message_Table();

  QLabel window(Get_Message_Text(1));
  window.setWindowTitle(Product_Title);
  window.setAlignment(Qt::AlignCenter);
  window.resize(640, 360);
  window.show();
  return app.exec();
}
