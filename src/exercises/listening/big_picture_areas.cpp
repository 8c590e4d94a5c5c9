/*
 * Turns the bytes of an area file into a table of places and tells which places a point hits.
 * Decoding yields fractions, scaling turns them into the picture's units in place, and the hit
 * tests expect the scaled values. Encoding writes the table as it stands, so it needs fractions,
 * not a scaled table. Loops over a caller's count pass it through Limit, which keeps the index
 * inside the 21 elements.
 */
#include "exercises/listening/big_picture_areas.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Fractions of a picture: a place may reach a little past an edge, never a
// hundred pictures away; such a value is a damaged file.
constexpr double Largest_Fraction = 100.0;

// No point is ever inside a square of negative size.
constexpr PictureArea Nowhere{0, 0, -1, 0, 0};

// The bits go through an integer, so the byte order is right on any machine and p need not be
// aligned.
double Read_Double(const char* p) {
  const quint64 bits = qFromLittleEndian<quint64>(p);
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

void Write_Double(char* p, double v) {
  quint64 bits;
  std::memcpy(&bits, &v, sizeof bits);
  qToLittleEndian<quint64>(bits, p);
}

bool Usable(double v) { return std::isfinite(v) && std::fabs(v) <= Largest_Fraction; }

// A negative count becomes 0 and the loops do nothing; 25 becomes 20.
int Limit(int count) { return std::clamp(count, 0, 20); }

}  // namespace

Picture_Area_Table Decode_Picture_Areas(const QByteArray& bytes) {
  Picture_Area_Table areas{};
  // Integer division drops a broken last record: 100 bytes give 2 records, and the last 20 bytes
  // are ignored.
  const int records = std::min<qsizetype>(20, bytes.size() / Picture_Area_Record_Size);
  for (int k = 1; k <= records; ++k) {
    const char* p = bytes.constData() + (k - 1) * Picture_Area_Record_Size;
    PictureArea a{Read_Double(p), Read_Double(p + 8), Read_Double(p + 16), Read_Double(p + 24), Read_Double(p + 32)};
    const bool good = Usable(a.Centre_X) && Usable(a.Centre_Y) && Usable(a.Size) && Usable(a.Box_X) && Usable(a.Box_Y);
    areas[k] = good ? a : Nowhere;
  }
  return areas;
}

QByteArray Encode_Picture_Areas(const Picture_Area_Table& areas) {
  QByteArray bytes(Picture_Area_File_Size, '\0');
  for (int k = 1; k <= 20; ++k) {
    char* p = bytes.data() + (k - 1) * Picture_Area_Record_Size;
    const PictureArea& a = areas[k];
    Write_Double(p, a.Centre_X);
    Write_Double(p + 8, a.Centre_Y);
    Write_Double(p + 16, a.Size);
    Write_Double(p + 24, a.Box_X);
    Write_Double(p + 32, a.Box_Y);
  }
  return bytes;
}

bool Read_Picture_Areas(const QString& path, Picture_Area_Table& areas, int count, double width, double height) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.read(Picture_Area_File_Size);
  // Checked before the table is assigned, so a failed read leaves the caller's areas alone. A
  // short file is no error here; its missing records come out as zeros.
  if (file.error() != QFileDevice::NoError) return false;
  areas = Decode_Picture_Areas(bytes);
  Scale_Picture_Areas(areas, count, width, height);
  return true;
}

// Multiplies in place, so it may run only once on a decoded table. Areas above count remain
// fractions.
void Scale_Picture_Areas(Picture_Area_Table& areas, int count, double width, double height) {
  for (int k = 1; k <= Limit(count); ++k) {
    PictureArea& a = areas[k];
    a.Centre_X *= width;
    a.Box_X *= width;
    a.Centre_Y *= height;
    // Size follows the height alone, which keeps the area square in a wide picture: 0.1 at a
    // height of 6000 gives 600, so the wide square reaches 900 from the centre and the narrow one
    // 300.
    a.Size *= height;
    a.Box_Y *= height;
  }
}

namespace {

// The edges are worked out in double and only then narrowed, so they are rounded to the same
// precision as x and y. A negative size puts the left edge to the right of the right one, and no
// point fits between.
bool In_Square_Single(const PictureArea& a, float x, float y, double half) {
  const double s = a.Size * half;
  return static_cast<float>(a.Centre_X - s) <= x && x <= static_cast<float>(a.Centre_X + s) &&
         static_cast<float>(a.Centre_Y - s) <= y && y <= static_cast<float>(a.Centre_Y + s);
}

}  // namespace

bool In_Wide_Square(const PictureArea& area, float x, float y) { return In_Square_Single(area, x, y, 1.5); }

bool In_Narrow_Square(const PictureArea& area, float x, float y) { return In_Square_Single(area, x, y, 0.5); }

bool In_Narrow_Square_Exact(const PictureArea& a, double x, double y) {
  const double s = a.Size / 2;
  return a.Centre_X - s <= x && x <= a.Centre_X + s && a.Centre_Y - s <= y && y <= a.Centre_Y + s;
}

QVector<int> Areas_Pressed(const Picture_Area_Table& areas, int count, float x, float y) {
  QVector<int> out;
  for (int k = 1; k <= Limit(count); ++k)
    if (In_Wide_Square(areas[k], x, y)) out << k;
  return out;
}

QVector<int> Areas_Double_Clicked(const Picture_Area_Table& areas, int count, double x, double y) {
  QVector<int> out;
  for (int k = 1; k <= Limit(count); ++k)
    if (In_Narrow_Square_Exact(areas[k], x, y)) out << k;
  return out;
}

int First_Drop_Area(const Picture_Area_Table& areas, int count, float x, float y) {
  for (int k = 1; k <= Limit(count); ++k)
    if (In_Wide_Square(areas[k], x, y)) return k;
  return 0;
}

// Runs through to the end, so where squares overlap the highest number wins, unlike
// First_Drop_Area, which stops at the lowest.
int Area_Under_Pointer(const Picture_Area_Table& areas, int count, float x, float y) {
  int last = 0;
  for (int k = 1; k <= Limit(count); ++k)
    if (In_Narrow_Square(areas[k], x, y)) last = k;
  return last;
}
