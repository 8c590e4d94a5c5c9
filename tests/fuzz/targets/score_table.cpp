// The score table "Pisteet.khk".
#include "../fuzz_support.h"

#include "exercise/scoring.h"

// Loads the input as the score table, then asks for the penalty factor of each kind from 0 to 7.
LUMORA_FUZZ_TARGET(score_table, {{QStringLiteral("data/Pisteet.khk")}}) {
  fuzz::Start();
  fuzz::Fresh_Folder();
  const QString path = fuzz::Write_Input(QStringLiteral("Pisteet.khk"), data, size);
  fuzz::Guarded([&] {
    Load_Score_Table(path);
    for (std::int16_t kind = 0; kind <= 7; ++kind) Penalty_Factor(kind);
  });
  return 0;
}
