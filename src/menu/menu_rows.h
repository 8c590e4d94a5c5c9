#pragma once
// The cascading menu rows: up to five row pictures (0 to 4) beside the menu
// area, each listing the items of one group of the menu look as bevelled
// faces. A menu item carries a triangle towards the next row; an exercise item
// carries a level square with its type's symbol and a result area (see
// exercise_item_marks.h). The active row is framed raised, the others sunken.
#include "menu/menu_style.h"
#include "platform/vb_array.h"

#include <cstdint>

namespace platform {
class PictureBox;
}

// A window that carries menu rows: its menu area and its row pictures, which
// lie in the same parent as the menu area.
class Menu_Row_Host {
 public:
  virtual ~Menu_Row_Host() = default;
  virtual platform::PictureBox* Menu_Area() = 0;
  // Row 0 to 4; nullptr for a row the window does not have.
  virtual platform::PictureBox* Row_Picture(int row) = 0;
};

// The group shown in each row and its selected item; the menu's load sets row 0.
inline platform::VbArray<std::int16_t> Menu_Row_Groups{0, 4};
inline platform::VbArray<std::int16_t> Menu_Row_Selections{0, 4};
// A five-block bar counts a result above this as full.
inline std::int16_t Bar_Full_Threshold = 90;

// Draws items 1 to the group's count (or only the one item when onlyItem is
// not -1) on the row picture of Menu_Form, sizing and placing the picture
// first, then frames the row. A window without that row draws nothing.
void Draw_Menu_Buttons(std::int16_t group, std::int16_t row, std::int16_t selectedItem, std::int16_t activeRow,
                       std::int32_t onlyItem);

struct Menu_Row_Measure {
  std::int16_t Widest = 0, Tallest = 0;  // of the item texts
  std::int16_t Text_Left = 0;            // X
  std::int16_t Row_Width = 0;            // W
  std::int16_t Item_Height = 0;          // H
};
// Measures the group's texts in the picture's font, writes the result width,
// row width and item height into the style slot in use and sizes the picture.
void Measure_Menu_Row(std::int16_t group, const MenuStyle& style, platform::PictureBox& picture,
                      Menu_Row_Measure& out);
// Puts the row beside the selected item of the row before it (row 0 at the
// menu area's corner), kept inside the menu area.
void Place_Menu_Row(std::int16_t group, std::int16_t row, std::int16_t itemHeight, std::int16_t rowWidth,
                    const MenuStyle& style, platform::PictureBox& picture);

// The item's text as the row shows it: without a leading number and its blank
// while row numbers are off.
QString Menu_Row_Text(const QString& text);
// The group's item count; 0 for a group outside the look table.
std::int16_t Menu_Row_Count(std::int16_t group);
// An item of the look table; an empty one outside it.
const MenuLookItem& Menu_Row_Item(std::int16_t group, std::int16_t item);
