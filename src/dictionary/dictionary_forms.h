#pragma once
// What the dictionary's comparisons need of every entry, worked out once per
// table instead of on every typed character: the foreign word lower-cased, its
// article-free form and the character-order keys of both, and the Finnish word
// lower-cased. The searches read only these and the tables.
#include "dictionary/dictionary_data.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

namespace dictionary {

// A text with its character-order key, such that the key of the text's first
// n characters is the key's first Key_Length(n) characters.
struct Keyed_Text {
  QString Text;
  QString Key;        // Collation_Key(Text)
  QString Lower_Key;  // the key lower-cased
  // Key_Ends[i]: key length of the first i characters; empty when every
  // character gives one key character.
  std::vector<std::uint16_t> Key_Ends;

  void Set(const QString& text);
  qsizetype Key_Length(qsizetype n) const;
  QString Key_Of_Left(qsizetype n) const { return Key.left(Key_Length(n)); }
  QString Lower_Key_Of_Left(qsizetype n) const { return Lower_Key.left(Key_Length(n)); }
};

struct Entry_Forms {
  QString Lower;          // lower(foreign word)
  Keyed_Text Trimmed;     // trim(lower(foreign word))
  Keyed_Text Stripped;    // lower(Strip_Leading_Article(foreign word, its length))
  QString Finnish_Lower;  // lower(Finnish word)
};

// The forms of positions 0 .. upper bound of Dictionary_Entries, made again
// whenever the table, the article list or the character order has changed.
const std::vector<Entry_Forms>& Forms();
// Position p's forms as Forms() last made them (call it first); an empty one
// outside the table.
const Entry_Forms& Forms_Of(long long p);
// The first position (in table order) whose trimmed lower-case foreign word
// is the text, 0 when none is; and every position, in table order, whose
// article-free form is the text. Made with Forms().
int First_With_Trimmed(const QString& text);
const QList<int>& All_With_Stripped(const QString& text);
// Entry p of Dictionary_Entries; an empty one outside the table.
const Dictionary_Entry& Entry(long long p);
// The entry number at position p of Dictionary_Word_Index; 0 at position 0
// and outside the index.
std::int16_t Index_Entry(long long p);
// The last position of each table (0 when it has no entries).
int Last_Entry();
int Last_Index_Position();

// The number in a picture or sound text: its leading number rounded half to
// even, 0 when it has none or it lies beyond 16 bits.
std::int16_t Entry_Number_Value(const QString& text);

}  // namespace dictionary
