// The matching screen's build: the loaded exercise's pairs with their gapped
// sentences and answer words.
#include "../exercise_builder.h"

#include "exercises/matching/matching_data.h"

LUMORA_FUZZ_TARGET(matching_builder, {{QStringLiteral("tehtavat/*.eat")}}) {
  if (!fuzz::Load_Exercise_Input(data, size, 0, 1)) return 0;
  fuzz::Guarded([] {
    Reset_Matching_Data();
    Load_Matching_Exercise(0);
    for (int k = 1; k <= Matching_Items.UBound(); ++k) {
      Build_Gapped_Sentence(k);
      Build_Answer_Words(k);
    }
  });
  return 0;
}
