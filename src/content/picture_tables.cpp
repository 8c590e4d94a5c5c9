/*
 * Packs picture size tables and the picture index into byte arrays and returns them, without
 * touching a file. Both size tables begin with the count minus one, so an empty list writes -1,
 * and their integers are little-endian on every machine.
 */
#include "content/picture_tables.h"

#include "platform/ansi.h"
#include "platform/cipher.h"

#include <QtEndian>

namespace {
void Put32(QByteArray& b, std::int32_t v) {
  char c[4];
  qToLittleEndian<std::int32_t>(v, c);
  b.append(c, 4);
}
}  // namespace

QByteArray Build_Named_Picture_Sizes(const QVector<Named_Picture_Size>& sizes) {
  QByteArray out;
  Put32(out, static_cast<std::int32_t>(sizes.size()) - 1);
  for (const auto& s : sizes) {
    const QByteArray name = platform::Text_To_Ansi(s.Name);
    char len[2];
    // The length counts the encoded ANSI bytes, not the characters of the name.
    qToLittleEndian<std::uint16_t>(static_cast<std::uint16_t>(name.size()), len);
    out.append(len, 2);
    out += name;
    Put32(out, s.Width);
    Put32(out, s.Height);
  }
  return out;
}

QByteArray Build_Numbered_Picture_Sizes(const QVector<Picture_Size>& sizes) {
  QByteArray out;
  Put32(out, static_cast<std::int32_t>(sizes.size()) - 1);
  for (const auto& s : sizes) {
    Put32(out, s.Width);
    Put32(out, s.Height);
  }
  return out;
}

QByteArray Build_Picture_Index(const QVector<Picture_Index_Entry>& entries) {
  QString text;
  for (const auto& e : entries) text += QString::number(e.Exercise_Number) + u';' + e.Package + QStringLiteral("\r\n");
  // Encoding comes before SalaaTeksti changes the bytes in place, so a reader must decipher first
  // and decode second.
  QByteArray bytes = platform::Text_To_Ansi(text);
  platform::SalaaTeksti(bytes);
  return bytes;
}
