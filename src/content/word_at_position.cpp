/*
 * Finds the word around a 1-based position and moves that position to the start of the span it was
 * cut from. The nearest separators on either side bound the span, which includes them; they are
 * then stripped, except a hyphen between two letters. The shared separator table is filled on
 * first use, and its order matters to the stripping.
 */
#include "content/word_at_position.h"

#include "platform/ansi.h"
#include "platform/vb.h"

namespace {

// The letters that may stand on both sides of a hyphen inside a word.
const QString& Hyphen_Letters() {
  static const QString letters = QString::fromUtf8(
      "abcçdëéèÈÉefghiíìÍÌjklmnopqrsßtuvwxyüzåäöABCÇDEFGHIJKLMNOPQRSßTUVWXYÜZÅÄÖ");
  return letters;
}

// The index of "-" in the table built below; the two must change together.
constexpr int kHyphen = 9;

}  // namespace

void Build_Separator_Table(platform::VbArray<QString>& table) {
  table.ReDim(0, 17);
  const QChar chars[] = {u' ', u'.', u'!', u'?', u',', u';', u':', QChar(10), QChar(13), u'-', QChar(34), u'(', u')',
                         u'/', platform::Ansi_Char(160), QChar(9), platform::Ansi_Char(147), platform::Ansi_Char(148)};
  for (int i = 0; i <= 17; ++i) table[i] = QString(chars[i]);
}

// In "one two" with position 6, the space gives start 4 and no separator follows, so the span "
// two" is trimmed to "two" and position becomes 4, the space itself.
QString Word_At_Position(const QString& text, std::int32_t& position) {
  if (Word_Separators.Count() <= 1) Build_Separator_Table(Word_Separators);
  const qsizetype length = text.size();
  qsizetype end = length;  // 1-based positions throughout
  qsizetype start = 0;
  for (const QString& sep : Word_Separators) {
    if (sep.isEmpty()) continue;
    // The first one after the position.
    if (position >= 0 && position < length) {
      const qsizetype found = text.indexOf(sep, position);  // 0-based from position + 1
      if (found >= 0 && found + 1 < end) end = found + 1;
    }
    // The last one at or before position - 1.
    if (position >= 2 && position - 1 <= length) {
      const qsizetype found = text.lastIndexOf(sep, position - 2);
      if (found >= 0 && found + 1 > start) start = found + 1;
    }
  }
  if (start == 0) start = 1;
  position = static_cast<std::int32_t>(start);

  QString word = platform::Trim(text.mid(start - 1, end - start + 1));
  // Counting from 1 leaves out the space at index 0, so a space inside the span stays: position 4
  // in "one two" returns both words.
  for (int i = 1; i <= Word_Separators.UBound(); ++i) {
    const QString& sep = Word_Separators[i];
    if (sep.isEmpty()) continue;
    // In "well-known", position 5 is the hyphen itself and the whole word is returned; position 7
    // gives the span "-known", whose leading hyphen is removed.
    if (i == kHyphen) {
      const qsizetype h = word.indexOf(sep);
      if (h < 0) continue;
      const bool between = h > 0 && h + 1 < word.size() && Hyphen_Letters().contains(word[h - 1]) &&
                           Hyphen_Letters().contains(word[h + 1]);
      if (between) continue;
    }
    word.remove(sep);
  }
  return word;
}
