#pragma once
// The pixel work of the drawn button: the shaded frame, its line gradients and
// the progress bar, on images, with the fill and line rules of the screen
// (rectangles leave out their right and bottom edges, a line leaves out its end).
#include <QColor>
#include <QImage>
#include <QPoint>

#include <cstdint>
#include <vector>

namespace nappain_drawing {

// One lightening step of a colour component towards white.
int Lighten(int component, double k);

// Fills [x1, x2) x [y1, y2) (coordinates in either order).
void Fill_Rect(QImage& image, const QColor& colour, int x1, int y1, int x2, int y2);
// A pen path: a move to the first point and lines through the others, each
// line leaving out its end point.
void Poly_Line(QImage& image, const QColor& colour, const std::vector<QPoint>& points);

// The shaded frame: bands parallel to the angle, lightening towards white.
// width and height are the picture's size in pixels (unrounded).
void Draw_Angled_Gradient(QImage& image, double width, double height, std::uint32_t colour, int angle);
// Lines across the picture (modes 1 to 4 for the angles 0, 90, 180, 270).
void Draw_Axis_Gradient(QImage& image, double width, double height, int mode, std::uint32_t colour);

struct Progress_Bar {
  double faceWidthTwips = 0, faceHeightTwips = 0;
  float left = 0.11f, top = 0.75f, thickness = 0.15f, length = 0.85f;
  std::int32_t direction = 1;
  std::uint32_t colour = 0xC000;
  std::int16_t value = 0;
};
void Draw_Progress_Bar(QImage& image, const Progress_Bar& bar);

}  // namespace nappain_drawing
