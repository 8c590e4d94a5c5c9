#pragma once
// With these the result line, the word hint and the hint line remember that
// their text is the one the bar's info line shows; each sends its text again
// only when it changed or its own mark is 0. A hover over the bars clears all
// three, since it replaces the info text.
#include <cstdint>

inline std::int16_t Result_Line_Current = 0;
inline std::int16_t Word_Hint_Current = 0;
inline std::int16_t Hint_Line_Current = 0;
