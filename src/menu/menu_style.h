#pragma once
// The looks of the main menu's rows and exercise buttons: menu styles (".mtk",
// key = value lines laid over defaults and then completed from each other),
// menu looks (".var", the table of text items by group that the row drawing
// reads; no screen loads one, so the table stays empty), the text
// size that lets sixteen rows fit a share of the menu area, and the colour
// helpers. Colours are kept as the decimal text of red + 256 x green + 65536 x
// blue; "-1" means not given.
#include "core/display_settings.h"
#include "platform/vb_array.h"

#include <QString>

#include <array>
#include <cstdint>

struct MenuFont {
  QString Name = QStringLiteral("-1");
  double Size = -1;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  QString Colour = QStringLiteral("-1");
  bool operator==(const MenuFont&) const = default;
};

struct MenuStyle {
  QString Name = QStringLiteral("Default");
  MenuFont Menu_Text{.Colour = QStringLiteral("0")};
  MenuFont Exercise_Text;
  MenuFont Passive_Menu_Text;
  MenuFont Passive_Exercise_Text;
  MenuFont Active_Exercise_Text{.Bold = true};
  MenuFont Active_Menu_Text{.Bold = true, .Colour = QStringLiteral("16777215")};
  QString Menu_Colour = QStringLiteral("-1");
  std::array<QString, 3> Exercise_Colours{QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1")};
  QString Passive_Menu_Colour = QStringLiteral("-1");
  std::array<QString, 3> Passive_Exercise_Colours{QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1")};
  QString Active_Menu_Colour = QStringLiteral("-1");
  QString Passive_Active_Colour = QStringLiteral("-1");
  QString Active_Exercise_Colour = QStringLiteral("-1");
  std::int16_t Left = 64;
  std::int16_t Top = 32;
  std::int16_t Layout_Value_1 = 24;  // the button layout may overwrite both layout values
  std::int16_t Layout_Value_2 = 0;
  std::int16_t Result_Width = 32;
  std::int16_t Margin_Left = 6;
  std::int16_t Margin_Top = 6;
  std::int16_t Margin_Right = 6;
  std::int16_t Margin_Bottom = 6;
  bool operator==(const MenuStyle&) const = default;
};

// Slots 0 to 5; every load fills slot 0 and the drawing reads Menu_Style_Slot.
inline platform::VbArray<MenuStyle> Menu_Styles{0, 5};
inline std::int16_t Menu_Style_Slot = 0;

struct MenuLookItem {
  QString Text;
  std::int16_t Number = 0;
  bool Flag = false;
  bool operator==(const MenuLookItem&) const = default;
};
// Groups 0 to Menu_Look_Group_Max by items 0 to Menu_Look_Item_Max.
inline platform::VbArray2<MenuLookItem> Menu_Look_Items;
inline platform::VbArray<std::int16_t> Menu_Look_Counts;
inline std::int16_t Menu_Look_Group_Max = 0;
inline std::int16_t Menu_Look_Item_Max = 0;

// The text size mode Menu_Text_Size_Mode (-1 small, 0 default, 1 large) and
// Menu_Style_File are the menu settings' globals; the main menu window sets the
// factors, the limits and the area height.
inline float Menu_Text_Factor_Small = 0.4f;
inline float Menu_Text_Factor_Default = 0.7f;
inline float Menu_Text_Factor_Large = 1.0f;
inline std::int16_t Menu_Font_Size_Min = 8;
inline std::int16_t Menu_Font_Size_Max = 14;
inline std::int32_t Menu_Area_Height = 0;  // pixels

// red + 256 x green + 65536 x blue, a channel above 255 counting as 255.
std::int32_t Make_Colour(std::int16_t red, std::int16_t green, std::int16_t blue);
struct Colour_Channels {
  std::int16_t Red = 0, Green = 0, Blue = 0;
  bool operator==(const Colour_Channels&) const = default;
};
Colour_Channels Split_Colour(std::int32_t value);
// The numeric value of a colour text.
std::int32_t Colour_Value(const QString& colour);

// Reads the style file deciphered into the slot: defaults first, then the
// lines, then the completion of what the file left open. A missing file ends
// the program through the reader's road; a slot outside 0 to 5, a value that
// does not convert or a colour with fewer than three numbers stops the load
// with a VbError at that line, leaving what was set so far.
void Load_Menu_Style(const QString& path, std::int32_t slot);
// The same over lines already read (the slot is reset to the defaults first).
void Apply_Menu_Style_Lines(const platform::VbArray<QString>& lines, std::int32_t slot);
// Fills the values a style left unset from the others.
void Complete_Menu_Style(MenuStyle& style, double shadeStep);

// Rebuilds the look table from the file (the group and item maxima, then each
// group's count and its items of text, number and flag, "#TRUE#" exactly being
// true), then sets the text size of Menu_Text_Size_Mode. A file shorter than its
// counts announce, a number out of 16 bits or a table of over a million items
// takes the damaged-file road, leaving what was read so far.
void Load_Menu_Look(const QString& path);
// The same over lines already read; a damaged look stops with a VbError.
void Apply_Menu_Look_Lines(const platform::VbArray<QString>& lines);

// Shrinks the menu text font of the current slot until sixteen rows with their
// margins fit the mode's share of the menu area, holds it between the limits and
// gives the size to all six fonts of the slot.
void Set_Menu_Text_Size(std::int32_t mode);
