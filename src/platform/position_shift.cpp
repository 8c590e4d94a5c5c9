/*
 * Shifts the ANSI bytes of a text by a seven-step cycle; Unscramble_Text takes no start, so it
 * pairs with a start divisible by seven.
 */
#include "platform/position_shift.h"

#include "platform/ansi.h"

namespace platform {
namespace {
constexpr int kCycle = 7;
}

QString Scramble_Text(const QString& text, int start) {
  QByteArray raw = Text_To_Ansi(text);
  for (qsizetype i = 0; i < raw.size(); ++i) {
    // A start of -3 gives -2 at i 0, which the next line raises to 5.
    const long long k = (static_cast<long long>(i) + 1 + start) % kCycle;
    const int shift = static_cast<int>(k < 0 ? k + kCycle : k);
    raw[i] = static_cast<char>((static_cast<unsigned char>(raw[i]) + shift) % 256);
  }
  return Ansi_To_Text(raw);
}

QString Unscramble_Text(const QString& text) {
  QByteArray raw = Text_To_Ansi(text);
  for (qsizetype i = 0; i < raw.size(); ++i) {
    const int shift = static_cast<int>((i + 1) % kCycle);
    // Byte 2 less 5 wraps to 253.
    raw[i] = static_cast<char>((static_cast<unsigned char>(raw[i]) - shift + 256) % 256);
  }
  return Ansi_To_Text(raw);
}

}  // namespace platform
