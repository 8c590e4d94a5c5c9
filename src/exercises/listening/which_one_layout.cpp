/*
 * Computes the numbered buttons' grid from plain sizes, without touching a widget, and picks the
 * widest word. Layout_Number_Buttons finds a cell size that fits the height, shrinks the buttons
 * to two thirds of it, centres the first row and then the rows, and walks the cells once more to
 * place them. The walks repeat the same gap of SH / 40, so a change to it must be made in all of
 * them.
 */
#include "exercises/listening/which_one_layout.h"

#include "platform/vb.h"

namespace listening {

namespace {

int R(double v) { return static_cast<int>(platform::Round(v)); }

}  // namespace

QString Fit_Word_Font(const QVector<QString>& words, const std::function<double(const QString&)>& width) {
  QString widest;
  int widestWidth = 0;
  for (const QString& w : words) {
    const double ww = width(w);
    if (ww > widestWidth) {
      widest = w;
      widestWidth = R(ww);
    }
  }
  return widest;
}

int Fit_Number_Size(int count, const Which_One_Sizes& z) {
  const int x0 = R(z.SW / 20), y0 = R(z.SH * 2 / 7 + z.SH / 5 + z.SH / 80);
  int n = R(z.SW / 10);
  for (;;) {
    int x = x0, y = y0;
    for (int k = 0; k < count; ++k) {
      x = R(x + n + z.SH / 40);
      if (x > z.SW - z.SW / 60 - n) {
        x = x0;
        y = R(y + n + z.SH / 40);
      }
    }
    // Once another step would pass the floor, n is returned even if the rows still do not fit.
    if (y < z.SH - n - z.BH - z.SW / 34.9 || n - 2 < Number_Cell_Floor) return n;
    n -= 2;
  }
}

int Centre_Number_Row(int x0, int s, int count, const Which_One_Sizes& z) {
  int xl = x0;
  for (int k = 0; k < count - 1; ++k) {
    xl = R(xl + s + z.SH / 40);
    if (xl > z.SW - z.SW / 60 - s) {
      // Steps back to the last button that fitted in the row.
      xl = R(xl - s - z.SH / 40);
      break;
    }
  }
  // Bounded: the margins meet within the area's width.
  for (int guard = 0; guard < 100000; ++guard) {
    // Each step closes the difference by 2: margins of 768 and 8320 end at 4540 and 4548.
    const double left = x0, right = z.PW - (xl + s);
    if (right + 10 > left && right - 10 < left) break;
    const int step = right > left ? 1 : -1;
    x0 += step;
    xl += step;
  }
  return x0;
}

int Centre_Number_Grid(int x0, int y0, int s, int count, const Which_One_Sizes& z) {
  int x = x0, yl = y0;
  for (int k = 0; k < count - 1; ++k) {
    x = R(x + s + z.SH / 40);
    if (x > z.PW - z.PW / 60 - s) {
      x = x0;
      yl = R(yl + s + z.SH / 40);
    }
  }
  for (int guard = 0; guard < 100000; ++guard) {
    const double above = y0 - z.Word_Bottom, below = z.PH - (yl + s);
    if (below + 10 > above && below - 10 < above) break;
    const int step = below > above ? 1 : -1;
    y0 += step;
    yl += step;
  }
  return y0;
}

QVector<QRect> Layout_Number_Buttons(int count, const Which_One_Sizes& z) {
  QVector<QRect> out(count + 1);
  if (count < 1) return out;
  const int n = Fit_Number_Size(count, z);
  const int s = R(n / 1.5);
  int x0 = R(z.SW / 20);
  int y0 = R(z.SH * 2 / 7 + z.SH / 5 + z.SH / 80);
  x0 = Centre_Number_Row(x0, s, count, z);
  y0 = Centre_Number_Grid(x0, y0, s, count, z);
  // Applied after the centring, so a centred top of 5000 becomes 6000.
  y0 = R(y0 * 1.2);
  int x = x0, y = y0;
  for (int k = 1; k <= count; ++k) {
    out[k] = QRect(x, y, s, s);
    x = R(x + s + z.SH / 40);
    if (x > z.PW - z.PW / 60 - s) {
      x = x0;
      y = R(y + s + z.SH / 40);
    }
  }
  return out;
}

}  // namespace listening
