/*
 * Rounds, narrows and parses numbers, and trims and formats text. Round, CInt and CLng all use
 * std::nearbyint, so their results depend on the thread keeping the default floating-point
 * rounding mode. The narrowing functions throw VbError instead of wrapping. Val first drops
 * blanks, then takes either the prefixed integer path or the decimal one.
 */
#include "platform/vb.h"

#include <cmath>
#include <limits>

namespace platform {

// Round(2.5) gives 2 and Round(3.5) gives 4. With one digit, 0.25 is scaled to 2.5, rounded to 2
// and returned as 0.2.
double Round(double value, int digits) {
  const double scale = std::pow(10.0, digits);
  const double scaled = value * scale;
  return std::nearbyint(scaled) / scale;  // default rounding mode: halves to even
}

std::int16_t CInt(double value) {
  const double r = std::nearbyint(value);
  // Tested after rounding, so 32767.4 passes and 32767.5 overflows. The negated form also catches
  // NaN, for which both comparisons are false.
  if (!(r >= -32768.0 && r <= 32767.0)) throw VbError(VbError::Overflow, "Overflow");
  return static_cast<std::int16_t>(r);
}

std::int32_t CLng(double value) {
  const double r = std::nearbyint(value);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw VbError(VbError::Overflow, "Overflow");
  return static_cast<std::int32_t>(r);
}

// The two differ below zero: Int(-2.5) is -3, Fix(-2.5) is -2.
double Int(double value) { return std::floor(value); }
double Fix(double value) { return std::trunc(value); }

bool Fits_Int16(long long value) { return value >= -32768 && value <= 32767; }

std::int16_t To_Int16(long long value) {
  if (!Fits_Int16(value)) throw VbError(VbError::Overflow, "Overflow");
  return static_cast<std::int16_t>(value);
}

double Val(const QString& text) {
  QString s;
  s.reserve(text.size());
  for (QChar c : text)
    if (c != u' ' && c != u'\t' && c != u'\n') s.append(c);

  qsizetype i = 0;
  if (s.size() >= 2 && s[0] == u'&') {
    const QChar k = s[1].toUpper();
    int base = k == u'H' ? 16 : (k == u'O' ? 8 : 0);
    if (base != 0) {
      i = 2;
      unsigned long long v = 0;
      qsizetype start = i;
      while (i < s.size()) {
        const int d = s[i].isDigit() ? s[i].digitValue()
                      : (base == 16 && s[i].toUpper() >= u'A' && s[i].toUpper() <= u'F') ? s[i].toUpper().unicode() - 'A' + 10
                                                                                          : -1;
        // A digit too large for the base ends the number, so &O78 reads as 7.
        if (d < 0 || d >= base) break;
        v = v * base + d;
        if (v > 0xFFFFFFFFull) break;
        ++i;
      }
      if (i == start) return 0;
      // Up to four hex digits (or six octal) the value is a 16-bit signed number.
      if (v <= 0xFFFF) return static_cast<double>(static_cast<std::int16_t>(v));
      // &HFFFF was caught above as -1, while &H10000 gives 65536 here and &HFFFFFFFF gives -1.
      return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
    }
  }

  // Only characters checked here are collected, so strtod never sees words such as inf or nan,
  // which it would accept.
  std::string num;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) num += static_cast<char>(s[i++].unicode());
  bool digits = false, dot = false;
  while (i < s.size()) {
    const QChar c = s[i];
    if (c >= u'0' && c <= u'9') { num += static_cast<char>(c.unicode()); digits = true; }
    else if (c == u'.' && !dot) { num += '.'; dot = true; }
    else break;
    ++i;
  }
  if (!digits) return 0;
  // The exponent is added only if it has digits: 1.5D2 gives 150, but 12E and 3E+ give 12 and 3. D
  // is rewritten as e, the form strtod knows.
  if (i < s.size() && (s[i].toUpper() == u'E' || s[i].toUpper() == u'D')) {
    std::string exp = "e";
    qsizetype j = i + 1;
    if (j < s.size() && (s[j] == u'+' || s[j] == u'-')) exp += static_cast<char>(s[j++].unicode());
    bool expDigits = false;
    while (j < s.size() && s[j] >= u'0' && s[j] <= u'9') { exp += static_cast<char>(s[j++].unicode()); expDigits = true; }
    if (expDigits) num += exp;
  }
  return std::strtod(num.c_str(), nullptr);
}

QString LTrim(const QString& text) {
  qsizetype b = 0;
  while (b < text.size() && text[b] == u' ') ++b;
  return text.mid(b);
}

QString RTrim(const QString& text) {
  qsizetype e = text.size();
  while (e > 0 && text[e - 1] == u' ') --e;
  return text.left(e);
}

QString Trim(const QString& text) { return LTrim(RTrim(text)); }

// Rounding first applies the halves-to-even rule: 0.125 with two decimals shows as 0,12.
// QString::number writes a dot in any locale, so the replacement finds it.
QString Format_Decimal_Fi(double value, int decimals) {
  QString s = QString::number(Round(value, decimals), 'f', decimals);
  s.replace(u'.', u',');
  return s;
}

}  // namespace platform
