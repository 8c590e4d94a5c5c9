#include "frame/bar_input.h"

// Hit tests, pressed looks, hover texts and the commands come with the bar's
// command dispatch; until then the bars only show their state.
void Bar_Mouse_Down(const QString&, QWidget&, std::int16_t, std::int16_t, float&, float&) {}
void Bar_Mouse_Move(const QString&, QWidget&, std::int16_t, std::int16_t, float&, float&) {}
void Bar_Mouse_Up(const QString&, QWidget&, std::int16_t, std::int16_t, float&, float&) {}
