#pragma once
// Lightening and darkening the last decoded JPEG in place, drawing it, and
// tiling a picture box with a picture of the tile package.
#include "content/package_pictures.h"

#include <cstdint>

// Regions are inclusive columns x1..x2 and rows y1..y2 from the top-left.
// An amount above 100 or below 0.001 changes nothing; above 1 it is a percentage.
void Lighten_Region(float amount, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
void Darken_Region(float amount, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
// The amount runs linearly over the region from end - start at the edge the
// direction names (1 left, 2 right, 3 top, 4 bottom) to 0 at the other.
void Lighten_Gradient(float start, float end, std::int16_t direction, std::int32_t x1, std::int32_t y1,
                      std::int32_t x2, std::int32_t y2);
void Darken_Gradient(float start, float end, std::int16_t direction, std::int32_t x1, std::int32_t y1,
                     std::int32_t x2, std::int32_t y2);
// A vertical band (left and width as fractions of the width) lightened by a
// positive amount or darkened by a negative one; edges -1 adds the highlight
// and the shadows of a raised strip.
void Shade_Picture_Band(float left, float width, float amount, std::int16_t edges);
// Draws the buffer, stretched to the target.
void Draw_Image_Buffer(Picture_Target target);
// Fills a picture box with copies of one picture of "pin.kiz" (a random one of
// 1 to 70 when neither index nor name is given).
void Tile_Package_Picture(platform::PictureBox* box, std::int16_t index, const QString& name);
