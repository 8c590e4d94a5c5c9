#pragma once
// The dictation's working data: the usable items of the loaded exercise in
// working order, and the list of at most 12 sentences or 18 words/pictures
// that the screen shows, one answer box (or picture) each.
#include "exercise/exercise_data.h"
#include "platform/vb_array.h"

#include <QString>

#include <cstdint>

struct DictationAlternative {
  QString Text;
  std::int16_t Flag = 0;
};

struct DictationItem {
  std::int16_t Not_Scored = 0;
  std::int16_t Selection_Flag = 0;
  std::int16_t Picture_Number = 0;
  QString Model_Text;
  QString Translation;
  QString Inflection_Mark;
  QString Inflection_Text;
  std::int16_t Sound_Number = 0;
  QString Hint;
  platform::VbArray<DictationAlternative> Alternatives;  // as in the exercise item; 1.. are the accepted ones
};

struct DictationListEntry {
  std::int16_t Item_Index = 0;
  QString Model_Text;
  QString Translation;
  QString Hint;
  std::int16_t Picture_Number = 0;
  std::int16_t Sound_Number = 0;
};

// Slot 0 stays empty; the items are 1..n.
inline platform::VbArray<DictationItem> Dictation_Items{0, 0};
// Entries 0..count-1; an empty selection holds one empty entry 0 and a count of 0.
inline platform::VbArray<DictationListEntry> Dictation_List{0, 0};
inline std::int16_t Dictation_Entry_Count = 0;
inline std::int16_t Dictation_Mode = 1;  // 2 sentences, 1 all other sub-types
inline QString Dictation_Header_Text;
inline std::int16_t Dictation_Right_Count = 0;
inline std::int16_t Dictation_Wrong_Count = 0;

void Reset_Dictation_Data();

// The mark taken from the end of an inflection text ("talar, talade, talat 1" gives "1").
QString Inflection_Mark_From_Text(const QString& text);

// The leading whole number of a text (0 when it starts with none).
std::int16_t Leading_Number(const QString& text);

// Items 2..n in random order (the generator re-seeded from the clock); slot 0 and item 1 stay.
void Shuffle_Dictation_Items();

// Fills the items from the header for the sub-type, shuffles them (not the
// sentences), selects the list; false when no item is usable. flag: 0 takes
// the items whose selection flag is 0, non-zero those whose flag is 1.
bool Load_Dictation_Items(const Exercise_Header& header, std::int16_t subtype, std::int16_t flag);

// The item of a list entry, or nullptr for a position or index out of range.
const DictationItem* Entry_Item(int position);
