/*
 * Puts the engine's shared state back to its starting values and translates exercise types into
 * gap modes, settings sections and item records. The state lives in inline variables, so the reset
 * is seen at once by all code that uses the table. It also clears the mode, so a screen must reset
 * first and choose its mode afterwards.
 */
#include "exercises/gapfill/gapfill_data.h"

#include "core/program_settings.h"
#include "exercise/exercise_loaders.h"

void Reset_Gap_Engine() {
  Gap_Fields = {};
  Open_Gap_List = {};
  // Leaves only the scratch entry 0, so a loop from 1 to UBound runs no times.
  Open_Gap_List.ReDim(0, 0);
  Gap_Mode = No_Gap_Mode;
  Gap_Count = 0;
  Solved_Gap_Count = 0;
  Active_Gap = 0;
  Highlighted_Gap = 0;
  Selected_Item = 0;
  Flash_Item = -1;
  Gap_Mark = QChar(0xA0);
  Text_Update_Busy = 0;
  Writing_Gap_Text = 0;
  Engine_Inserting_Text = 0;
  Text_Length = 0;
  Edit_Position = 0;
  Selection_Length = 0;
  Gap_Width_Rule = 3;
  Gap_Exclusion_Override_1 = false;
  Gap_Exclusion_Override_2 = true;
  Numbering_Default = 0;
  Remove_Numbering = 0;
  Hide_Hint = 0;
  Bank_View_First = 0;
  Bank_View_Last = 0;
  Init_Gap_Score_Values();
}

void Set_Gap_Colours() {
  Wrong_Colour = static_cast<std::int32_t>(Answer_Colours[2]);
  Partly_Right_Colour = static_cast<std::int32_t>(Answer_Colours[1]);
  if (Wrong_Colour == 0 && Partly_Right_Colour == 0) {  // colours not set up: the bright pair
    Wrong_Colour = 0xFF;
    Partly_Right_Colour = 0xFFFF;
  }
  Right_Colour = 0x8000;
  Selected_Colour = 0xFF0000;
  Gap_Highlight_Colour = 0xFFC0C0;
  Active_Choice_Colour = 0xFF0000;
  Choice_Colour = 0xFF8080;
}

void Init_Gap_Score_Values() { Sentence_Listen_Percent = 50; }

// Modes 7 and 8 never come out of here. Type 7 with sub-type 3 gives mode 4, and an unknown type
// gives mode 0, not No_Gap_Mode.
std::int16_t Gap_Mode_From_Exercise_Type(std::int16_t type, std::int16_t subtype) {
  switch (type) {
    case 6: return subtype == 2 ? 1 : 0;
    case 7: return subtype == 2 ? 3 : subtype == 3 ? 4 : 2;
    case 8: return subtype == 1 ? 5 : 6;
    case 9: return 9;
    default: return 0;
  }
}

QString Gap_Mode_Section(std::int16_t mode) {
  switch (mode) {
    case 0: return QStringLiteral("Aukko1");
    case 1: return QStringLiteral("Aukko2");
    case 2: return QStringLiteral("Cloze1");
    case 3: return QStringLiteral("Cloze2");
    case 4: return QStringLiteral("Cloze3");
    case 5: return QStringLiteral("Valinta1");
    case 6: return QStringLiteral("Valinta2");
    case 9: return QStringLiteral("Muunnos");
    default: return {};
  }
}

// Record 0 and the inline-choice records past the items give nullptr, so test the result before
// using it.
Gap_Item* Gap_Item_Of(int record) {
  auto& items = Current_Exercise_Record.Items;
  if (record < 1 || !items.In_Range(record)) return nullptr;
  return &items[record];
}
