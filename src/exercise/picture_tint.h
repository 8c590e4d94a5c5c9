#pragma once
// Lightening or darkening what a picture box shows (the portrait of the
// speaker who is silent).
#include <cstdint>

namespace platform {
class PictureBox;
}

// Mode 0 adds the amount to every colour byte (at most 255), mode 1 takes it
// away (at least 0), any other mode changes nothing. An amount outside 0 to 255
// only shows a message. The box is not repainted.
void Tint_Picture(platform::PictureBox& box, std::int16_t mode, std::int16_t amount);
