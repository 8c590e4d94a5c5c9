#pragma once
// The sample course's big pictures ("isokuva.kiz") and their area files: each
// scene is a list of drawn objects, and the same coordinates give the places
// of the ".ikd" file, so every place lies on its object.
#include "exercises/listening/big_picture_areas.h"

#include <QImage>
#include <QString>
#include <QVector>

namespace mkcourse {

struct Big_Picture_Object {
  QString kind;           // what is drawn ("bord", "stol", ...)
  double x = 0, y = 0;    // centre, fractions of the width and the height
  double w = 0, h = 0;    // drawn size, fractions of the height
  double area = 0;        // the place's size, fraction of the height
};

struct Big_Picture_Scene {
  int exercise = 0;
  QVector<Big_Picture_Object> objects;  // object k is the place of item k
};

inline constexpr int Big_Picture_Width = 960;
inline constexpr int Big_Picture_Height = 600;

QVector<Big_Picture_Scene> Big_Picture_Scenes();
QImage Draw_Big_Picture(const Big_Picture_Scene& scene);
Picture_Area_Table Big_Picture_Areas(const Big_Picture_Scene& scene);

}  // namespace mkcourse
