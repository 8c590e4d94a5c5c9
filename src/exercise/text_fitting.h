#pragma once
// Finding the font size at which a text fits its place, and drawing a
// word-wrapped text into a picture box, shrinking the font until it fits.
#include <QString>

#include <cstdint>

namespace platform {
class Label;
class PictureBox;
}

// The next smaller font size: 4 smaller above 30, 2 smaller from 21 to 30, else 1.
std::int16_t Font_Step_Down(std::int16_t size);

// The font size at which the text, wrapped, fits the label: the measuring
// label apu takes the label's font name, border and boldness and starts at the
// start size; a word wider than the label shrinks the font on its own, and
// then the whole text must be lower than the label. Never below the minimum.
// The label itself is not changed.
float Fit_Label_Font(platform::Label& apu, const platform::Label& label, const QString& text, float minimum,
                     float start);

// Draws the words of the text (cut at every single space) into the box from
// (x, y), in the box's units, wrapping at x + w and shrinking the font from the
// start size while the widest word is wider than w or the lines run below
// y + h; at the minimum size the text is drawn as it falls. The box keeps the
// size used; nothing is cleared first.
void Draw_Wrapped_Text(platform::PictureBox& box, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                       const QString& text, float minimum, float start);
