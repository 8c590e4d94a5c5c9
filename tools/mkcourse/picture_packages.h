#pragma once
// The sample course's picture packages, size tables and picture index, drawn
// with QPainter. The step writes them; the tests read them back against these.
#include "content/package_pictures.h"
#include "content/package_writer.h"

#include <QString>
#include <QVector>

namespace mkcourse {

struct Sample_Package {
  QString file;  // file name in the picture folder
  QVector<Package_Source_Entry> entries;
};

QVector<Sample_Package> Sample_Picture_Packages(const QString& productCode);
// "Tietoja.KIZ": the about box's two pictures and its four enciphered texts.
Sample_Package Sample_About_Package();
QVector<Named_Picture_Size> Sample_Named_Picture_Sizes();
QVector<Picture_Size> Sample_Numbered_Picture_Sizes();
QVector<Picture_Index_Entry> Sample_Picture_Index();

// How many tiles "pin.kiz" holds.
constexpr int Sample_Tile_Count = 72;

// The word pictures of "PW.KIZ", from the one list sample/words/sanakuvat.txt
// ("number | Swedish | Finnish"): a picture's number is its slot in the package.
struct Sample_Word {
  int number = 0;
  QString swedish;
  QString finnish;
};
// The list of a sample folder, in its order; throws on a bad line, a number out
// of 1..7509 or a number given twice.
QVector<Sample_Word> Sample_Words(const QString& sampleDir);
QVector<Sample_Word> Sample_Words_From_Text(const QString& text);
// The picture of a listed word.
QImage Sample_Word_Picture(const Sample_Word& word);

}  // namespace mkcourse
