#pragma once
// Numeric and text semantics of the language the course program grew up in:
// banker's rounding, Int/Fix, Val, 16-bit ranges and space-only trimming.
#include <QString>

#include <cstdint>
#include <stdexcept>

namespace platform {

// A run-time error raised to the caller, with the classic error numbers.
class VbError : public std::runtime_error {
 public:
  enum Code { InvalidCall = 5, Overflow = 6, OutOfMemory = 7, Subscript = 9, TypeMismatch = 13,
              FileNotFound = 53, FileIo = 57, BadRecord = 59, PastEnd = 62, PathNotFound = 76 };
  VbError(Code code, const std::string& what) : std::runtime_error(what), code_(code) {}
  Code code() const { return code_; }

 private:
  Code code_;
};

double Round(double value, int digits = 0);   // halves to even
std::int16_t CInt(double value);              // rounds halves to even; Overflow outside 16 bits
std::int32_t CLng(double value);              // rounds halves to even; Overflow outside 32 bits
double Int(double value);                     // toward minus infinity
double Fix(double value);                     // toward zero
std::int16_t To_Int16(long long value);       // Overflow outside -32768..32767
bool Fits_Int16(long long value);

// The leading number of a text: blanks, tabs and line feeds are skipped anywhere,
// "&H" and "&O" prefixes read hex and octal, and reading stops at the first
// character that cannot continue the number. No number gives 0.
double Val(const QString& text);

// Trim, LTrim and RTrim remove spaces (code 32) only.
QString Trim(const QString& text);
QString LTrim(const QString& text);
QString RTrim(const QString& text);

// A number for display with a decimal comma, as the Finnish locale shows it.
QString Format_Decimal_Fi(double value, int decimals);

}  // namespace platform
