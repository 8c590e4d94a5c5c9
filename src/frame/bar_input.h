#pragma once
// Pointer events of the two bars, forwarded by every screen that carries them
// with the bar's name ("picPalkki" or "picCaptionBar") and the screen itself.
// Button is the classic button number (1 left, 2 right, 4 middle; for a move
// the buttons held), Shift the modifier keys (1 Shift, 2 Ctrl, 4 Alt), X and Y
// the point in the bar in pixels. A hit needs Left < X < Right, both strict;
// of several objects under the pointer the highest numbered wins. A command
// runs only when the button is released over the object it was pressed on.
#include <QPoint>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

void Bar_Mouse_Down(const QString& bar, QWidget& form, std::int16_t Button, std::int16_t Shift, float& X, float& Y);
void Bar_Mouse_Move(const QString& bar, QWidget& form, std::int16_t Button, std::int16_t Shift, float& X, float& Y);
void Bar_Mouse_Up(const QString& bar, QWidget& form, std::int16_t Button, std::int16_t Shift, float& X, float& Y);

// Runs the command of a released object: bar "palkki", "infobar" or
// "captionbar" and the object's number (1001 the status row, 1002 and 1004 the
// practice and test modes). Anything else does nothing.
void Bar_Command(const QString& bar, std::int32_t number, QWidget& form);

// 1 the button strip, 2 the infobar strip, 3 the caption bar; kept until the next press.
inline std::int32_t Pressed_Bar = 0;
// The pressed object's number, 1001 for the status row; 0 after a release.
inline std::int16_t Pressed_Index = 0;
inline QPoint Last_Cursor_Pos{-1, -1};
inline QPoint Cursor_Pos;

// -1 while the command that opens a window or a message runs, so that a second
// press cannot start it again.
inline std::int16_t Report_Busy = 0;
inline std::int16_t Dictionary_Busy = 0;
inline std::int16_t Help_View_Busy = 0;
inline std::int16_t Screen_Help_Busy = 0;
inline std::int16_t Special_Characters_Busy = 0;
inline std::int16_t Program_Info_Busy = 0;
inline std::int16_t Settings_Busy = 0;
inline std::int16_t About_Busy = 0;

// Where the screen cursor is; QCursor::pos() unless a test puts its own source in place.
std::function<QPoint()> Set_Bar_Cursor_Source(std::function<QPoint()> source);
