// The figures of the section menu's tree as metafiles in the picture folder:
// the creature Örlökki in three poses facing left ("t1v1.emf" to "t1v3.emf")
// and right ("t1o1.emf" to "t1o3.emf"), and the trophy at the top ("t1p.emf").
#include "course_builder.h"

#include "platform/emf.h"

#include <QPoint>
#include <QVector>

namespace mkcourse {
namespace {

constexpr int W = 100, H = 139;  // the creature's box: as wide as 0.72 of its height

// Draws in the coordinates of a creature facing right; mirrored for one facing left.
class Figure {
 public:
  Figure(platform::EmfWriter& w, bool left) : w_(w), left_(left) {}
  int X(int x) const { return left_ ? W - x : x; }
  void Ellipse(int l, int t, int r, int b) {
    if (left_) w_.Ellipse(W - r, t, W - l, b);
    else w_.Ellipse(l, t, r, b);
  }
  void Polygon(std::initializer_list<QPoint> points) {
    QVector<QPoint> p;
    for (const QPoint& q : points) p << QPoint(X(q.x()), q.y());
    w_.Polygon(p);
  }
  void Line(int x1, int y1, int x2, int y2) {
    w_.Move_To(X(x1), y1);
    w_.Line_To(X(x2), y2);
  }

 private:
  platform::EmfWriter& w_;
  bool left_;
};

QByteArray Creature(bool facesLeft, int pose) {
  platform::EmfWriter w(W, H);
  Figure f(w, facesLeft);
  const std::uint32_t fur = 0x3CA0F0, dark = 0x1E5AA0, belly = 0xB4E6FF;  // orange fur, as &HBBGGRR
  const int outline = w.Create_Pen(0, 3, dark);
  const int none = w.Create_Pen(5, 0, 0);
  const int furBrush = w.Create_Brush(0, fur);
  const int bellyBrush = w.Create_Brush(0, belly);
  const int white = w.Create_Brush(0, 0xFFFFFF);
  const int black = w.Create_Brush(0, 0x202020);
  const int pink = w.Create_Brush(0, 0x9B7BF0);

  // Feet: together, one forward, or apart in a jump.
  w.Select(outline);
  w.Select(furBrush);
  const int lift = pose == 3 ? 10 : 0;
  if (pose == 2) {
    f.Ellipse(18, 120, 46, 134);
    f.Ellipse(56, 122, 88, 136);
  } else {
    f.Ellipse(14 - lift, 118 - lift, 44 - lift, 134 - lift);
    f.Ellipse(56 + lift, 118 - lift, 86 + lift, 134 - lift);
  }
  // Arms: down, one waving, both up.
  w.Select(w.Create_Pen(0, 7, dark));
  if (pose == 1) {
    f.Line(22, 78, 10, 100);
    f.Line(78, 78, 90, 100);
  } else if (pose == 2) {
    f.Line(22, 78, 10, 100);
    f.Line(78, 74, 96, 46);
  } else {
    f.Line(22, 72, 4, 46);
    f.Line(78, 72, 96, 46);
  }
  // Body and belly.
  w.Select(outline);
  w.Select(furBrush);
  f.Ellipse(16, 50 - lift, 84, 126 - lift);
  w.Select(none);
  w.Select(bellyBrush);
  f.Ellipse(30, 76 - lift, 74, 120 - lift);
  // Head with ears, the face turned the way the creature goes.
  w.Select(outline);
  w.Select(furBrush);
  f.Polygon({{24, 24 - lift}, {20, 0 - lift}, {40, 14 - lift}});
  f.Polygon({{62, 14 - lift}, {82, 0 - lift}, {78, 24 - lift}});
  f.Ellipse(18, 8 - lift, 86, 66 - lift);
  w.Select(none);
  w.Select(white);
  f.Ellipse(42, 22 - lift, 60, 42 - lift);
  f.Ellipse(64, 22 - lift, 82, 42 - lift);
  w.Select(black);
  f.Ellipse(50, 28 - lift, 58, 38 - lift);
  f.Ellipse(72, 28 - lift, 80, 38 - lift);
  w.Select(pink);
  f.Ellipse(80, 42 - lift, 92, 52 - lift);  // the nose
  w.Select(w.Create_Pen(0, 3, dark));
  f.Line(60, 54 - lift, 76, 56 - lift);     // the smile
  return w.Bytes();
}

QByteArray Trophy() {
  platform::EmfWriter w(80, 100);
  const std::uint32_t gold = 0x20C0F8, deep = 0x0070B0;
  w.Select(w.Create_Pen(0, 3, deep));
  w.Select(platform::Emf_Stock + 5);  // the hollow brush
  w.Ellipse(2, 14, 26, 44);  // handles
  w.Ellipse(54, 14, 78, 44);
  w.Select(w.Create_Brush(0, gold));
  w.Polygon({{12, 6}, {68, 6}, {62, 44}, {50, 58}, {30, 58}, {18, 44}});
  w.Rectangle(34, 58, 46, 76);
  w.Round_Rect(18, 76, 62, 94, 8, 8);
  // A star on the cup.
  w.Select(w.Create_Pen(5, 0, 0));
  w.Select(w.Create_Brush(0, 0xE0FFFF));
  w.Polygon({{40, 14}, {44, 25}, {55, 25}, {46, 32}, {50, 43}, {40, 36}, {30, 43}, {34, 32}, {25, 25}, {36, 25}});
  return w.Bytes();
}

void Write_Tree_Figures(Course& course) {
  for (int pose = 1; pose <= 3; ++pose) {
    course.Write(QStringLiteral("kuvat/t1v%1.emf").arg(pose), Creature(true, pose));
    course.Write(QStringLiteral("kuvat/t1o%1.emf").arg(pose), Creature(false, pose));
  }
  course.Write(QStringLiteral("kuvat/t1p.emf"), Trophy());
}

Step_Registration step(33, "tree figures", Write_Tree_Figures);

}  // namespace
}  // namespace mkcourse
