// The dictation screen's build: the loaded exercise's items, shuffled.
#include "../exercise_builder.h"

#include "exercises/dictation/dictation_data.h"

// Loads the input as an exercise whose subtype is drawn from the same bytes, then resets, loads
// and shuffles the dictation items and looks up each position, counted from 1.
LUMORA_FUZZ_TARGET(dictation_builder, {{QStringLiteral("tehtavat/*.eat")}}) {
  const std::int16_t subtype = fuzz::Subtype_Of(data, size, 2);
  if (!fuzz::Load_Exercise_Input(data, size, 0, subtype)) return 0;
  fuzz::Guarded([&] {
    Reset_Dictation_Data();
    if (!Load_Dictation_Items(Current_Exercise_Header, subtype, 0) || Dictation_Entry_Count == 0) return;
    Shuffle_Dictation_Items();
    for (int p = 1; p <= Dictation_Entry_Count; ++p) Entry_Item(p);
  });
  return 0;
}
