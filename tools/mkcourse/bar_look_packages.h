#pragma once
// The sample course's bar look "bliukusin.ppz" (the pictures of the caption
// bar and the button bar with its icons) and the language pictures "ik.kiz".
#include "picture_packages.h"

#include <QImage>

namespace mkcourse {

QVector<Sample_Package> Sample_Bar_Look_Packages();

// How many icon cells the icon strip holds.
constexpr int Sample_Icon_Cells = 17;

}  // namespace mkcourse
