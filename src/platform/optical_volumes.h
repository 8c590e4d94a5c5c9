#pragma once
// The CD drives of this machine: the mounted optical volumes (ISO 9660 or UDF
// file systems, or a /dev/sr device), by their root paths ending in "/".
// Tests put a fixed list in place.
#include <QStringList>

#include <functional>

namespace platform {

QStringList Optical_Volume_Roots();  // sorted by path
bool Is_Optical_Volume(const QString& root);
// A replacement list of roots (an empty function restores the real one).
void Set_Optical_Volume_Lister(std::function<QStringList()> lister);

}  // namespace platform
