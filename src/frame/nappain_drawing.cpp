/*
 * Paints frames and a progress bar straight into a QImage. Draw_Angled_Gradient hands the four
 * right angles to Draw_Axis_Gradient, which draws lines with a QPainter; it covers the other
 * angles with small squares, one slanted band after another, through Fill_Rect. Draw_Progress_Bar
 * builds its bar from Fill_Rect and Poly_Line, where later calls paint over earlier ones.
 * Fill_Rect writes rows as QRgb, so the image must have 32 bits per pixel.
 */
#include "frame/nappain_drawing.h"

#include "platform/colour.h"
#include "platform/twips.h"
#include "platform/vb.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace nappain_drawing {
namespace {

constexpr double kPi = 3.14;  // the angle conversions of these drawings use 3.14
// Bounds the square loop, so that it stops even if its end test is not met.
constexpr int kMaxSquares = 2'000'000;

int R(double v) { return static_cast<int>(platform::Round(v)); }

void Set_Pixel(QImage& image, int x, int y, QRgb rgb) {
  if (x >= 0 && y >= 0 && x < image.width() && y < image.height()) image.setPixel(x, y, rgb);
}

void Line(QImage& image, QRgb rgb, QPoint a, QPoint b) {
  // Bresenham, the end point left out.
  int x0 = a.x(), y0 = a.y();
  const int x1 = b.x(), y1 = b.y();
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  while (!(x0 == x1 && y0 == y1)) {
    Set_Pixel(image, x0, y0, rgb);
    const int e2 = 2 * err;
    // Both tests use the e2 taken before either update, so one pass can step on both axes. From
    // (0,0) to (3,1) this paints (0,0), (1,0) and (2,1).
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
}

struct Rgb3 {
  int r, g, b;
  QColor colour() const { return QColor(r, g, b); }
  void lighten(double k) { r = Lighten(r, k); g = Lighten(g, k); b = Lighten(b, k); }
};

// The lowest byte is red, then green, then blue: 0xC000 gives 0, 192, 0.
Rgb3 Components(std::uint32_t c) {
  return {static_cast<int>(c % 256), static_cast<int>((c / 256) % 256), static_cast<int>((c / 65536) % 256)};
}

}  // namespace

// Adds 1/k of the distance to 255, so a larger k lightens more slowly: 195 with k = 60 becomes
// 196. A distance of 29 or less rounds to no change at that k. The test for 0 avoids the division.
int Lighten(int c, double k) {
  if (k == 0) return 255;
  return std::clamp(R((255 - c) / k + c), 0, 255);
}

void Fill_Rect(QImage& image, const QColor& colour, int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  // Clipping comes before any row is touched, as the fill below has no bounds check of its own.
  // QRect::right() is the last column inside, hence the + 1 there.
  const QRect r = QRect(x1, y1, x2 - x1, y2 - y1).intersected(image.rect());
  if (r.isEmpty()) return;
  const QRgb rgb = colour.rgb();
  for (int y = r.top(); y <= r.bottom(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    std::fill(row + r.left(), row + r.right() + 1, rgb);
  }
}

void Poly_Line(QImage& image, const QColor& colour, const std::vector<QPoint>& points) {
  // A corner is painted by the line that starts there; the very last point stays unpainted, and
  // fewer than two points draw nothing.
  for (std::size_t i = 1; i < points.size(); ++i) Line(image, colour.rgb(), points[i - 1], points[i]);
}

void Draw_Axis_Gradient(QImage& image, double W, double H, int mode, std::uint32_t colour) {
  Rgb3 c = Components(colour);
  const double outerTwips = (mode == 1 || mode == 3) ? H * platform::kTwipsPerPixel : W * platform::kTwipsPerPixel;
  // The step grows with the picture, so the number of lines stays about the same at every size:
  // 4000 twips give a step of 2 pixels. A step of 0 would keep the loops below from ending.
  const double delta = outerTwips / 2000;
  if (delta <= 0) return;
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  // One pixel more than the step, so neighbouring lines overlap and leave no gaps.
  const int penWidth = R(delta + 1);
  auto draw = [&](double x1, double y1, double x2, double y2) {
    QPen pen(c.colour());
    pen.setWidth(penWidth);
    pen.setCapStyle(Qt::FlatCap);
    // Lightened after the pen has taken its colour, so the first line has the full colour and the
    // next one is paler.
    c.lighten(60);
    p.setPen(pen);
    p.drawLine(R(x1), R(y1), R(x2), R(y2));
  };
  // The full colour starts at the top, right, bottom or left edge for modes 1 to 4.
  switch (mode) {
    case 1: for (double y = 0; y <= H; y += delta) draw(0, y, W, y); break;
    case 2: for (double x = W; x >= -1; x -= delta) draw(x, 0, x, H); break;
    case 3: for (double y = H; y >= -1; y -= delta) draw(-1, y, W, y); break;
    case 4: for (double x = -1; x <= W + 1; x += delta) draw(x, 0, x, H); break;
    default: break;
  }
}

void Draw_Angled_Gradient(QImage& image, double W, double H, std::uint32_t colour, int A) {
  if (W <= 0 || H <= 0) return;
  if (A == 0 || A == 90 || A == 180 || A == 270) {
    Draw_Axis_Gradient(image, W, H, A / 90 + 1, colour);
    return;
  }
  // The slope as an acute angle, 1 to 89: 120 gives 60 and 200 gives 20. It is never 0 in the
  // division below.
  int a = 0;
  if (A >= 1 && A <= 89) a = A;
  else if (A >= 91 && A <= 179) a = 180 - A;
  else if (A >= 181 && A <= 269) a = A - 180;
  else if (A >= 271 && A <= 359) a = 360 - A;
  else return;

  // Side of a square: flat slopes get large ones (251 at 1 degree), 45 degrees gets about 6.6.
  const double s = 250.0 / a + 1;
  double x = 0, y = 0;
  double theta = A;
  // Picks the starting corner: top right, bottom right, bottom left or top left by quadrant. theta
  // is the angle within the quadrant, which keeps the tangent above 0.
  if (A <= 89) { x = R(W - s); y = 0; }
  else if (A <= 179) { x = R(W - s); y = R(H - s); theta = A - 90; }
  else if (A <= 269) { x = 0; y = R(H - s); theta = A - 180; }
  else { x = 0; y = 0; theta = A - 270; }
  const double t = std::tan(theta * kPi / 180);
  const bool walkLeft = A < 180;
  // Larger pictures have more bands, so each lightens less; W + H = 500 gives k = 30.
  const double k = 30 * ((W + H) / 500);

  // Moves one square along the band. The steeper axis advances by s and the other by no more than
  // that, so consecutive squares leave no gap.
  auto step = [&](double& px, double& py) {
    if (A <= 45) { px = R(px + s); py = R(py + t * s); }
    else if (A <= 89) { py = R(py + s); px = R(px + s / t); }
    else if (A <= 135) { py = R(py - s); px = R(px + t * s); }
    else if (A <= 179) { px = R(px + s); py = R(py - s / t); }
    else if (A <= 225) { px = R(px - s); py = R(py - t * s); }
    else if (A <= 269) { py = R(py - s); px = R(px - s / t); }
    else if (A <= 315) { py = R(py + s); px = R(px - t * s); }
    else { px = R(px - s); py = R(py + s / t); }
  };
  auto lineEnds = [&](double px, double py) {
    if (A <= 45) return px > W - 4 || py > H;
    if (A <= 89) return px > W || py > H;
    if (A <= 135) return px > W || py + s < 0;
    if (A <= 179) return px + s > W || py + s < 0;
    if (A <= 269) return px + s < 0 || py + s < 0;
    return px + s < 0 || py > H;
  };
  auto quadrantEnds = [&](double px, double py) {
    if (A <= 89) return py >= H && px < 1;
    if (A <= 269) return py <= -s;
    return py >= H + s;
  };

  Rgb3 c = Components(colour);
  double lx = x, ly = y;
  for (int n = 0; n < kMaxSquares && !quadrantEnds(x, y); ++n) {
    Fill_Rect(image, c.colour(), R(x), R(y), R(x + s), R(y + s));
    double nx = x, ny = y;
    step(nx, ny);
    if (lineEnds(nx, ny)) {
      // A new band starts one square further along the edge. With W = 100 at 45 degrees, the
      // starts are 93 and then 86. Once the start has left the picture sideways, one step along
      // the slope brings it back, so later starts follow the side edge.
      nx = R(walkLeft ? lx - s : lx + s);
      ny = ly;
      const bool passed = walkLeft ? nx + s < 0 : nx > W;
      if (passed) step(nx, ny);
      lx = nx;
      ly = ny;
      c.lighten(k);
    }
    x = nx;
    y = ny;
  }
}

void Draw_Progress_Bar(QImage& img, const Progress_Bar& bar) {
  const double px = platform::kTwipsPerPixel, py = platform::kTwipsPerPixel;
  // Position and size are shares of the face. Length is always taken from the width and thickness
  // from the height, even for the upright bar.
  const int L = R(bar.faceWidthTwips * bar.left / px);
  const int T = R(bar.faceHeightTwips * bar.top / py);
  const int b = R(bar.faceHeightTwips * bar.thickness / py);
  const int c = R(bar.faceWidthTwips * bar.length / px);
  const int d = R(b / 9.0);
  const double V = bar.value;
  // Length of the track inside the border: c = 100 and d = 2 give 93.
  const int n = c - 2 * d - 3;
  const QColor grey(207, 207, 207), white(255, 255, 255), black(0, 0, 0);
  const QColor fill = platform::From_Bgr(bar.colour);
  if (bar.direction == 1) {
    Fill_Rect(img, grey, L, T, L + c, T + d);
    Fill_Rect(img, grey, L, T + d, L + d, T + b - d);
    Fill_Rect(img, grey, L, T + b - d, L + c - d, T + b);
    Fill_Rect(img, grey, L + c - d, T + d, L + c, T + b);
    // Shared by the grey rest and the coloured part, so they meet exactly. At value 0 it equals L
    // + d + 1 and the coloured part is empty; at 50 with n = 93 and d = 2 it is L + 50.
    const int filledEnd = R(V * n / 100 + L + d + 1.4);
    Fill_Rect(img, grey, filledEnd, T + d + 1, L + c - d - 1, T + b - d - 1);
    // White on the left and top with black on the right and bottom makes the frame look raised;
    // the inner lines swap the sides, so the track looks sunken.
    Poly_Line(img, white, {{L - 1, T + b - 1}, {L - 1, T - 1}, {L + c, T - 1}});
    Poly_Line(img, white, {{L + c - d - 1, T + d}, {L + c - d - 1, T + b - d - 1}, {L + d - 1, T + b - d - 1}});
    Poly_Line(img, black, {{L + c, T - 1}, {L + c, T + b}, {L - 1, T + b}});
    Poly_Line(img, black, {{L + c - d - 2, T + d}, {L + d, T + d}, {L + d, T + b - d - 1}});
    Fill_Rect(img, fill, L + d + 1, T + d + 1, filledEnd, T + b - d - 1);
  } else {
    Fill_Rect(img, grey, L, T, L + b, T + d);
    Fill_Rect(img, grey, L, T + d, L + d, T + c - d);
    Fill_Rect(img, grey, L + b - d, T + d, L + b, T + c - d);
    Fill_Rect(img, grey, L, T + c - d, L + b, T + c);
    // The upright bar fills from the bottom. This grey reaches slightly past the start of the
    // coloured part, which is painted last and covers the overlap.
    Fill_Rect(img, grey, L + d + 1, T + d + 1, L + b - d - 1, R(n - V * n / 100 + T + d + 2.8));
    Poly_Line(img, white, {{L - 1, T}, {L - 1, T + c}, {L + b, T + c}});
    Poly_Line(img, white, {{L + d, T + d}, {L + b - d - 1, T + d}, {L + b - d - 1, T + c - d}});
    Poly_Line(img, black, {{L - 1, T - 1}, {L + b, T - 1}, {L + b, T + c + 1}});
    Poly_Line(img, black, {{L + d, T + d + 1}, {L + d, T + c - d - 1}, {L + b - d - 1, T + c - d - 1}});
    Fill_Rect(img, fill, L + d + 1, R(T + c - d - 1.4 - V * n / 100), L + b - d - 1, T + c - d - 1);
  }
}

}  // namespace nappain_drawing
