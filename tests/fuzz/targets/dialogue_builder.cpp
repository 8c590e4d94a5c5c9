// The dialogue screen's build: the loaded exercise's lines for each subtype.
#include "../exercise_builder.h"

#include "exercises/dialogue/dialogue_data.h"

LUMORA_FUZZ_TARGET(dialogue_builder, {{QStringLiteral("tehtavat/*.eat")}}) {
  const std::int16_t subtype = fuzz::Subtype_Of(data, size, 3);
  if (!fuzz::Load_Exercise_Input(data, size, 0, subtype)) return 0;
  fuzz::Guarded([&] { Build_Dialogue_Lines(Current_Exercise_Header, subtype); });
  return 0;
}
