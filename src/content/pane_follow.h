#pragma once
// What a text pane with a recorded reading needs: the zoom that fits its page
// into the pane, and the slider value that follows the playing recording.
#include "platform/text_control.h"

#include <cstdint>

// Lowers the pane's zoom from 100 until its page width fits the pane, 10 at the least.
void Fit_Pane_Zoom(platform::TextControl& pane);
// The slider value the follow timer gives for a player position: the range
// start..end spread evenly from the start clip to the maximum, kept within 0..maximum.
int Follow_Slider_Value(long long position, std::int32_t clipStart, std::int32_t clipEnd, int playStart, int maximum);
