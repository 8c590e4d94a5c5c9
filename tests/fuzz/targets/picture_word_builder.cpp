// The picture-word screen's build: the loaded exercise's items, shuffled, the
// round chosen for each variant and the marked words split.
#include "../exercise_builder.h"

#include "exercises/matching/picture_word_data.h"

LUMORA_FUZZ_TARGET(picture_word_builder, {{QStringLiteral("tehtavat/*.eat")}}) {
  const std::int16_t variant = fuzz::Subtype_Of(data, size, 5);
  if (!fuzz::Load_Exercise_Input(data, size, 0, variant)) return 0;
  fuzz::Guarded([&] {
    Picture_Word_Variant = variant;
    Load_Picture_Word_Items(1, 0);
    Shuffle_Picture_Word_Items();
    Choose_Picture_Word_Items(variant);
    if (variant == 2) Split_Marked_Words();
  });
  return 0;
}
