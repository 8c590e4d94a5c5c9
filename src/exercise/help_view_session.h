#pragma once
// The frame that the help views share: the aid-window guard, the empty bar,
// the locked exercise screen and the modal window. Whatever happens in
// between, the destructor gives everything back: guard cleared, exercise bar,
// controls re-enabled, pointer back, window unloaded.
#include <QByteArray>
#include <QString>

#include <cstdint>

class frmApu;

namespace platform {
class TextControl;
}

class Help_View_Session {
 public:
  // Takes the guard when no aid window is open; Open() tells whether it did.
  Help_View_Session();
  ~Help_View_Session();
  Help_View_Session(const Help_View_Session&) = delete;
  Help_View_Session& operator=(const Help_View_Session&) = delete;

  bool Open() const { return open_; }
  // The window (created and laid out on first use) with an empty text.
  frmApu& Window();
  // Reads a template from the data folder, deciphers it and loads it; a
  // missing file gives an empty text. The deciphered text is returned.
  QString Load_Template(const QString& fileName);
  // Locks the exercise screen and shows the window until it is closed.
  void Show_Modal();

 private:
  bool open_ = false;
  bool locked_ = false;
};

// The text replacements of the help views, each on the first occurrence of
// its search text that is still in the text; a missing search text changes nothing.
namespace help_text {
void Replace(platform::TextControl& t, const QString& search, const QString& text, std::int32_t colour = 0);
void Replace_Every(platform::TextControl& t, const QString& search, const QString& text);
void Answer_Field(platform::TextControl& t, const QString& search, const QString& text, const QString& data,
                  bool every = false);
void Remove_Line(platform::TextControl& t, const QString& search);
}  // namespace help_text

// The range of a scroll bar from the height of the text: H less the visible
// height (Height - Top of the control, in twips, at its zoom).
long Help_Scroll_Range(platform::TextControl& t);
