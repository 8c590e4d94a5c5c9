#pragma once
// A cue laid out word by word in a rectangle of a picture box: drawn at a given
// size, or the largest size from 50 down at which it fits. The rectangle comes
// in twips; width and height are handed back in pixels.
#include <QString>

#include <cstdint>

namespace platform {
class PictureBox;
}

// Draws the text into the box at the size and leaves the box at that size.
void Draw_Cue_Words(platform::PictureBox& box, const QString& text, float size, std::int32_t left, std::int32_t top,
                    std::int32_t& width, std::int32_t& height);

// The size at which the text fits the rectangle; the box keeps its own size.
// Stops at 1 point when nothing fits.
void Fit_Words_Font(platform::PictureBox& box, const QString& text, std::int32_t left, std::int32_t top,
                    std::int32_t& width, std::int32_t& height, float& fitted);

// Writes a text with its top-left corner at the pixel point, in the box's font
// and text colour, on a transparent background (the classic text-out call).
void Text_Out(platform::PictureBox& box, int x, int y, const QString& text);
