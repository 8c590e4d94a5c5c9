/*
 * Paints the type symbol and the stored result of a menu item, and works out the values behind
 * them. Shapes go through Fill_Menu_Box and text through Draw_Menu_Text, which do the conversion
 * to Qt colours. A stored score becomes a whole number from 0 to 100 in Item_Result_Value, and
 * Draw_Result_Value turns that into text or a bar. The shared Result_Draw_Mode decides which, and
 * the edge painters read it too, so it must not change between the steps of one item. The ground
 * is painted first, as it would cover the rest.
 */
#include "menu/exercise_item_marks.h"

#include "core/display_settings.h"
#include "core/learner_data.h"
#include "core/menu_data.h"
#include "exercise/exercise_end.h"
#include "menu/menu_rows.h"
#include "menu/menu_style.h"
#include "platform/colour.h"
#include "platform/vb.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int32_t kWhite = 0xFFFFFF;
// Red is the low byte, so this is red plus green.
constexpr std::int32_t kYellow = 0x00FFFF;
constexpr std::int32_t kGreen = 0x00FF00;

int Nearest(double x) { return static_cast<int>(platform::Round(x)); }

// The function sees one channel at a time and must keep its result within 0 to 255; rounding comes
// after it.
template <class F>
std::int32_t Per_Channel(std::int32_t colour, F f) {
  const Colour_Channels c = Split_Colour(colour);
  return Make_Colour(platform::CInt(f(c.Red)), platform::CInt(f(c.Green)), platform::CInt(f(c.Blue)));
}

// Text is measured against an image, as it is drawn on one.
const QPaintDevice* Measure_Device() {
  static const QImage device(1, 1, QImage::Format_RGB32);
  return &device;
}

}  // namespace

// Whole pieces are compared, so "K" is not found in "AK KA".
bool Level_Code_In_List(const QString& code, const QString& list) {
  // Split keeps empty pieces, and an empty list is one empty piece.
  for (const QString& piece : list.split(u' '))
    if (piece == code) return true;
  return false;
}

// The lists overlap and the last match wins: "AK" is set to 0 and then to 1, "KE" to 1 and then to
// 2, while "A" stays 0. The order of the tests is part of the rule.
std::int16_t Exercise_Level_Index(const QString& letters, std::int16_t previous) {
  std::int16_t index = previous;
  if (Level_Code_In_List(letters, QStringLiteral("A AK KA"))) index = 0;
  if (Level_Code_In_List(letters, QStringLiteral("AK KA K EK KE"))) index = 1;
  if (Level_Code_In_List(letters, QStringLiteral("KE EK E"))) index = 2;
  return index;
}

// A share of 0 to 1 keeps channels in range; 200 with share 0.1 gives 180.
std::int32_t Shade_Darker(std::int32_t colour, double share) {
  return Per_Channel(colour, [share](double c) { return c - share * c; });
}

// Moves each channel towards 255 by the share; 200 with share 0.5 gives 227.5, rounded to 228.
std::int32_t Shade_Lighter(std::int32_t colour, double share) {
  return Per_Channel(colour, [share](double c) { return c + share * (255 - c); });
}

// Corners may come in either order, as they are sorted here. Equal coordinates still paint one
// pixel, which the one-pixel lines of the bar rely on.
void Fill_Menu_Box(QPainter& p, double x1, double y1, double x2, double y2, std::int32_t colour) {
  const int left = Nearest(std::min(x1, x2)), right = Nearest(std::max(x1, x2));
  const int top = Nearest(std::min(y1, y2)), bottom = Nearest(std::max(y1, y2));
  p.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), platform::From_Bgr(static_cast<std::uint32_t>(colour)));
}

void Draw_Menu_Text(QPainter& p, const QFont& font, double x, double y, const QString& text, std::int32_t colour,
                    bool centred) {
  if (text.isEmpty()) return;
  // Plain pixels in the text colour, as the menu's drawing counts on them.
  QFont plain = font;
  plain.setStyleStrategy(QFont::NoAntialias);
  // Measured with the same non-smoothed font that is drawn, so that centring fits the painted
  // width.
  const QFontMetricsF m(plain, const_cast<QPaintDevice*>(Measure_Device()));
  const double left = centred ? x - m.horizontalAdvance(text) / 2 : x;
  p.setFont(plain);
  p.setPen(platform::From_Bgr(static_cast<std::uint32_t>(colour)));
  // Qt places text by its baseline, so the ascent is added to make y the top.
  p.drawText(QPointF(left, y + m.ascent()), text);
}

