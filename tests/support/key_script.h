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

#include <functional>

class QWidget;

namespace platform {
class TextControl;
}

namespace test_support {

// Plays the script; mouse steps go to the box, or to the focused text control when it is null.
void Play_Script(const QString& script, platform::TextControl* box = nullptr);

// A script written for whichever word a screen asks: $w the word, $a the word
// without its last letter, $z that letter, $f its first letter, $b the word
// without it, $h and $t the word cut in two away from its blanks, @h the
// length of $h and @w that of the word (positions for mouse steps).
QString Word_Script(const char* script, const QString& word);

// A row of an answer box's edit table: the keys (a Word_Script), the box's
// learner text after them (a Word_Script too), and what the Enter after them
// says: "right", "wrong" or "none" (not judged).
struct Edit_Row {
  const char* keys;
  const char* after;
  const char* verdict;
};

// Plays the row on the box (which must have the focus) for the word asked and
// checks the text and the verdict, told apart by the screen's counts of right
// and wrong answers.
void Play_Edit_Row(platform::TextControl& box, const Edit_Row& row, const QString& word,
                   const std::function<int()>& rightCount, const std::function<int()>& wrongCount);


}  // namespace test_support
