#pragma once
// Painting of the two bars of a screen from the bar pictures, in the states the
// bar tables hold. Each call repaints its bar whole and records where every
// object went, for the hit tests of the pointer handling.
#include "platform/picture_box.h"

#include <QWidget>

inline constexpr const char* Button_Bar_Name = "picPalkki";
inline constexpr const char* Caption_Bar_Name = "picCaptionBar";

// The form when it carries both bars, else null.
QWidget* Form_With_Bars(QWidget* form);

// The form's bar picture box by its control name; a form without it is an error.
platform::PictureBox& Bar_Box(QWidget& form, const char* name);

// The button strip and the infobar strip of picPalkki, then a refresh.
void Draw_Button_Bar(QWidget& form);
// The caption bar picCaptionBar: background, title, about, minimise and close,
// language picture; then a refresh.
void Draw_Caption_Bar(QWidget& form);
// The status row into picPalkki, shown at the bar's next refresh.
void Draw_Status_Row(QWidget& form);

// Raster copies from a memory picture, as the bars use them.
class cMemoryPic;
struct Bar_Piece;
void Copy_Piece(QImage& target, int x, int y, const cMemoryPic& source, const Bar_Piece& piece);
void Stretch_Piece(QImage& target, int x, int y, int width, int height, const cMemoryPic& source,
                   const Bar_Piece& piece);

// Text on a bar: its top-left at (x, y), in the box's font and fore colour,
// transparent; widths and heights in whole pixels.
void Draw_Bar_Text(platform::PictureBox& box, int x, int y, const QString& text);
int Bar_Text_Width(const platform::PictureBox& box, const QString& text);
int Bar_Text_Height(const platform::PictureBox& box, const QString& text);

// The width of the status row, inside the right end of the info field.
inline constexpr int Status_Row_Width = 48;
