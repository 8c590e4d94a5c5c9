/*
 * Copies the rich text between the record's array and a QByteArray.
 */
#include "exercise/exercise_data.h"

QByteArray Exercise_Record::Rich_Text_Bytes() const {
  QByteArray out;
  out.reserve(Rich_Text.Count());
  for (std::uint8_t b : Rich_Text) out.append(static_cast<char>(b));
  return out;
}

void Exercise_Record::Set_Rich_Text(const QByteArray& bytes) {
  // Zero bytes would ask ReDim for the bounds 0 to -1.
  if (bytes.isEmpty()) {
    Rich_Text.Erase();
    return;
  }
  Rich_Text.ReDim(0, static_cast<int>(bytes.size()) - 1);
  for (qsizetype i = 0; i < bytes.size(); ++i) Rich_Text[i] = static_cast<std::uint8_t>(bytes[i]);
}
