#pragma once
// The which-one-did-you-hear screen's layout as functions of the sizes, in
// twips: the word font's model word, the numbered buttons' size and grid.
#include <QRect>
#include <QString>
#include <QVector>

#include <functional>

namespace listening {

// The smallest cell the number buttons shrink to, whatever their count.
constexpr int Number_Cell_Floor = 150;

struct Which_One_Sizes {
  double SW = 0, SH = 0;  // the screen
  double PW = 0, PH = 0;  // the exercise area
  double BH = 0;          // the button bar's height
  double Word_Bottom = 0; // top + height of the word buttons
};

// The widest of the words (A then B of each pair), the first of equally wide ones.
QString Fit_Word_Font(const QVector<QString>& words, const std::function<double(const QString&)>& width);

// The cell size n for count buttons: from SW / 10 down in steps of 2 until the rows fit.
int Fit_Number_Size(int count, const Which_One_Sizes& z);
// The first row's left edge x0 moved so that the row's margins differ by less than 10.
int Centre_Number_Row(int x0, int size, int count, const Which_One_Sizes& z);
// The grid's top y0 moved so that the gaps above and below differ by less than 10.
int Centre_Number_Grid(int x0, int y0, int size, int count, const Which_One_Sizes& z);
// The buttons 1 to count (element 0 unused), square, in rows.
QVector<QRect> Layout_Number_Buttons(int count, const Which_One_Sizes& z);

}  // namespace listening