bool Result_Mode_Has_Bar(std::int32_t mode) { return mode == 8 || mode == 0; }

void Draw_Result_Ground(QPainter& p, const Menu_Item_Box& b) {
  Fill_Menu_Box(p, b.W - 2 - b.R, b.T + 2, b.W - 2, b.B - 2, Shade_Darker(b.Face, 0.1));
}

// Dark top and left edges; together with the light bottom and right edges of
// Draw_Result_Outer_Edges they make the area look sunken.
void Draw_Result_Inner_Edges(QPainter& p, const Menu_Item_Box& b) {
  if (!Result_Mode_Has_Bar(Result_Draw_Mode)) return;
  const std::int32_t shadow = Shade_Darker(b.Face, 0.5);
  Fill_Menu_Box(p, b.W - b.R + 2, b.T + 4, b.W - 6, b.T + 5, shadow);
  Fill_Menu_Box(p, b.W - b.R + 1, b.T + 4, b.W - b.R + 2, b.T + b.H - 6, shadow);
}

void Draw_Result_Outer_Edges(QPainter& p, const Menu_Item_Box& b) {
  if (!Result_Mode_Has_Bar(Result_Draw_Mode)) return;
  const std::int32_t light = Shade_Lighter(b.Face, 0.5);
  Fill_Menu_Box(p, b.W - b.R + 3, b.T + b.H - 6, b.W - 5, b.T + b.H - 5, light);
  Fill_Menu_Box(p, b.W - 6, b.T + 6, b.W - 5, b.T + b.H - 5, light);
}

void Draw_Type_Symbol(QPainter& p, const QFont& rowFont, const Menu_Item_Box& b, const ExerciseEntry& entry,
                      std::int16_t group, std::int16_t position, Item_Symbol_State& state) {
  // An unknown type leaves state.Symbol untouched, so the caller's state carries the previous
  // item's symbol over. It is empty until a first type is found, and then nothing is drawn.
  for (const ExerciseType& type : Exercise_Type_Table) {
    if (type.Dispatch_Name == entry.Type_Name) {
      state.Symbol = type.Symbol_Text;
      break;
    }
  }
  if (state.Symbol.isEmpty()) return;

  std::int32_t front = kYellow;
  if (entry.Type_Name == u"Cloze") {
    front = entry.Kind == 2 ? kYellow : kWhite;
  } else if (entry.Type_Name == u"Tripla") {
    // The first part is white, the second follows the exercise in the group's second place, and
    // later parts keep the yellow set above.
    if (position == 1) {
      front = kWhite;
    } else if (position == 2) {
      front = Menu_Exercise_Entry(Menu_Row_Item(group, 2).Number).Number_After_Kind() == 2 ? kYellow : kWhite;
    }
  } else {
    front = entry.Third_Text == u"A" ? kWhite : kYellow;
  }

  QFont font = rowFont;
  font.setBold(true);
  const QString symbol = state.Symbol.left(1);
  const double half = b.H / 2.0;
  // Black, grey and front colour are each shifted one pixel up and left of the one before. The
  // front must come last or the shadows would cover it.
  Draw_Menu_Text(p, font, Nearest(half + 3), b.T + b.Mt + 1, symbol, 0, true);
  Draw_Menu_Text(p, font, Nearest(half + 2), b.T + b.Mt, symbol, Make_Colour(128, 128, 128), true);
  Draw_Menu_Text(p, font, Nearest(half + 1), b.T + b.Mt - 1, symbol, front, true);
}

// Multi-part types are looked up by position as well; for the others a number outside the score
// table gives 0.
std::int16_t Item_Result_Value(const ExerciseEntry& entry, std::int16_t exerciseNumber, std::int16_t position) {
  double score = 0;
  const QString& type = entry.Type_Name;
  if (type == u"Tripla" || type == u"Tarina" || type == u"Dialogi") {
    score = Stored_Result_Value(exerciseNumber, position);
  } else if (Learner_Data.Exercise_Scores.In_Range(exerciseNumber)) {
    score = Learner_Data.Exercise_Scores[exerciseNumber];
  }
  // A damaged data file may hold anything; the result area shows 0 to 100.
  if (!std::isfinite(score)) score = 0;
  score = std::clamp(score, 0.0, 100.0);
  return platform::CInt(score);
}

