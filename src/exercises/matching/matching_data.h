#pragma once
// The open matching exercise: one item per sentence with its gap, the text of
// its word label, its picture and clips, built from the loaded exercise.
#include "platform/vb_array.h"

#include <QString>

#include <cstdint>

struct MatchingWord {
  QString Word;
  QString Empty_Text;
  QString Dictionary_Hint;
  QString Inflection_Copy;
  QString Sentence_Tooltip_Copy;
  QString Inflection;
  std::int16_t Sound_Number = 0;
};

struct MatchingItem {
  std::int16_t Unscored_Flag = 0;
  std::int16_t Left_Out_Flag = 0;
  std::int16_t Picture_Number = 0;
  QString Answer_Text;      // the answer words joined by blanks (may begin with one)
  QString Gapped_Sentence;  // as shown before it is solved
  platform::VbArray<MatchingWord> Words;  // from 0, in word-number order
  QString Full_Sentence;
  QString Marked_Sentence;  // "(1)", "(2)" ... where the answer words stand
  QString Spare_Text;       // the translation, shown by the help view
  std::int16_t Sentence_Sound = 0;
  QString Sentence_Tooltip;
  std::int16_t Word_Count = 0;
};

// Element 0 exists and stays empty; items 1..Matching_Item_Count.
inline platform::VbArray<MatchingItem> Matching_Items{0, 0};
inline std::int16_t Matching_Item_Count = 0;
inline std::int32_t Matching_Layout_Mode = 1;

void Reset_Matching_Data();
// Builds the items from Current_Exercise_Header and weighs every score row
// 100 / n; false for another exercise type or when no item is left. An item
// without parts could never be right, so it is skipped like a left-out one.
bool Load_Matching_Exercise(std::int16_t selector);
QString Build_Gapped_Sentence(int k);
QString Build_Answer_Words(int k);
// Stops playback, then plays the clip, or else the clips of item k's words in order.
bool Play_Word_Sounds(int k, std::int16_t clip);
// Plays the clip, or else the sentence clip of item k, after emptying the queue.
bool Play_Sentence_Sound(int k, std::int16_t clip);
