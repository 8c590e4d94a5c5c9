// The hidden-word screen's build: the loaded exercise's words hidden in a grid.
#include "../exercise_builder.h"

#include "exercises/wordgames/hidden_word_data.h"
#include "exercises/wordgames/hidden_word_generator.h"

LUMORA_FUZZ_TARGET(hidden_word_builder, {{QStringLiteral("tehtavat/*.eat")}}) {
  if (!fuzz::Load_Exercise_Input(data, size, 0, 1)) return 0;
  fuzz::Guarded([] {
    if (!Load_Hidden_Words()) return;
    Generate_Hidden_Word_Grid();
  });
  return 0;
}
