#pragma once
// The help view ("Apunäyttö") of every exercise type outside the gap-fill
// family: the type's template is loaded into the help window and its tags are
// replaced by the current item's data, which the screen puts in Help_Inputs
// right before the call.
#include "platform/vb_array.h"

#include <QString>

#include <cstdint>

namespace platform {
class TextControl;
}

struct Help_Inputs_Record {
  platform::VbArray<QString> Help_Answer_List;  // matching: the further answers, from 0
  QString Help_Answer;
  QString Help_Inflection_1;
  QString Help_Inflection_2;
  platform::VbArray<QString> Help_Spare_List;  // set by some screens, not shown
  QString Help_Translation;
  std::int16_t Help_Picture_Number = 0;  // entry of "PW.KIZ"; 0 gives the default picture
  std::int16_t Help_Answer_Sound = 0;
  platform::VbArray<std::int16_t> Help_Answer_List_Sounds;
  QString Help_Hint;
  QString Help_Spare_Text;  // set by some screens, not shown
  QString Help_Extra_Hint;
  QString Help_Extra_Hint_2;
  platform::VbArray<QString> Help_Alternatives;  // entries 1 to N; an upper bound of 0 is none
  platform::VbArray<std::int16_t> Help_Alternative_Sounds;
};

inline Help_Inputs_Record Help_Inputs;

// The template file name of an exercise type ("TXpohjaSANELU.TX") and its
// extra-hint mode; empty for a type without a template.
QString Help_Template_Name(std::int16_t exerciseType);
std::int16_t Help_Extra_Hint_Mode(std::int16_t exerciseType);

// Fills and shows the help view modally for Current_Exercise_Type and returns
// when the learner has closed it. Returns at once (false) while another aid
// window is open; true when the view was shown.
bool Fill_Exercise_Help();
// What a screen's ppApunäyttö does after it has set Help_Inputs: the help view,
// and a help use charged to the item's score row when the view really opened.
void Show_Exercise_Help(std::int16_t scoreRow);
// True from the moment the last help view (of any kind) was put on the screen.
inline bool Last_Help_View_Shown = false;

// The section fillers, working on the help window's text.
void Extra_Hint_Block(std::int16_t mode);
void Alternative_Solutions_Block();

// The tag and the one character after it become `count` copies of the tag,
// each followed by a tab, in the tag's format. Without the tag, `count` tabs
// go in at the selection.
void Insert_Tag_Copies(platform::TextControl& control, const QString& tag, int count);
