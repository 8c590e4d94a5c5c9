#pragma once
// The message table: every text the screens show by number, loaded once at
// start-up from "viestit.khk" in the data folder; and the small lookups of the
// feedback key table.
#include "platform/vb_array.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <vector>

inline platform::VbArray<QString> Message_Texts;

// Fills Message_Texts from the data folder; a damaged table ends the program with a message.
void Load_Message_Table();
// The text of a message; empty for a number outside the table.
QString Get_Message_Text(std::int32_t number);

// Why a message file could not be turned into a table.
struct Message_File_Error {
  enum Kind { Bad_Header, Damaged } kind;
  int line;  // 0-based line where it was found
};
// Builds the table from the lines of a deciphered message file; the numbers of
// the messages in file order go to numbers when it is given. Throws Message_File_Error.
platform::VbArray<QString> Parse_Message_Lines(const platform::VbArray<QString>& lines,
                                               std::vector<std::int16_t>* numbers = nullptr);

struct Feedback_Key {
  QString Key;
  QString Text;
};
inline platform::VbArray<Feedback_Key> Feedback_Key_Table;

// The row whose key is the line's key (the part before "#", a leading "key"
// dropped), searched from row 1: its number when wantIndex is not 0, else its
// text. An empty line or an unknown key gives an empty value.
QVariant Split_Key_Line(const QString& line, std::int16_t wantIndex);
// The first row from 0 whose key equals the trimmed text; -1 when none does.
std::int16_t Find_Table_Entry(const QString& text);
// The trimmed part before the first "#" (fromHash not -1), or the trimmed part
// from the "#" on (fromHash -1); without a "#" the text itself, or an empty text.
QString Part_Around_Hash(const QString& text, std::int16_t fromHash);
