/*
 * Turns exercise records and headers into file bytes: the texts are enciphered in place before
 * Write_Record lays them out, and the two header writers differ only in the item walk that applies
 * Encipher.
 */
#include "exercise_writers.h"

#include "exercise/decipher_exercise_texts.h"
#include "exercise/exercise_loaders.h"
#include "platform/cipher.h"
#include "platform/record_io.h"

namespace mkcourse {
namespace {

void Encipher(QString& text) { text = platform::SalaaTeksti(text); }

}  // namespace

QByteArray Exercise_Record_File(Exercise_Record record) {
  Encipher_Exercise_Texts(record);
  return platform::Write_Record(record);
}

QByteArray Exercise_Named_File(Exercise_Header header) {
  Walk_Exercise_Items(header, Encipher);
  return platform::Write_Record(header);
}

QByteArray Exercise_Eat_File(Exercise_Header header) {
  Walk_Eat_Items(header, Encipher);
  return platform::Write_Record(header);
}

}  // namespace mkcourse
