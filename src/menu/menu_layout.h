#pragma once
// Layout files (".ppd" of nine points): the course menu's section buttons
// ("L" and the course number in the data folder) and the progress tree of a
// section background. Each point is X, Y and Size as fractions of the picture
// the layout belongs to, three little-endian 64-bit floats; the file is 216 bytes.
#include "platform/vb_array.h"

#include <QByteArray>
#include <QString>

struct Tree_Point {
  double X = 0;
  double Y = 0;
  double Size = 0;
  bool operator==(const Tree_Point&) const = default;
};

inline constexpr int kLayoutPoints = 9;
inline constexpr int kLayoutFileBytes = kLayoutPoints * 24;
// The largest fraction a sound layout holds (far beyond any real one).
inline constexpr double kLayoutFractionBound = 100.0;

// Points 1 to 9 from the first 216 bytes of the file; the points past the end of
// a shorter file are zeros. False (all points zero) when the file cannot be read
// or holds a number that is not finite or beyond the bound.
bool Read_Layout_File(const QString& path, platform::VbArray<Tree_Point>& points);
// The stored form of points 1 to 9 (missing points are written as zeros).
QByteArray Layout_File_Bytes(const platform::VbArray<Tree_Point>& points);
