#pragma once
// Typing and pointing as a child does, with the events the X server sends:
// the keys go to the widget that has the focus, clicks to the place on a text
// control where the caret stands at a position.
//
// A script is plain characters, typed, and names in braces:
//   {Del} {Bksp} {Home} {End} {Left} {Right} {Up} {Down} {Enter} {Tab} {Esc} {Ins}
//   with S- (Shift) and C- (Ctrl) in front: {S-End}, {C-v}, {S-Ins};
//   {paste:text}  the text put on the clipboard, then Ctrl+V;
//   {click:N} {S-click:N} {dblclick:N} {drag:N:M}  the left button at positions of the box.
#include <QString>

class QWidget;

namespace platform {
class TextControl;
}

namespace test_support {

// Plays the script; mouse steps go to the box, or to the focused text control when it is null.
void Play_Script(const QString& script, platform::TextControl* box = nullptr);


}  // namespace test_support
