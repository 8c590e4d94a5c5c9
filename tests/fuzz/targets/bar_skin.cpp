// A button-bar look package: the bar's pictures cut out of it into the memory pictures.
#include "../fuzz_support.h"

#include "core/package_file_names.h"
#include "core/program_settings.h"
#include "frame/bar_tables.h"

LUMORA_FUZZ_TARGET(bar_skin, {{QStringLiteral("kuvat/*.ppz")}}) {
  fuzz::Start();
  Picture_Folder = fuzz::Fresh_Folder();
  Language_Section = QStringLiteral("Ruotsi");
  Bar_Look_Package_Path = fuzz::Write_Input(QStringLiteral("palkki.ppz"), data, size);
  fuzz::Guarded([] { Load_Bar_Graphics(); });
  Bar_Look_Package_Path.clear();
  return 0;
}
