#pragma once
// What the sound routines read of, and call in, the rest of the program: the
// learner's sound switch, the end of an exercise (for tests) and the
// button bar. The program flow puts the real ones in place as those parts
// exist; until then each has the harmless default noted.
#include <cstdint>
#include <functional>

struct Sound_Services {
  std::function<bool()> sounds_on;                    // Sounds_On of the display settings is not 0 (default: on)
  std::function<void()> close_exercise;               // in place of Close_Exercise (tests)
  std::function<void()> recording_limit_reached;      // Rec_Rec and a redraw of the active screen's bars
};

// The services in use; a missing function counts as its default.
Sound_Services& Current_Sound_Services();
// Puts services in place and gives back the old ones (tests restore them).
Sound_Services Set_Sound_Services(Sound_Services services);

// The number of the CD named in the insert-CD prompt (1 at start and when an exercise opens).
inline std::int16_t CD_Number = 1;
