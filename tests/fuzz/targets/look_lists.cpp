// The look lists of the settings dialog and the look chooser ("olemukset.txt"),
// with the files they name looked for in the data and picture folders.
#include "../fuzz_support.h"

#include "core/look_lists.h"
#include "core/program_settings.h"

LUMORA_FUZZ_TARGET(look_lists, {{QStringLiteral("data/olemukset.txt")}}) {
  fuzz::Start();
  Data_Folder = fuzz::Fresh_Folder();
  Picture_Folder = Data_Folder;
  fuzz::Write_Input(Look_List_File_Name, data, size);
  fuzz::Write_Input(QStringLiteral("arvosana.asr"), reinterpret_cast<const std::uint8_t*>("x"), 1);
  fuzz::Guarded([&] {
    Reload_Look_Lists();
    Format_Look_List(Parse_Look_List(QString::fromUtf8(fuzz::Bytes(data, size))));
  });
  return 0;
}
