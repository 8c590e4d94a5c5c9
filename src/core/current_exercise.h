#pragma once
// Where the learner is: the course, the section and the open exercise. The menu
// and the login write them; the loaders, the shared exercise routines and every
// screen read them.
#include <QString>

#include <cstdint>

inline std::int16_t Current_Course = 1;             // 1 to 6
inline std::int16_t Current_Section = 1;            // section of the current course
inline std::int16_t Current_Running_Section = 1;    // 1 to 24 over all courses
inline std::int16_t Current_Exercise_Number = 0;    // running number of the open exercise
inline std::int16_t Current_Exercise_Type = 0;      // 1 to 18, 0 outside an exercise
inline std::int16_t Current_Exercise_Subtype = 1;
inline std::int16_t Current_Exercise_Variant = 0;
inline QString Current_Exercise_Title;
// The caption bar's title after the product title: the open exercise's, else
// the program's notice line.
inline QString Window_Title;
inline bool Inside_Exercise = false;                // while an exercise screen is open
