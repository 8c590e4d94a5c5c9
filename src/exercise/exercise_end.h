#pragma once
// The end of an exercise: the score table prepared when the exercise is
// loaded, and the close that stores the result in the learner's data.
#include <cstdint>

// -1 from Init_Score_Items until Close_Exercise has stored the result.
inline std::int16_t Result_Pending = 0;

// Rows 0 to N, every row weighted 100 / N points (0 for an exercise without items).
void Init_Score_Items(std::int16_t itemCount);
bool Exercise_Has_Result();
void Close_Exercise();
// The stored score of the exercise read back in pieces: 0 gives the whole
// points, 1 to 3 the digit groups after the decimal point in tenths.
float Stored_Result_Value(std::int16_t exerciseNumber, std::int16_t part);
