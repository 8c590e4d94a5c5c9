#pragma once
// Positions and sizes stored by the course screens are in twips; this screen
// counts 15 twips to a pixel on both axes.
#include "platform/vb.h"

namespace platform {

inline constexpr int kTwipsPerPixel = 15;

// A pixel value: twips / 15, rounded with halves to even.
inline int Twips_To_Pixels(double twips) { return static_cast<int>(Round(twips / kTwipsPerPixel)); }
inline double Pixels_To_Twips(double pixels) { return pixels * kTwipsPerPixel; }

}  // namespace platform
