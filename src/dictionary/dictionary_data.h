#pragma once
// The dictionary's tables, loaded once at start-up from the data folder (the
// entries at their first use: see Start_Loading_Foreign_Words): the
// foreign-word entries in foreign-word order, the index of the entries in
// Finnish-word order and the character-order table behind the sort key of the
// foreign words. Nothing changes them afterwards.
#include "platform/vb_array.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>

struct Dictionary_Entry {
  QString Foreign_Word;
  QString Foreign_Base_Form;
  QString Inflection;
  QString Finnish_Word;
  QString Extra_Information;
  QString Picture_Number;  // decimal numbers kept as text
  QString Sound_Number;
  bool Own_Row = false;  // a row of its own in the foreign list, not a form of another word
  bool operator==(const Dictionary_Entry&) const = default;
};

template <class A>
void visit(A& a, Dictionary_Entry& e) {
  a.field(e.Foreign_Word);
  a.field(e.Foreign_Base_Form);
  a.field(e.Inflection);
  a.field(e.Finnish_Word);
  a.field(e.Extra_Information);
  a.field(e.Picture_Number);
  a.field(e.Sound_Number);
  a.flag(e.Own_Row);
}

struct Alphabet_Entry {
  std::int16_t Replace = 0;  // -1: the character is replaced by Text in a sort key
  QString Text;
};

// Position 0 is a placeholder; 1 to the count are the entries.
inline platform::VbArray<Dictionary_Entry> Dictionary_Entries;
inline std::int16_t Dictionary_Entry_Count = 0;
// Entry numbers in Finnish-word order; position 0 is a placeholder.
inline platform::VbArray<std::int16_t> Dictionary_Word_Index;
// One entry per ANSI character code.
inline std::array<Alphabet_Entry, 301> Alphabet_Table{};

inline const QString Dictionary_Load_Error_Title = QStringLiteral("Sanakirjan latausvirhe");

// "chr" + product code + ".brx": enciphered lines "x=replacement". A missing
// or unreadable file leaves the table as it was, silently.
void Load_Alphabet();
// Product code + "sanastoINDEX.vek" and product code + "sanastoVieras.vek". On
// any error they warn, switch the dictionary off (Ini_Dictionary := 0) and
// start-up goes on.
void Load_Word_Index();
void Load_Foreign_Words();
// Load_Foreign_Words with the file read and checked here, so that its warning
// comes at the same point, and its entries made at their first use: whatever
// reads the entries calls Wait_For_Dictionary first, which makes them when
// they are still to be made and returns at once otherwise.
void Start_Loading_Foreign_Words();
void Wait_For_Dictionary();
// Reads and checks the foreign-word file on a worker, for the next
// Start_Loading_Foreign_Words or Load_Foreign_Words: that takes what was found
// when the file is still as it was read (and at rest), so it tells the same,
// at its own point, and otherwise reads the file itself.
void Check_Foreign_Words_Ahead();

// The word with every flagged character replaced by its trimmed replacement.
QString Collation_Key(const QString& word);

// The two word tables made from entries in any order: the entries sorted by
// the Swedish sort key (lower case, without a leading word of the article
// list, in the character order; among equal keys a word without an article
// first, else in the given order) and the index of
// those with a Finnish word in lower-case Finnish order. Uses the article list
// and character table in memory.
struct Dictionary_Tables {
  platform::VbArray<Dictionary_Entry> Entries;
  platform::VbArray<std::int16_t> Index;
};
Dictionary_Tables Sorted_Dictionary_Tables(const QList<Dictionary_Entry>& entries);
QString Dictionary_Sort_Key(const QString& foreign_word);

// The three files as the loaders read them (the sample course and tests).
QByteArray Foreign_Words_File_Bytes(platform::VbArray<Dictionary_Entry> entries);
QByteArray Word_Index_File_Bytes(platform::VbArray<std::int16_t> index);
QByteArray Alphabet_File_Bytes(const QList<QString>& lines);
