#pragma once
// The program's own position-dependent character shift (cycle of seven).
#include <QString>

namespace platform {

// Each character at 1-based position i moves up by (i + start) mod 7, wrapping at 256.
QString Scramble_Text(const QString& text, int start = 0);
// Each character at 1-based position i moves down by i mod 7, wrapping below 0.
QString Unscramble_Text(const QString& text);

}  // namespace platform
