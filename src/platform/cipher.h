#pragma once
// The course data's obfuscation: one fixed byte substitution that keeps the
// length, works byte by byte and never turns a non-zero byte into 0.
// It hides course data from casual reading; it protects nothing secret.
#include <QByteArray>
#include <QString>

namespace platform {

// Deciphers ANSI bytes in place.
void PuraSalaus(QByteArray& ansi);
// The same for a text (converted to ANSI and back).
QString PuraSalaus(const QString& text);
// Enciphers ANSI bytes in place.
void SalaaTeksti(QByteArray& ansi);
QString SalaaTeksti(const QString& text);
// Reads a whole enciphered file of the given length and deciphers it into the
// buffer (which is sized to that length). False when the file cannot be read
// in full.
bool PuraTekstinSalaus(const QString& path, qint64 length, QByteArray& buffer);

}  // namespace platform
