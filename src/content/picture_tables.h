#pragma once
// Writers of the picture size tables and the picture index, for the course
// builder and the tests.
#include "content/package_pictures.h"

#include <QByteArray>
#include <QVector>

// ".vk": the highest index, then name, width and height per picture.
QByteArray Build_Named_Picture_Sizes(const QVector<Named_Picture_Size>& sizes);
// "wmf.kk": the highest index, then width and height per picture number from 0.
QByteArray Build_Numbered_Picture_Sizes(const QVector<Picture_Size>& sizes);
// The picture index, enciphered: "number;package" lines ending in CR LF.
QByteArray Build_Picture_Index(const QVector<Picture_Index_Entry>& entries);
