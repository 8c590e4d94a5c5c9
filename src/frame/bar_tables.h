#pragma once
// What the caption bar and the button bar of every screen are drawn from and
// hit-tested against: the four tables of bar objects, the bar geometry, the
// pieces of the bar pictures, the colour letters of the info line and the
// info-line state. Load_Bar_Graphics fills it all after each login; Place_Bars
// lays both bars out on a screen when the screen is resized.
#include "platform/vb_array.h"

#include <QString>
#include <QWidget>

#include <cstdint>

// One button of the button strip.
struct Bar_Button {
  std::int16_t Icon = 0;  // icon cell, 1-based; also the function of a two-way button
  QString Tip_Title;
  QString Tip_Text;
  std::int16_t Left = 0;   // written by Draw_Button_Bar
  std::int16_t Right = 0;
  float Spacing = 0;       // share of Bar_Free_Width left empty after the button
  std::int16_t State = 0;  // -1 disabled, 0 up, 1 down
};

// An object of the caption bar or the infobar strip.
struct Bar_Object {
  QString Tip_Title;
  QString Tip_Text;
  std::int16_t Left = 0;
  std::int16_t Right = 0;
  // -1 disabled or hidden, 0 up, 1 down; infobar button 2 uses 2 practice,
  // 4 test, and 5 and 3 while pressed.
  std::int16_t State = 0;
};

// A rectangle of a bar picture, in pixels.
struct Bar_Piece {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t Source_X = 0;
  std::int32_t Source_Y = 0;
};

struct Info_Colour {
  std::int32_t Colour = 0;  // &HBBGGRR
  QString Letter;
};

// The tables; entry 0 of each exists and is never used.
inline platform::VbArray<Bar_Button> Bar_Buttons;       // 1 to 12, left to right
inline platform::VbArray<Bar_Object> Caption_Objects;   // 1 about, 2 minimise, 3 close
inline platform::VbArray<Bar_Object> Infobar_Buttons;   // 1 special characters, 2 practice/test, 3 previous, 4 next
inline platform::VbArray<Bar_Object> Info_Objects;      // 1 info icon, 2 info line, 3 status row, 4 result display
inline platform::VbArray<Info_Colour> Info_Colours;     // 1 to 16
inline std::int16_t Bar_Button_Count = 0;
inline std::int32_t Caption_Object_Count = 0;
inline std::int16_t Infobar_Button_Count = 0;
inline std::int16_t Info_Object_Count = 0;
inline std::int16_t Info_Colour_Count = 0;

// Geometry in pixels.
inline std::int32_t Button_Bar_Height = 0;   // 94
inline std::int32_t Button_Strip_Top = 0;    // 41: the infobar strip fills the rows above
inline std::int32_t Content_Top = 0;         // 40: where a screen's own content begins
inline std::int32_t Caption_Bar_Height = 0;  // 40
inline std::int32_t Button_Bar_Top = 0;      // set by Place_Bars
inline std::int32_t Button_Bar_Width = 0;
inline std::int32_t Caption_Bar_Width = 0;
inline std::int32_t Bar_Free_Width = 0;      // the width the buttons leave, shared by the gaps
inline std::int32_t Info_Field_Width = 0;    // the stretched middle of the info line field
inline std::int32_t Icon_Offset_X_Up = 0, Icon_Offset_Y_Up = 0;
inline std::int32_t Icon_Offset_X_Down = 0, Icon_Offset_Y_Down = 0;

// Pieces of the bar pictures.
inline Bar_Piece Bar_Left_End, Bar_Right_End, Bar_Tile, Button_Up_Piece, Button_Down_Piece, Icon_Cell;
inline Bar_Piece Caption_Background_Piece, About_Up_Piece, About_Down_Piece, Minimise_Up_Piece, Minimise_Down_Piece,
    Close_Up_Piece, Close_Down_Piece;
inline Bar_Piece Infobar_Left_End, Infobar_Right_End, Infobar_Separator, Info_Icon_Off, Info_Icon_On,
    Info_Field_Left, Info_Field_Right, Info_Field_Middle, Status_Margin_Piece;

// The info line and the status row.
inline QString Info_Text;       // with format codes
inline QString Base_Info_Text;  // what the info line returns to after a hover
inline QString Status_Text;
inline std::int16_t Info_Icon_Mode = 0;  // 0 plain, 1 lit, -1 no icon slot
inline std::int16_t Result_Gauge_Level = 0;
inline std::int16_t Status_Caret_Position = -1;
inline std::int16_t Status_Caret_Visible = 0;
// The names the exercise screens know these by.
inline QString& Saved_Info_Text = Base_Info_Text;
inline std::int16_t& Status_Cursor_On = Status_Caret_Visible;
inline std::int16_t& Status_Cursor_Position = Status_Caret_Position;

// The bar pictures are in memory_pic.h (Bar_Picture, Icon_Strip, ...); the
// bar-look package is Bar_Look_Package_Path of package_file_names.h.

// Fills the tables, geometry, pieces, colours and pictures; resets every state.
void Load_Bar_Graphics();
// True once Load_Bar_Graphics has run (at every login): the bars and the
// secondary windows' strip can be set and drawn.
bool Bar_Graphics_Loaded();
// Lays out picPalkki at the foot and picCaptionBar at the top of the form and
// draws the caption bar. A form without them is an error for the caller.
void Place_Bars(QWidget& form);
// The two hint texts of the caption bar's close button (object 3).
void Set_Close_Hints(const QString& title, const QString& text);
