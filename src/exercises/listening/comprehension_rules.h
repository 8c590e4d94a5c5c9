#pragma once
// The comprehension exercise's rules, without a window: the option order, the
// wrap of the arrow keys, the recording's start sentence and its clip key.
#include "exercise/exercise_data.h"
#include "platform/vb_array.h"

#include <QString>

#include <cstdint>

// A random order of the options 0..last: element i is the 1-based option shown on label i.
platform::VbArray<std::int16_t> Shuffle_Options(int lastOption);

// One step from value within 0..last, wrapping at both ends.
int Wrap_Step(int value, int step, int last);

// The sentence the player starts from for the slider's value: 0 is 1, and a
// sentence that goes on from the one before walks back to the passage's start.
int Play_Start_Range(const platform::VbArray<Text_Range>& ranges, int sliderValue);

// The clip key of a sentence of a recording: the base as three digits, the sentence as four.
QString Recording_Clip_Key(std::int16_t soundBase, int sentence);
