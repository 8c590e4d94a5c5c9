#pragma once
// What the sound routines call in the libraries above them: the end of an
// exercise and the button bar. The program's start-up puts the real ones in
// place; a missing one does nothing.
#include <cstdint>
#include <functional>

struct Sound_Services {
  // Close_Exercise, then the final feedback when the close did not show it.
  std::function<void()> close_exercise;
  std::function<void()> recording_limit_reached;      // Rec_Rec and a redraw of the active screen's bars
};

// The services in use; a missing function counts as its default.
Sound_Services& Current_Sound_Services();
// Puts services in place and gives back the old ones (tests restore them).
Sound_Services Set_Sound_Services(Sound_Services services);

// The number of the CD named in the insert-CD prompt (1 at start and when an exercise opens).
inline std::int16_t CD_Number = 1;
