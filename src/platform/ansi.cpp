/*
 * Converts between Unicode text and single bytes, one UTF-16 unit to one byte, so lengths match
 * both ways. Decoding goes through Byte_To_Unicode and encoding through Lookup, whose reverse
 * table is built from the decoder, so the two directions cannot disagree.
 */
#include "platform/ansi.h"

#include <array>
#include <unordered_map>

namespace platform {
namespace {

// Indexed by the byte minus 0x80: byte 0x80 gives U+20AC.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t Byte_To_Unicode(unsigned char b) {
  return (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : char16_t(b);
}

const std::unordered_map<char16_t, unsigned char>& Reverse_Table() {
  static const auto table = [] {
    std::unordered_map<char16_t, unsigned char> m;
    for (int b = 0; b < 256; ++b) m.emplace(Byte_To_Unicode(static_cast<unsigned char>(b)), static_cast<unsigned char>(b));
    return m;
  }();
  return table;
}

int Lookup(QChar ch) {
  const char16_t u = ch.unicode();
  // These ranges map to themselves. U+0080 to U+009F must go on to the table, where U+0081 is
  // found but U+0080 gives -1.
  if (u < 0x80 || (u >= 0xA0 && u < 0x100)) return u;
  const auto& rev = Reverse_Table();
  auto it = rev.find(u);
  return it == rev.end() ? -1 : it->second;
}

}  // namespace

QString Ansi_To_Text(const QByteArray& bytes) { return Ansi_To_Text(QByteArrayView(bytes)); }

QString Ansi_To_Text(QByteArrayView bytes) {
  QString out(bytes.size(), Qt::Uninitialized);
  QChar* d = out.data();
  for (qsizetype i = 0; i < bytes.size(); ++i) d[i] = QChar(Byte_To_Unicode(static_cast<unsigned char>(bytes[i])));
  return out;
}

QByteArray Text_To_Ansi(const QString& text) {
  QByteArray out(text.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A character stored as a surrogate pair becomes two question marks.
    const int code = Lookup(text[i]);
    out[i] = static_cast<char>(code < 0 ? '?' : code);
  }
  return out;
}

// Only the low 8 bits count: 321 gives "A", as 65 does.
QChar Ansi_Char(int code) { return QChar(Byte_To_Unicode(static_cast<unsigned char>(code & 0xFF))); }

int Ansi_Code(QChar ch) {
  const int code = Lookup(ch);
  return code < 0 ? '?' : code;
}

bool Is_Ansi_Representable(QChar ch) { return Lookup(ch) >= 0; }

}  // namespace platform
