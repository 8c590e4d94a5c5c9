#pragma once
// Pictures from the picture packages put into the embedded objects of a text
// control; the control decodes the picture's bytes itself.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace platform {
class TextControl;
}

// -1 once a text control has reported that it cannot show a picture (error 57).
inline std::int16_t Picture_Filter_Error = 0;
// -1 after the learner declined further picture-loading messages.
inline std::int16_t Picture_Messages_Off = 0;
// -1 while pictures are being put into a text control; its screen ignores the
// control's events meanwhile.
inline std::int16_t Text_View_Busy = 0;

// What the picture loading needs of the windows above it; the program's
// start-up sets it.
struct Text_Picture_Seams {
  std::function<void()> hide_wait_window;  // before the question whether to try again
};
// Puts the seams in place; returns the old ones.
Text_Picture_Seams Set_Text_Picture_Seams(Text_Picture_Seams seams);

// Puts the picture (by name, or by index when the name is empty) into the
// control's current object; -1 when it is there, 0 when not. Once a control
// has reported that it cannot show a picture from its bytes, the picture goes
// through a temporary file of the program's own, which the control loads by
// name, sized from the picture size tables.
std::int16_t Load_Package_Picture_To_Text(std::int32_t& selector, std::int16_t& index, QString& name,
                                          QString& package, platform::TextControl& control);
