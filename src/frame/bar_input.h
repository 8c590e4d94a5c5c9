#pragma once
// Pointer events of the two bars, forwarded by every screen that carries them
// with the bar's name ("picPalkki" or "picCaptionBar") and the screen itself.
// Button is the classic button number (1 left, 2 right, 4 middle; for a move
// the buttons held), Shift the modifier keys (1 Shift, 2 Ctrl, 4 Alt), X and Y
// the point in the bar in pixels.
#include <QString>
#include <QWidget>

#include <cstdint>

void Bar_Mouse_Down(const QString& bar, QWidget& form, std::int16_t Button, std::int16_t Shift, float& X, float& Y);
void Bar_Mouse_Move(const QString& bar, QWidget& form, std::int16_t Button, std::int16_t Shift, float& X, float& Y);
void Bar_Mouse_Up(const QString& bar, QWidget& form, std::int16_t Button, std::int16_t Shift, float& X, float& Y);
