#pragma once
// Where the big-picture screen puts its picture and labels, as plain
// geometry in twips (15 to a pixel), so the layout is tested without a window.
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

#include <cstdint>
#include <functional>

namespace big_picture {

// The window and its bars: the two bar values are pixels, the width twips.
struct Window_Frame {
  double Tpp = 15;
  int Caption_Bar_Height = 0;
  int Button_Bar_Top = 0;
  double Window_Width = 0;
  double Picture_Top() const { return Caption_Bar_Height * Tpp; }
  // The free height between the two bars.
  double Free_Height() const { return Button_Bar_Top * Tpp - Caption_Bar_Height * Tpp; }
};

// The picture: the whole width in sub-type 1, two thirds beside the word
// column in sub-type 2, the upper 85 % above the word strip in sub-type 3.
// False for any other sub-type.
bool Picture_Place(int subtype, const Window_Frame& frame, QRectF& place);

// Sub-type 2: the words in a column right of the picture, spanning its height.
struct Hint_Column {
  int Hint_Height = 0;
  int Gap = 0;
  int First_Top = 0;
  int Column_Width = 0;
};
Hint_Column Hint_Column_Sizes(int count, double pictureScaleHeight, double captionBarHeight, double innerWidth);
// Hint label i (from 1) of the column.
QRectF Hint_Column_Label(const Hint_Column& column, int i, double pictureLeft, double pictureScaleWidth);

// Sub-type 3: one word at a time in a strip under the picture, over a row of boxes.
struct Hint_Strip {
  QRectF Hint;             // where the shown word stands
  QVector<QRectF> Boxes;   // 1..count; element 0 unused
};
Hint_Strip Hint_Strip_Sizes(int count, int gap, const Window_Frame& frame);

// The control moved back inside the picture with a margin of 2 % of the
// picture's outer size; gives the new left and top.
QPointF Keep_Inside_Picture(const QRectF& control, double pictureWidth, double pictureHeight, double scaleWidth,
                            double scaleHeight);

// The words put in a random order: Captions(k) is the word on hint label k;
// both maps take the first exact match, so two items with one word map to
// the first of them. All three are 1-based (element 0 unused).
struct Hint_Order {
  QVector<QString> Captions;
  QVector<std::int16_t> Hint_Label_Of_Item;
  QVector<std::int16_t> Item_Of_Hint_Label;
};
// draw gives a value in [0, 1); a place already taken is drawn again.
Hint_Order Shuffle_Hint_Labels(const QVector<QString>& words, const std::function<double()>& draw);

// The caption measured widest; ties keep the earlier one, none gives "".
QString Longest_Hint_Caption(const QVector<QString>& captions, const std::function<double(const QString&)>& width);

}  // namespace big_picture
