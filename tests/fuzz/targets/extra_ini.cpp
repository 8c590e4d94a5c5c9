// "Extra.ini" beside the program.
#include "../fuzz_support.h"

#include "core/extra_ini.h"
#include "core/program_settings.h"

// Puts the input into a fresh program folder as Extra.ini and has the settings reader read it
// there.
LUMORA_FUZZ_TARGET(extra_ini, {{QStringLiteral("*.ini")}}) {
  fuzz::Start();
  Program_Folder = fuzz::Fresh_Folder();
  fuzz::Write_Input(QStringLiteral("Extra.ini"), data, size);
  fuzz::Guarded([] { Read_Extra_Ini(); });
  return 0;
}
