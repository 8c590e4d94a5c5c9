// The ini files: the program's own and the course's configuration files.
#include "../fuzz_support.h"

#include "platform/ini_file.h"

// Parses the input in memory, with no file written, and asks for every pairing of the listed
// sections and keys, whether or not the input holds them, then for one section's presence.
LUMORA_FUZZ_TARGET(ini_file, {{QStringLiteral("*.ini")}, {QStringLiteral("data/*.ini")}}) {
  fuzz::Start();
  const platform::IniFile ini = platform::IniFile::Parse(fuzz::Bytes(data, size));
  for (const char* section : {"Lumora", "Ruotsi", "Options", "Asetukset", ""})
    for (const char* key : {"Kirjautuminen", "Rekisteri", "OppilasPolku", "Data", "x"})
      ini.Value(QString::fromLatin1(section), QString::fromLatin1(key));
  ini.Has_Section(QStringLiteral("Ruotsi"));
  return 0;
}
