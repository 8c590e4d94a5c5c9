// The comprehension screen's build: the loaded exercise's items grouped into questions.
#include "../exercise_builder.h"

#include "exercises/listening/comprehension_data.h"

LUMORA_FUZZ_TARGET(comprehension_builder, {{QStringLiteral("tehtavat/*.eat")}}) {
  if (!fuzz::Load_Exercise_Input(data, size, 0, 1)) return 0;
  fuzz::Guarded([] { Group_Comprehension_Items(); });
  return 0;
}
