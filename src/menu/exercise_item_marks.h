#pragma once
// What an exercise item of a menu row shows beyond its name: the level of the
// exercise (its face colour), the exercise type's symbol in a sunken square
// and the learner's result in the chosen result display (nothing, percent,
// number, bar, five-block bar or grade). Colours are &HBBGGRR numbers.
#include "core/exercise_list.h"

#include <QFont>
#include <QString>

#include <cstdint>

class QPainter;

// True when the code is one of the list's pieces between single blanks (empty pieces count).
bool Level_Code_In_List(const QString& code, const QString& list);
// 0, 1 or 2 from the level letters; letters in no list keep the previous index.
std::int16_t Exercise_Level_Index(const QString& letters, std::int16_t previous);

// One channel-wise shade of a colour, each channel rounded half to even.
std::int32_t Shade_Darker(std::int32_t colour, double share);   // c - share * c
std::int32_t Shade_Lighter(std::int32_t colour, double share);  // c + share * (255 - c)

// Where an item of a row is drawn: item height, row width, result width,
// top margin, item top and bottom, and the face colour.
struct Menu_Item_Box {
  int H = 0, W = 0, R = 0, Mt = 0, T = 0, B = 0;
  std::int32_t Face = 0;
};

// A box from corner to corner, both corners included.
void Fill_Menu_Box(QPainter& p, double x1, double y1, double x2, double y2, std::int32_t colour);
// Text at a point, its top at y, left at x or centred on it.
void Draw_Menu_Text(QPainter& p, const QFont& font, double x, double y, const QString& text, std::int32_t colour,
                    bool centred);

// The bar displays (8 and 0) give the result area sunken edges.
bool Result_Mode_Has_Bar(std::int32_t mode);
void Draw_Result_Ground(QPainter& p, const Menu_Item_Box& box);
void Draw_Result_Inner_Edges(QPainter& p, const Menu_Item_Box& box);
void Draw_Result_Outer_Edges(QPainter& p, const Menu_Item_Box& box);

// The symbol drawn for an exercise item; the previous one stays when the type
// is not in the type table.
struct Item_Symbol_State {
  QString Symbol;
};
// The type symbol three times over in the level square. position is the
// item's place in its group, group its group (for the "Tripla" rule).
void Draw_Type_Symbol(QPainter& p, const QFont& rowFont, const Menu_Item_Box& box, const ExerciseEntry& entry,
                      std::int16_t group, std::int16_t position, Item_Symbol_State& state);

// The learner's result of the item, 0 to 100: a part of the stored score for
// the multi-part types, else the stored score.
std::int16_t Item_Result_Value(const ExerciseEntry& entry, std::int16_t exerciseNumber, std::int16_t position);
// The text the result area shows for the value in the display mode.
QString Item_Result_Text(std::int16_t value, std::int32_t mode);
// The result text, and in the bar modes the bar, in the result area.
void Draw_Result_Value(QPainter& p, const QFont& rowFont, const Menu_Item_Box& box, std::int16_t value,
                       bool activeRow, std::int32_t passiveMenuColour);

// The entry of an exercise number in the course exercise list (an empty one when none).
const ExerciseEntry& Menu_Exercise_Entry(std::int16_t exerciseNumber);
