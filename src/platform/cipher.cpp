/*
 * Substitutes bytes through two fixed 256-entry tables, each built on first use and the inverse of
 * the other; the text versions pass through ANSI bytes.
 */
#include "platform/cipher.h"

#include "platform/ansi.h"

#include <QFile>

#include <array>

namespace platform {
namespace {

using Table = std::array<unsigned char, 256>;

Table Make_Table(int multiplier) {
  Table t{};
  t[0] = 0;
  // Maps 1 to 255 among themselves, leaving 0 alone. The two tables undo each other because 97 *
  // 163 = 15811 is 1 modulo 255: 3 enciphers to 195, which deciphers to 3.
  for (int c = 1; c < 256; ++c) t[c] = static_cast<unsigned char>(((c - 1) * multiplier) % 255 + 1);
  return t;
}

const Table& Encipher_Table() { static const Table t = Make_Table(97); return t; }
const Table& Decipher_Table() { static const Table t = Make_Table(163); return t; }

void Apply(QByteArray& bytes, const Table& t) {
  for (char& b : bytes) b = static_cast<char>(t[static_cast<unsigned char>(b)]);
}

}  // namespace

void PuraSalaus(QByteArray& ansi) { Apply(ansi, Decipher_Table()); }
void SalaaTeksti(QByteArray& ansi) { Apply(ansi, Encipher_Table()); }

QString PuraSalaus(const QString& text) {
  QByteArray raw = Text_To_Ansi(text);
  PuraSalaus(raw);
  return Ansi_To_Text(raw);
}

QString SalaaTeksti(const QString& text) {
  QByteArray raw = Text_To_Ansi(text);
  SalaaTeksti(raw);
  return Ansi_To_Text(raw);
}

bool PuraTekstinSalaus(const QString& path, qint64 length, QByteArray& buffer) {
  // On failure the buffer is left holding length spaces, never part of the file.
  buffer = QByteArray(length, ' ');
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray raw = f.read(length);
  if (raw.size() != length) return false;
  buffer = raw;
  PuraSalaus(buffer);
  return true;
}

}  // namespace platform
