#pragma once
// Numbers and truth values read from the menu files' texts. A text that is not
// a number (or a truth value) is a Type mismatch, as the conversions of stored
// values always were; Val-style reading, which never fails, is platform::Val.
#include <QString>

#include <cstdint>

// A number written with a decimal point or the Finnish comma, spaces around allowed.
double Text_To_Double(const QString& text);
// That number made a 16-bit integer (nearest, halves to even; Overflow outside 16 bits).
std::int16_t Text_To_Int16(const QString& text);
// "True" or "False" in any letter case, or a number (0 is false).
bool Text_To_Truth(const QString& text);
