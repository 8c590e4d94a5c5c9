/*
 * Turns Qt key events, modifiers and mouse buttons into plain integer codes. A key event has two:
 * a key code, which depends on the key, and a character code, which mostly depends on the text it
 * typed; 0 means there is none.
 */
#include "platform/key_codes.h"

#include "platform/ansi.h"

#include <QKeyEvent>

namespace platform {

int Vb_Key_Code(const QKeyEvent* e) {
  // The number pad's digits have key codes of their own, 96 to 105.
  if ((e->modifiers() & Qt::KeypadModifier) && e->key() >= Qt::Key_0 && e->key() <= Qt::Key_9)
    return 96 + (e->key() - Qt::Key_0);
  // Main-row digits and keypad keys that are not digits take the general table: 7 gives 55 here,
  // keypad 7 gives 103 above.
  return Vb_Key_Code(e->key());
}

int Vb_Key_Code(int k) {
  // Qt numbers these keys by their ASCII characters, letters as capitals, so A is 65 with or
  // without Shift.
  if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) return k;
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: break;
  }
  return 0;
}

// The bits add up: Shift with Alt gives 5.
int Vb_Shift_State(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

int Vb_Mouse_Button(Qt::MouseButtons b) {
  return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

int Vb_Key_Ascii(const QKeyEvent* e) {
  // Ctrl+A to Ctrl+Z give 1 to 26 from the key itself, without looking at the text.
  if ((e->modifiers() & Qt::ControlModifier) && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
    return e->key() - Qt::Key_A + 1;
  const QString t = e->text();
  // Keys that type nothing, and characters that need two UTF-16 units, end here.
  if (t.size() != 1) return 0;
  // The X keyboard gives the Delete key the text DEL; like the arrows it types nothing.
  if (t[0] == QChar(0x7F)) return 0;
  if (!Is_Ansi_Representable(t[0])) return 0;
  return Ansi_Code(t[0]);
}

}  // namespace platform
