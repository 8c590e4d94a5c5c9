/*
 * Picks the word layout for an opening crossword: a generated one or, failing that, one parsed
 * from text stored with the exercise. The parser gathers records in a local list, checks each line
 * against the word list, and then lays the words on a trial grid. The shared Crossword_Layout and
 * Layout_Word_Count are filled only after that, so they hold a complete layout or no word.
 * Crossword_Data must already hold the exercise's words, because clues, pictures and sounds come
 * from there and not from the text.
 */
#include "exercises/crossword/crossword_layout.h"

#include "core/general_routines.h"
#include "exercises/crossword/crossword_board.h"
#include "exercises/crossword/crossword_data.h"
#include "platform/vb.h"

#include <array>
#include <stdexcept>
#include <vector>

namespace crossword {

namespace {

// A whole number written in decimal digits only, within 1..9999; -1 otherwise.
int Digits_Value(const QString& field) {
  // Four digits at most keep the value small enough for the 16-bit fields filled later. "0" gives
  // 0, which the item number needs.
  if (field.isEmpty() || field.size() > 4) return -1;
  int value = 0;
  for (QChar c : field) {
    if (c < u'0' || c > u'9') return -1;
    value = value * 10 + (c.unicode() - u'0');
  }
  return value;
}

QString Lower_Chars(const QString& text) {
  QString out = text;
  for (QChar& c : out) c = c.toLower();
  return out;
}

// Maps character by character, so the length never changes. QString::toUpper would turn "ß" into
// "SS" and put the letters out of step with the word's Length.
QString Upper_Chars(const QString& text) {
  QString out = text;
  for (QChar& c : out) c = c.toUpper();
  return out;
}

bool Fail() {
  Crossword_Layout.ReDim(0, 0);
  Layout_Word_Count = 0;
  return false;
}

}  // namespace

bool Read_Stored_Layout(const QString& text) {
  Crossword_Layout.ReDim(0, 0);
  Layout_Word_Count = 0;
  const auto& words = Crossword_Data.Crossword_Words;
  std::vector<Crossword_Layout_Word> records;
  qsizetype start = 0;
  for (qsizetype end = text.indexOf(u'\n'); end >= 0; start = end + 1, end = text.indexOf(u'\n', start)) {
    // Checked before the line is parsed: one word too many rejects the whole text instead of
    // cutting it short.
    if (records.size() >= static_cast<std::size_t>(Word_Slots - 1)) return Fail();
    platform::VbArray<QString> fields;
    try {
      Split_Text(text.mid(start, end - start), fields, QStringLiteral(";"));
    } catch (const platform::VbError&) {
      return Fail();
    }
    if (fields.Count() < 8) return Fail();
    const int column = Digits_Value(fields[3]), row = Digits_Value(fields[4]);
    const int direction = Digits_Value(fields[5]), item = Digits_Value(fields[7]);
    if (column < 1 || row < 1 || (direction != 1 && direction != 2) || item < 0) return Fail();
    const int index = item + 1;
    if (index > words.UBound()) return Fail();
    const QString stored = Lower_Chars(platform::Trim(fields[1]));
    const QString entry = words[index].Word;
    // The stored word must match the list entry as written or in its drawn form, ignoring case. A
    // text made for another word list fails here even when its item numbers are in range.
    if (Lower_Chars(platform::Trim(entry)) != stored && Lower_Chars(Drawn_Word(entry)) != stored) return Fail();
    const QString word = Drawn_Word(entry);
    if (word.isEmpty() || word.size() > Letter_Cells) return Fail();
    Crossword_Layout_Word r;
    r.Word_Index = static_cast<std::int16_t>(index);
    r.Picture_Number = words[index].Picture_Number;
    r.Sound_Number = words[index].Sound_Number;
    r.Word = word;
    Store_Word_Letters(Upper_Chars(word), r);
    r.Clue = words[index].Second_Answer;
    r.Column = static_cast<std::int16_t>(column);
    r.Row = static_cast<std::int16_t>(row);
    r.Direction = static_cast<std::int16_t>(direction);
    r.Length = static_cast<std::int16_t>(word.size());
    records.push_back(r);
  }
  if (records.empty()) return Fail();
  // Every cell inside the board after the board's column shift; one word of each
  // direction and one letter per cell.
  int smallest = 100;
  for (const auto& r : records) smallest = std::min<int>(smallest, r.Column);
  // The leftmost starting column becomes grid column 0: columns 5 and 8 give a shift of 4 and land
  // on 0 and 3. Rows are not shifted.
  const int shift = smallest - 1;
  struct Seen {
    QChar letter;
    bool down = false, across = false;
  };
  std::array<Seen, Grid_Columns * Grid_Rows> cells{};
  for (const auto& r : records) {
    for (int i = 0; i < r.Length; ++i) {
      const int c = r.Column - 1 - shift + (r.Direction == 2 ? i : 0);
      const int y = r.Row - 1 + (r.Direction == 1 ? i : 0);
      if (c < 0 || c >= Grid_Columns || y < 0 || y >= Grid_Rows) return Fail();
      Seen& s = cells[static_cast<std::size_t>(y) * Grid_Columns + c];
      bool& taken = r.Direction == 1 ? s.down : s.across;
      const QChar letter = r.Letters[static_cast<std::size_t>(i)];
      // Two words of one direction may not share a cell, and a down and an across word may cross
      // only on the same letter.
      if (taken || (!s.letter.isNull() && s.letter != letter)) return Fail();
      taken = true;
      s.letter = letter;
    }
  }
  Crossword_Layout.ReDim(0, static_cast<int>(records.size()));
  for (std::size_t k = 0; k < records.size(); ++k) Crossword_Layout[static_cast<int>(k) + 1] = records[k];
  Layout_Word_Count = static_cast<std::int16_t>(records.size());
  return true;
}

QString Stored_Layout_Text(const platform::VbArray<Crossword_Layout_Word>& layout, int count) {
  QString text;
  for (int k = 1; k <= count; ++k) {
    const Crossword_Layout_Word& r = layout[k];
    // A separator inside the word would move the later fields, so the text could not be read back.
    if (r.Word.contains(u';') || r.Word.contains(u'\n'))
      throw std::invalid_argument("a stored layout word cannot hold ';' or a line feed");
    const auto n = [](int v) { return QString::number(v); };
    // For example, word 1 "talo" at column 3, row 2, across, with picture 17 and Word_Index 6
    // becomes "1;talo;4;3;2;2;17;5".
    text += n(k) + u';' + r.Word + u';' + n(r.Length) + u';' + n(r.Column) + u';' + n(r.Row) + u';' +
            n(r.Direction) + u';' + n(r.Picture_Number) + u';' + n(r.Word_Index - 1) + u'\n';
  }
  return text;
}

bool Choose_Crossword_Layout() {
  if (Generate_Crossword() == -1) return true;
  return Read_Stored_Layout(Crossword_Data.Stored_Layout_Text);
}

}  // namespace crossword
