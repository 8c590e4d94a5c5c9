#pragma once
// Colours of the course files and properties are stored as &HBBGGRR (red in the
// low byte); they become QColor only where something is drawn.
#include <QColor>

#include <cstdint>

namespace platform {

inline QColor From_Bgr(std::uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}
inline std::uint32_t To_Bgr(const QColor& c) {
  return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
         (static_cast<std::uint32_t>(c.blue()) << 16);
}
inline std::uint32_t Rgb(int r, int g, int b) { return To_Bgr(QColor(r & 0xFF, g & 0xFF, b & 0xFF)); }

}  // namespace platform
