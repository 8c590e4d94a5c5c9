/*
 * Builds the whole text first and enciphers its ANSI bytes in place last, so the line breaks are
 * enciphered too.
 */
#include "exercise/data_text_writer.h"

#include "platform/ansi.h"
#include "platform/cipher.h"

QByteArray Enciphered_Text_File_Bytes(const QStringList& lines, bool finalBreak) {
  QString text = lines.join(QStringLiteral("\r\n"));
  if (finalBreak) text += QStringLiteral("\r\n");
  QByteArray bytes = platform::Text_To_Ansi(text);
  platform::SalaaTeksti(bytes);
  return bytes;
}
