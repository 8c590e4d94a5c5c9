#pragma once
// The one way an exercise screen is opened: Open_Exercise finds the exercise in
// the course exercise list, sets the current-exercise globals, loads the
// exercise's data, shows the screen of its type modally and, when the screen
// has closed, puts the main menu back.
#include <QString>

#include <cstdint>

// The running exercise number of a button of the section menu (the caller has set
// Current_Course and Current_Section). Returns after the screen has closed, or at
// once when no screen was shown; a call while an exercise is open does nothing.
void Open_Exercise(std::int32_t exerciseNumber);
