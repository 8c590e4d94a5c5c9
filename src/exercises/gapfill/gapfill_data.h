#pragma once
// The runtime gap table of the gap-fill screen and the engine's shared state.
// One record of Gap_Fields per exercise item (record n belongs to item n,
// record 0 to none); the inline choices add records past the items.
//
// A gap covers the characters Start .. End - 1 of the text (caret positions
// Start to End); its first and last characters frame it.
#include "platform/vb_array.h"

#include <QChar>
#include <QString>

#include <cstdint>

struct Gap_Field {
  std::int16_t Closed = -1;          // 0 a live gap; -1 no gap in this mode, or a retired choice
  std::int16_t Answered_Right = 0;   // -1 once answered right
  std::int16_t Typed = 0;            // -1 once the learner typed in the gap
  std::int16_t Changed = 0;          // -1 when the text changed since its last check
  std::int16_t Has_Number_Text = 0;  // -1 when a number text " (n)" belongs to the gap
  std::int32_t Number_Offset = 0;    // where the number text starts, from Start (minus its length)
  std::int32_t Number_Length = 0;
  std::int32_t Chars_Before = 0;     // mode 5: the choice group's characters before the answer
  std::int32_t Chars_After = 0;      // mode 5: its characters after the answer
  std::int16_t Font_Size = 0;
  QString Blank_Text;                // what the gap shows while it is open
  std::int16_t Shared_Word = 0;      // -1 when another bank label already shows the gap's word
  QString Context_Before, Context_After;
  std::int32_t Start = 0;
  std::int32_t End = 0;
  QString Bank_Word;                 // the field's link text; mode 1: the gap's word label
  QString Code;                      // the field's data text, or an inline-choice code
  QString Answer_Text;               // the gap's text as last stored
};

// Gap modes (-1: no exercise could be shown).
enum : std::int16_t { No_Gap_Mode = -1 };

inline platform::VbArray<Gap_Field> Gap_Fields;
inline platform::VbArray<std::int16_t> Open_Gap_List;  // 1..n in text order; 0 is scratch
inline constexpr int Open_Gap_List_Limit = 1000;

inline std::int16_t Gap_Mode = No_Gap_Mode;
inline std::int16_t Gap_Count = 0;
inline std::int16_t Solved_Gap_Count = 0;  // -1 once the exercise is finished
inline std::int16_t Active_Gap = 0;
inline std::int16_t Highlighted_Gap = 0;
inline std::int16_t Selected_Item = 0;
inline std::int16_t Flash_Item = -1;
inline QChar Gap_Mark = QChar(0xA0);

// -1 while the program itself selects, writes or colours the text.
inline std::int16_t Text_Update_Busy = 0;
inline std::int16_t Writing_Gap_Text = 0;
// -1 while the engine inserts text of its own: gaps at the insertion point move.
inline std::int16_t Engine_Inserting_Text = 0;

inline std::int32_t Text_Length = 0;
inline std::int32_t Edit_Position = 0;
inline std::int32_t Selection_Length = 0;

inline std::int16_t Gap_Width_Rule = 3;
inline bool Gap_Exclusion_Override_1 = false;
inline bool Gap_Exclusion_Override_2 = true;
inline std::int16_t Numbering_Default = 0;
inline std::int16_t Remove_Numbering = 0;
inline std::int16_t Hide_Hint = 0;
inline std::int16_t Bank_View_First = 0;
inline std::int16_t Bank_View_Last = 0;
inline std::int16_t Sentence_Listen_Percent = 50;

// The colour set (&HBBGGRR), set on every load.
inline std::int32_t Right_Colour = 0x8000;
inline std::int32_t Wrong_Colour = 0xFF;
inline std::int32_t Partly_Right_Colour = 0xFFFF;
inline std::int32_t Selected_Colour = 0xFF0000;
inline std::int32_t Gap_Highlight_Colour = 0xFFC0C0;
inline std::int32_t Active_Choice_Colour = 0xFF0000;
inline std::int32_t Choice_Colour = 0xFF8080;
inline constexpr std::int32_t Moved_Number_Colour = 0x8000;
inline constexpr std::int32_t Gap_Text_Colour = 0xFF0000;  // blue

// Everything above back to the state of a fresh screen.
void Reset_Gap_Engine();
// AlustaVärit: the colour set from the answer colours of the learner's look.
void Set_Gap_Colours();
// Init_Gap_Score_Values.
void Init_Gap_Score_Values();

// The gap mode of an exercise type and sub-type.
std::int16_t Gap_Mode_From_Exercise_Type(std::int16_t type, std::int16_t subtype);
// The "Aukkocfg.ini" section of a gap mode; empty for a mode without one.
QString Gap_Mode_Section(std::int16_t mode);

// The item of a record, or nullptr for a record past the items.
struct Gap_Item;
Gap_Item* Gap_Item_Of(int record);
