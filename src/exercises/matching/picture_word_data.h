#pragma once
// The open picture-word exercise: its items in a random order with the
// pictured ones first, and the round chosen from them (distinct words and
// pictures, at most 16, 35, 24 or 22 entries by variant).
#include "platform/vb_array.h"

#include <QString>

#include <cstdint>

struct PictureWordItem {
  std::int16_t Not_Scored = 0;
  std::int16_t Exclusion_Flag = 0;
  std::int16_t Picture_Number = 0;
  QString Word;  // variant 2: its marked part between two "|"
  QString Item_Text;  // the Finnish translation
  QString Inflection;
  QString Inflection_2;
  std::int16_t Sound_Number = 0;
  QString Answer_Source;  // never filled
  QString Part_Text_5;
};

struct PictureWordRound {
  std::int16_t Item_Number = 0;
  QString Word;          // to be given; emptied once its picture is answered
  QString Display_Word;  // as shown on labels and captions
  QString Answer_Text;   // variant 2: the word with its marked part as " _ "
  QString Picture_Text;  // the translation, shown by text items
  std::int16_t Picture_Number = 0;
};

// Element 0 exists and stays empty.
inline platform::VbArray<PictureWordItem> Picture_Word_Items{0, 0};
// Entries 0..Round_Size-1 are the round; two blank entries follow.
inline platform::VbArray<PictureWordRound> Picture_Word_Round{0, 0};
inline std::int16_t Round_Size = 0;
inline platform::VbArray<std::int16_t> Round_Sound_Numbers{0, 0};
inline platform::VbArray2<std::int16_t> Picture_Positions;
inline platform::VbArray<std::int16_t> Label_Order{0, 0};
inline std::int16_t Picture_Count = 0;
inline std::int16_t Answered_Picture_Count = 0;
inline std::int16_t Right_Answer_Count = 0;
inline std::int16_t Wrong_Answer_Count = 0;
// Position in Label_Order of the current word label.
inline std::int16_t Current_Word_Position = 0;
// Round position of the picture the pointer marks.
inline std::int16_t Current_Picture = 0;
// Round position of the item last chosen; Selected_Kind 1 a word label, 2 a picture, 0 none yet.
inline std::int16_t Selected_Index = 0;
inline std::int16_t Selected_Kind = 0;
inline bool Answer_Check_Busy = false;
// The variant the screen works in (a copy of the exercise's sub-type).
inline std::int16_t Picture_Word_Variant = 1;
inline std::uint32_t Current_Word_Colour = 0xFF0000;
inline std::uint32_t Picture_Word_Back_Colour = 0xC0FFC0;
// What the picture layout measured for the label layout.
inline QString Widest_Picture_Caption;
inline QString Widest_Picture_Inflection;
inline QString Widest_Word;
inline QString Tallest_Word;

// The items of Current_Exercise_Header (selector 0 skips left-out items,
// -1 unscored ones). A clip text that is no 16-bit number counts as 0.
bool Load_Picture_Word_Items(std::int16_t exerciseNumber, std::int16_t selector);
// Re-seeds from the clock; a random order with the pictured items first.
void Shuffle_Picture_Word_Items();
// The round for the variant; an item without a word never enters it.
void Choose_Picture_Word_Items(std::int16_t variant);
// Variant 2: «bil|en|» asks «en», shows «bilen» and is captioned «bil _ ».
void Split_Marked_Words();
