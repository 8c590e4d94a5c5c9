/*
 * Computes where the picture, its word labels and boxes go, and deals the words onto the labels in
 * random order. Picture_Place divides the window by sub-type; the column and strip functions fill
 * what it leaves free, so their shares of the width and height must match its own.
 */
#include "exercises/listening/big_picture_layout.h"

#include "platform/vb.h"

#include <algorithm>

namespace big_picture {

namespace {

int R(double v) { return static_cast<int>(platform::Round(v)); }

}  // namespace

bool Picture_Place(int subtype, const Window_Frame& frame, QRectF& place) {
  const double top = frame.Picture_Top(), h = frame.Free_Height(), w = frame.Window_Width;
  switch (subtype) {
    case 1: place = QRectF(0, top, w, h); return true;
    case 2: place = QRectF(0, top, w * 2 / 3, h); return true;
    case 3: place = QRectF(0, top, w, h * 0.85); return true;
    default: return false;
  }
}

// The count labels and the count + 1 gaps share the height: 9 labels in 9000 are 900 high with
// gaps of 90, and 8100 + 900 fills it. A count below 1 returns zeros before the divisions.
Hint_Column Hint_Column_Sizes(int count, double pictureScaleHeight, double captionBarHeight, double innerWidth) {
  Hint_Column c;
  if (count < 1) return c;
  c.Hint_Height = R(pictureScaleHeight / count * 0.9);
  c.Gap = R(pictureScaleHeight / (count + 1) * 0.1);
  c.First_Top = R(captionBarHeight + c.Gap);
  c.Column_Width = R(innerWidth / 3);
  return c;
}

QRectF Hint_Column_Label(const Hint_Column& c, int i, double pictureLeft, double pictureScaleWidth) {
  // A thirtieth of the column stays free on each side: a column of 3000 gives a margin of 100 and
  // a label 2800 wide.
  const double left = pictureLeft + pictureScaleWidth + c.Column_Width / 30.0;
  const double top = c.First_Top + (i - 1) * static_cast<double>(c.Hint_Height + c.Gap);
  return QRectF(left, top, c.Column_Width - c.Column_Width / 15.0, c.Hint_Height);
}

// The strip is the lowest 15 % of the free height, 65 % of it for the word and 35 % for the boxes,
// each less two gaps. With a height of 10000 and a gap of 60 the word is 855 high and the boxes
// 405.
Hint_Strip Hint_Strip_Sizes(int count, int gap, const Window_Frame& frame) {
  Hint_Strip s;
  const double h = frame.Free_Height(), w = frame.Window_Width;
  s.Hint = QRectF(gap, frame.Picture_Top() + h * 0.85 + gap, w - 2.0 * gap, h * 0.15 * 0.65 - 2.0 * gap);
  s.Boxes.resize(std::max(0, count) + 1);
  if (count < 1) return s;
  const int boxHeight = R(h * 0.15 * 0.35 - 2.0 * gap);
  const int boxWidth = R((w - (count + 1.0) * gap) / count);
  // Centred between the word and the button bar.
  const double top = (frame.Button_Bar_Top * frame.Tpp - s.Hint.top() - s.Hint.height() - boxHeight) / 2 +
                     s.Hint.height() + s.Hint.top();
  double left = gap;
  for (int i = 1; i <= count; ++i) {
    s.Boxes[i] = QRectF(left, top, boxWidth, boxHeight);
    left += boxWidth + gap;
  }
  return s;
}

QPointF Keep_Inside_Picture(const QRectF& c, double pictureWidth, double pictureHeight, double scaleWidth,
                            double scaleHeight) {
  const double mx = R(pictureWidth * 0.02), my = R(pictureHeight * 0.02);
  double left = c.left(), top = c.top();
  if (left <= 0) left = mx;
  if (top <= 0) top = my;
  // Tested after the left edge, so a control wider than the picture ends up aligned at the right.
  // With a margin of 200 a left of 100 stays, as only 0 or less is moved.
  if (left + c.width() >= scaleWidth - mx) left = scaleWidth - c.width() - mx;
  if (top + c.height() >= scaleHeight - my) top = scaleHeight - c.height() - my;
  return QPointF(left, top);
}

Hint_Order Shuffle_Hint_Labels(const QVector<QString>& words, const std::function<double()>& draw) {
  const int n = std::max<int>(0, static_cast<int>(words.size()) - 1);
  QVector<int> order(n + 1, 0);
  QVector<bool> taken(n + 1, false);
  for (int j = 1; j <= n; ++j) {
    int r;
    do {
      // With n = 4 a draw of 0.6 gives 3. The range test comes before taken[r], so a draw of 1 is
      // repeated instead of reading past the end. The loop ends only if draw keeps giving new
      // values.
      r = static_cast<int>(platform::Int(draw() * n)) + 1;
    } while (r < 1 || r > n || taken[r]);
    taken[r] = true;
    order[j] = r;
  }
  Hint_Order h;
  h.Captions.resize(n + 1);
  h.Hint_Label_Of_Item.resize(n + 1);
  h.Item_Of_Hint_Label.resize(n + 1);
  for (int k = 1; k <= n; ++k) h.Captions[k] = words[order[k]];
  // With the words A, B, A dealt in the order 3, 2, 1, items 1 and 3 both get label 1, and labels
  // 1 and 3 both get item 1. The maps undo each other only when all words differ.
  for (int l = 1; l <= n; ++l)
    for (int m = 1; m <= n; ++m)
      if (h.Captions[m] == words[l]) {
        h.Hint_Label_Of_Item[l] = static_cast<std::int16_t>(m);
        break;
      }
  for (int m = 1; m <= n; ++m)
    for (int l = 1; l <= n; ++l)
      if (words[l] == h.Captions[m]) {
        h.Item_Of_Hint_Label[m] = static_cast<std::int16_t>(l);
        break;
      }
  return h;
}

QString Longest_Hint_Caption(const QVector<QString>& captions, const std::function<double(const QString&)>& width) {
  QString longest;
  // Starting from the empty text's width means an empty caption, such as the unused element 0, is
  // never chosen over another.
  double widest = width(longest);
  for (const QString& c : captions) {
    const double w = width(c);
    if (w > widest) {
      longest = c;
      widest = w;
    }
  }
  return longest;
}

}  // namespace big_picture
