#pragma once
// The crossword's own copy of the loaded exercise: one word per admitted item,
// with its clue, picture, sound and answer texts, and the stored layout text.
#include "exercise/exercise_data.h"
#include "platform/vb_array.h"

#include <QString>

#include <cstdint>

namespace crossword {

struct Crossword_Word {
  platform::VbArray<Item_Variant> Text_List;  // the item's (text, number) pairs, from 0
  std::int16_t Scored_Flag = 0;               // 1: not scored
  std::int16_t Left_Out_Flag = 0;
  std::int16_t Picture_Number = 0;
  QString Word;  // the answer
  QString Clue;
  QString First_Answer_Trimmed;
  QString Second_Answer_Trimmed;
  std::int16_t Sound_Number = 0;
  QString First_Answer;
  QString Fifth_Part_Text;
  QString Second_Answer;  // the stored-layout road takes its clue from here
};

struct Crossword_Data_Record {
  QString Stored_Layout_Text;
  // Element 0 is always empty; the words stand at 1..n in item order.
  platform::VbArray<Crossword_Word> Crossword_Words{0, 0};
};

inline Crossword_Data_Record Crossword_Data;

// The number of words in the list (its upper index).
inline int Word_Count() { return Crossword_Data.Crossword_Words.UBound(); }

void Clear_Crossword_Data();
// Builds the list from Current_Exercise_Header. Mode 0 leaves out the items whose
// left-out flag is 1, mode -1 keeps only those. Returns -1.
std::int16_t Load_Crossword_Words(std::int16_t mode);
// The same from any header (the loaded one is the usual source).
std::int16_t Load_Crossword_Words(const Exercise_Header& header, std::int16_t mode);

}  // namespace crossword
