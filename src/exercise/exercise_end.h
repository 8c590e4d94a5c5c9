#pragma once
// The end of an exercise: the score table prepared when the exercise is
// loaded, and the close that stores the result in the learner's data.
#include <cstdint>
#include <functional>

// -1 from Init_Score_Items until Close_Exercise has stored the result.
inline std::int16_t Result_Pending = 0;

// Rows 0 to N, every row weighted 100 / N points (0 for an exercise without items).
void Init_Score_Items(std::int16_t itemCount);
bool Exercise_Has_Result();
void Close_Exercise();
// The stored score of the exercise read back in pieces: 0 gives the whole
// points, 1 to 3 the digit groups after the decimal point in tenths.
float Stored_Result_Value(std::int16_t exerciseNumber, std::int16_t part);

// What the close needs of the menu and the bar; put in
// place by them, set by tests.
struct Exercise_End_Hooks {
  // Running numbers of the current course: exercise position 1 to 20 of the
  // current section, and a section of the current course.
  std::function<std::int16_t(std::int16_t position)> exercise_running_number;
  std::function<std::int16_t(std::int16_t section)> section_running_number;
  // The result display of the active window, value of maximum.
  std::function<void(double value, double maximum)> draw_progress;
};
Exercise_End_Hooks Set_Exercise_End_Hooks(Exercise_End_Hooks hooks);

// The running numbers with three sections to every course, as the course table has them.
std::int16_t Default_Exercise_Running_Number(std::int16_t position);
std::int16_t Default_Section_Running_Number(std::int16_t section);
