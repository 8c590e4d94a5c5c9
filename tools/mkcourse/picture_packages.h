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
QVector<Named_Picture_Size> Sample_Named_Picture_Sizes();
QVector<Picture_Size> Sample_Numbered_Picture_Sizes();
QVector<Picture_Index_Entry> Sample_Picture_Index();

// How many tiles "pin.kiz" holds and how many word pictures "PW.KIZ".
constexpr int Sample_Tile_Count = 72;
constexpr int Sample_Word_Picture_Count = 16;

}  // namespace mkcourse
