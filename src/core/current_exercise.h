#pragma once
// The open exercise as the launcher sets it; the loaders and the shared
// exercise routines read it.
#include <QString>

#include <cstdint>

inline std::int16_t Current_Exercise_Number = 0;
inline std::int16_t Current_Exercise_Type = 0;
inline QString Current_Exercise_Title;
inline bool Inside_Exercise = false;
