// The crossword screen's build: the loaded exercise's words laid out and the
// board filled, as the screen does before it draws.
#include "../exercise_builder.h"

#include "exercises/crossword/crossword_board.h"
#include "exercises/crossword/crossword_data.h"
#include "exercises/crossword/crossword_layout.h"
#include "exercises/crossword/crossword_play.h"

LUMORA_FUZZ_TARGET(crossword_builder, {{QStringLiteral("tehtavat/*.eat")}}) {
  if (!fuzz::Load_Exercise_Input(data, size, 0, 1)) return 0;
  fuzz::Guarded([] {
    using namespace crossword;
    Reset_Board_Colours_And_Counters();
    Load_Crossword_Words(0);
    if (Word_Count() == 0 || !Choose_Crossword_Layout()) return;
    Build_Placed_Words();
    Fill_Grid();
    if (!Board_Has_Score_Items()) return;
    Reset_Word_Solved();
  });
  return 0;
}
