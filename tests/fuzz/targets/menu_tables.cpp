// The menu's tables: exercise types, the grade scale and the course sections.
#include "../fuzz_support.h"

#include "core/program_settings.h"
#include "core/menu_data.h"

// Reads one input as three different tables, each in its own guarded step, so a throw while
// loading the grade scale skips only the grade lookups within that step.
LUMORA_FUZZ_TARGET(menu_tables, {{QStringLiteral("data/ht.ht")}, {QStringLiteral("data/arvosana.asr")}, {QStringLiteral("data/LX.ppd")}}) {
  fuzz::Start();
  Data_Folder = fuzz::Fresh_Folder();
  const QString types = fuzz::Write_Input(QStringLiteral("ht.ht"), data, size);
  const QString grades = fuzz::Write_Input(QStringLiteral("arvosana.asr"), data, size);
  fuzz::Write_Input(QStringLiteral("LX.ppd"), data, size);
  fuzz::Guarded([&] { Load_Exercise_Types(types); });
  fuzz::Guarded([&] {
    Load_Grade_Scale(grades);
    // The lookups need the scale loaded just above; -1 tries a value below zero.
    for (std::int32_t v : {0, 50, 100, -1}) Grade_For_Value(v);
  });
  fuzz::Guarded([] { Load_Course_Sections(); });
  return 0;
}
