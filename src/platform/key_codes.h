#pragma once
// Keys, shift states and mouse buttons in the numbers the screens' handlers
// compare with: virtual-key codes (13 Enter, 27 Esc, 37-40 arrows, 65-90 letters),
// shift 1 / ctrl 2 / alt 4, mouse buttons left 1 / right 2 / middle 4.
#include <Qt>

class QKeyEvent;

namespace platform {

int Vb_Key_Code(const QKeyEvent* event);
// The same for a Qt key number (0 for a key without a code).
int Vb_Key_Code(int qtKey);
int Vb_Shift_State(Qt::KeyboardModifiers modifiers);
int Vb_Mouse_Button(Qt::MouseButtons buttons);
// The ANSI character code a key press types, 0 when it types none.
int Vb_Key_Ascii(const QKeyEvent* event);

}  // namespace platform
