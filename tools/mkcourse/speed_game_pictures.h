#pragma once
// "peli.kiz": the speed game's background, picture 1.
#include "picture_packages.h"

namespace mkcourse {

Sample_Package Sample_Speed_Game_Package();
// The background as drawn, for tests that look at its parts.
QImage Speed_Game_Background();

}  // namespace mkcourse
