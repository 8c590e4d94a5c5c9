#pragma once
// The places of a big picture: the area file (data folder, the exercise
// number and ".ikd"), twenty records of five little-endian doubles, each a
// fraction of the picture (centre x and y, size as a fraction of the height,
// the typing box's centre x and y), and the hit tests on the places once they
// are in the picture's twips.
#include <QByteArray>
#include <QString>
#include <QVector>

#include <array>

struct PictureArea {
  double Centre_X = 0;
  double Centre_Y = 0;
  double Size = 0;
  double Box_X = 0;
  double Box_Y = 0;
  bool operator==(const PictureArea&) const = default;
};

// Areas 1..20; element 0 is unused.
using Picture_Area_Table = std::array<PictureArea, 21>;

inline constexpr int Picture_Area_Record_Size = 40;
inline constexpr int Picture_Area_File_Size = 800;

// The table from the file's bytes: every whole record the bytes hold, the rest
// zero. A record with a value that is not finite or lies far outside the
// picture becomes a place no point is ever on.
Picture_Area_Table Decode_Picture_Areas(const QByteArray& bytes);
// The 800 bytes of the table (areas 1..20).
QByteArray Encode_Picture_Areas(const Picture_Area_Table& areas);

// Reads the area file into the table and converts areas 1..count to a picture
// of that outer size; false (the table as it was) when the file cannot be read.
bool Read_Picture_Areas(const QString& path, Picture_Area_Table& areas, int count, double width, double height);
// Fractions to twips, areas 1..count (at most 20), in place.
void Scale_Picture_Areas(Picture_Area_Table& areas, int count, double width, double height);

// Presses and drops hit an area within one and a half sizes of its centre
// (the wide square), the pointer and double-clicks within half a size (the
// narrow square); both ends count. Presses, drops and the pointer compare in
// single precision, double-clicks in double.
bool In_Wide_Square(const PictureArea& area, float x, float y);
bool In_Narrow_Square(const PictureArea& area, float x, float y);
bool In_Narrow_Square_Exact(const PictureArea& area, double x, double y);

// The areas 1..count whose square holds the point, in order.
QVector<int> Areas_Pressed(const Picture_Area_Table& areas, int count, float x, float y);
QVector<int> Areas_Double_Clicked(const Picture_Area_Table& areas, int count, double x, double y);
// The first area whose wide square holds a drop point; 0 for none.
int First_Drop_Area(const Picture_Area_Table& areas, int count, float x, float y);
// The last area under the pointer (narrow square); 0 for none.
int Area_Under_Pointer(const Picture_Area_Table& areas, int count, float x, float y);
