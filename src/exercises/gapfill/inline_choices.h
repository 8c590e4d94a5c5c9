#pragma once
// Gap mode 5: every gap's wrong choices written into the text beside its
// answer, "( katt / hund / häst )", each wrong choice a runtime gap of its own.
#include "exercises/gapfill/gap_text.h"

#include <cstdint>

// Writes the groups in text order, numbered when the mode's option says so.
void Build_Inline_Choices(Gap_Window& w);
// Closes the wrong choices of an item once its right one is taken.
void Retire_Wrong_Choices(int item);
