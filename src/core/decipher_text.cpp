/*
 * Replaces the caller's string with what platform::PuraSalaus returns, then returns it.
 */
#include "core/decipher_text.h"

#include "platform/cipher.h"

QString Decipher_Text(QString& text) {
  text = platform::PuraSalaus(text);
  return text;
}
