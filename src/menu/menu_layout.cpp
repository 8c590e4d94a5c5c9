/*
 * Converts nine layout points between memory and their stored bytes; reader and writer set the
 * same byte order and precision, so a change to one must be made to the other.
 */
#include "menu/menu_layout.h"

#include "platform/paths.h"

#include <QDataStream>
#include <QFile>

#include <cmath>

bool Read_Layout_File(const QString& path, platform::VbArray<Tree_Point>& points) {
  points.ReDim(1, kLayoutPoints);
  QFile file(platform::Resolve_Path_Case(platform::To_Slashes(path)));
  if (!file.open(QIODevice::ReadOnly)) return false;
  QByteArray bytes = file.read(kLayoutFileBytes);
  // Padding lets the loop read nine whole points from a short file: 72 bytes give points 1 to 3,
  // and 4 to 9 become zero.
  bytes.append(QByteArray(kLayoutFileBytes - bytes.size(), '\0'));
  QDataStream in(bytes);
  in.setByteOrder(QDataStream::LittleEndian);
  in.setFloatingPointPrecision(QDataStream::DoublePrecision);
  for (int k = 1; k <= kLayoutPoints; ++k) in >> points[k].X >> points[k].Y >> points[k].Size;
  // Fractions of a picture: a number that is none, or far outside it, is a
  // damaged file and never reaches a pixel position.
  for (const Tree_Point& p : points)
    for (double v : {p.X, p.Y, p.Size})
      if (!std::isfinite(v) || std::abs(v) > kLayoutFractionBound) {
        // Drops the sound points too, so a rejected file never leaves half a layout with the
        // caller.
        points.ReDim(1, kLayoutPoints);
        return false;
      }
  return true;
}

QByteArray Layout_File_Bytes(const platform::VbArray<Tree_Point>& points) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setByteOrder(QDataStream::LittleEndian);
  out.setFloatingPointPrecision(QDataStream::DoublePrecision);
  for (int k = 1; k <= kLayoutPoints; ++k) {
    const Tree_Point p = points.In_Range(k) ? points[k] : Tree_Point{};
    out << p.X << p.Y << p.Size;
  }
  return bytes;
}
