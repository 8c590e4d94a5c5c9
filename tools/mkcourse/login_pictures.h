#pragma once
// The login window's picture package: its background, the panel's frame and
// the three faces (normal, pressed, disabled) of every picture button.
#include "picture_packages.h"

namespace mkcourse {

// "L" + product code + ".KIZ".
Sample_Package Sample_Login_Package(const QString& productCode);

}  // namespace mkcourse
