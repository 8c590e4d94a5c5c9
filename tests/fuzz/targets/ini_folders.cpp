// The ini file as the start-up reads it: its numbers, looks and folder
// settings, each folder found whatever its letter case and the learner
// folder tried for writing.
#include "../fuzz_support.h"

#include "core/ini_settings.h"
#include "core/program_settings.h"

LUMORA_FUZZ_TARGET(ini_folders, {{QStringLiteral("lumora.ini")}}) {
  fuzz::Start();
  Program_Folder = fuzz::Fresh_Folder();
  Language_Section = QStringLiteral("Ruotsi");
  const QString path = fuzz::Write_Input(QStringLiteral("lumora.ini"), data, size);
  fuzz::Guarded([&] { Read_Ini_File(QStringLiteral("/INI:") + path); });
  Ini_Path.clear();
  return 0;
}
