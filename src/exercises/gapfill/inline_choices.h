#pragma once
// Gap mode 5: every gap's wrong choices written into the text beside its
// answer, "( katt / hund / häst )", each wrong choice a runtime gap of its own.
#include "exercises/gapfill/gap_text.h"

#include <cstdint>

// Writes the groups in text order, numbered when the mode's option says so.
void Build_Inline_Choices(Gap_Window& w);
// Closes the wrong choices of an item once its right one is taken.
void Retire_Wrong_Choices(int item);
// Enter or a double click on a choice: the right one replaces its group by the
// green answer and moves on, a wrong one costs a try and flashes red; a solved
// one only speaks again.
void Accept_Inline_Choice(Gap_Window& w, int gap);
// The tick after a wrong choice: the active choice takes its highlight back.
void Restore_Choice_Highlight(platform::TextControl& t);