// A value of 0 shows nothing as percent or number, yet still goes to the grade lookup. Bar modes
// get an empty text.
QString Item_Result_Text(std::int16_t v, std::int32_t mode) {
  switch (mode) {
    case 5: return v != 0 ? QString::number(v) + u'%' : QString();
    case 6: return v != 0 ? QString::number(v) : QString();
    case 10: return Grade_For_Value(v);
    default: return QString();
  }
}

void Draw_Result_Value(QPainter& p, const QFont& rowFont, const Menu_Item_Box& b, std::int16_t value,
                       bool activeRow, std::int32_t passiveMenuColour) {
  QFont font = rowFont;
  font.setBold(false);
  const std::int32_t mode = Result_Draw_Mode;
  const QString text = Item_Result_Text(value, mode);

  if (Result_Mode_Has_Bar(mode) && value >= 1) {
    // Length of a full bar. With W 300 and R 61 it is 50, so a value of 60 ends at 30 + 300 - 61 +
    // 4 = 273.
    const int L = b.R - 11;
    int v = value;
    int step = 0;
    if (mode == 0) {
      if (v > Bar_Full_Threshold) v = 100;
      // Rounds down to whole blocks: 75, if not above the threshold, becomes 60, and 19 becomes 0.
      v = static_cast<int>(platform::Int(v / 20.0)) * 20;
      step = static_cast<int>(platform::Int(L / 5.0));
    }
    std::int32_t fill = passiveMenuColour;
    // In the five-block mode this compares the rounded value, not the learner's own.
    if (activeRow) fill = v < Bar_Full_Threshold ? kYellow : kGreen;
    const double E = L / 100.0 * v + b.W - b.R + 4;
    const int left = b.W - b.R + 3;
    // The bar: outlined in light grey, filled with the fill colour.
    Fill_Menu_Box(p, left, b.T + 6, E, b.T + b.H - 6, Make_Colour(210, 210, 210));
    // A bar too thin for an inside keeps just its outline; Fill_Menu_Box would swap the crossed
    // corners and paint anyway.
    if (Nearest(E) - left >= 2 && b.H - 12 >= 2)
      Fill_Menu_Box(p, left + 1, b.T + 7, E - 1, b.T + b.H - 7, fill);
    const std::int32_t grey = Make_Colour(150, 150, 150);
    Fill_Menu_Box(p, b.W - b.R + 5, b.T + b.H - 8, E - 1, b.T + b.H - 7, grey);
    Fill_Menu_Box(p, E - 1, b.T + 8, E - 1, b.T + b.H - 7, grey);
    if (mode == 0 && v > 0) {
      // One divider at the end of each filled block: 60 with a step of 10 gives three, at 10, 20
      // and 30.
      for (int k = 1; k <= v / 20; ++k) {
        const int x = k * step + b.W - b.R + 4;
        Fill_Menu_Box(p, x - 1, b.T + 8, x, b.T + b.H - 7, grey);
      }
    }
    // Light left and top lines against the grey right and bottom ones make the bar look raised.
    // They are drawn last, over the outline.
    const std::int32_t lit = Make_Colour(240, 240, 240);
    Fill_Menu_Box(p, left, b.T + 6, b.W - b.R + 4, b.T + b.H - 9, lit);
    Fill_Menu_Box(p, left, b.T + 6, E - 2, b.T + 7, lit);
  }
  Draw_Menu_Text(p, font, Nearest(b.W - b.R / 2.0 - 2), b.T + b.Mt, text, kWhite, true);
}

// Goes from number to list position through Exercise_Index, where 0 or less means no entry. The
// result is a reference into Exercise_List or to a shared empty entry, so callers need no null
// test but must not keep it across a change of the list.
const ExerciseEntry& Menu_Exercise_Entry(std::int16_t exerciseNumber) {
  static const ExerciseEntry none;
  if (!Exercise_Index.In_Range(exerciseNumber)) return none;
  const std::int16_t at = Exercise_Index[exerciseNumber];
  if (at <= 0 || !Exercise_List.In_Range(at)) return none;
  return Exercise_List[at];
}
