// An exercise's own screen help (".sa2"), deciphered and read into a text
// control as the screen help reads it.
#include "../fuzz_support.h"

#include "core/program_settings.h"
#include "core/text_files.h"
#include "platform/ansi.h"
#include "platform/text_control.h"

LUMORA_FUZZ_TARGET(screen_help_text, {{QStringLiteral("tehtavat/*.sa2")}}) {
  fuzz::Start();
  Exercise_Folder = fuzz::Fresh_Folder();
  Product_Code = QStringLiteral("qal");
  fuzz::Write_Input(QStringLiteral("qal001.sa2"), data, size);
  fuzz::Guarded([] {
    QString text;
    if (!Read_Exercise_Extra_Text(1, text, QStringLiteral(".sa2"))) return;
    platform::TextControl area;
    area.Load(platform::Text_To_Ansi(text), 5);
    area.Text();
  });
  return 0;
}
