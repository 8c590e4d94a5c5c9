#pragma once
// Filling the markers of a formatted text template in the text control:
// a coloured text or a field in place of a marker, tabs in place of a
// marker, and a feedback text made smaller until it fits its area.
#include <QString>

#include <cstdint>

namespace platform {
class TextControl;
}

// mode -1 puts a field in place of the marker, any other value a coloured text;
// reach -1 treats every occurrence, any other value the first; fieldKind -1 gives
// kind 2, else 1; colour 0 keeps the marker's colour (&HBBGGRR); closing -1
// underlines what follows; lineEnd non-zero takes the line end after the marker
// along; switchB -1 makes the new text bold.
void Format_Rich_Text_Ranges(platform::TextControl& control, const QString& search, const QString& replacement,
                             std::int16_t mode, std::int16_t reach, std::int16_t& fieldKind, std::int32_t& colour,
                             std::int16_t& closing, const QString& fieldData, std::int16_t lineEnd,
                             std::int16_t switchB);

// The marker and the character after it become `count` tabs in the marker's font.
void Replace_Marker_With_Tabs(platform::TextControl& control, QString& marker, std::int16_t& count);
// Another name for the same routine.
inline void Insert_Tabs_After_Text(platform::TextControl& control, QString& marker, std::int16_t& count) {
  Replace_Marker_With_Tabs(control, marker, count);
}

// Shows the text and lowers its font size a whole point at a time, not below
// 9 points, until it fits the control's height less its top; the size is
// found by halving, with a few layouts of the text.
void Format_Feedback_Text(platform::TextControl& control, const QString& text);
