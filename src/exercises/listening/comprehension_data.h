#pragma once
// The comprehension exercise's questions as loaded: each item's first part is
// one option; an item with a question text opens a new question, whose right
// option is that item's own.
#include "platform/vb_array.h"

#include <QString>

#include <cstdint>

struct ComprehensionQuestion {
  QString Question_Text;
  platform::VbArray<QString> Option_Texts;        // from 0; 0 is the right answer
  platform::VbArray<std::int16_t> Option_Sounds;  // one per option
  QString Extra_Text;                             // the second text of the group's last item
  std::int16_t Answered = 0;                      // -1 once answered right
};

inline platform::VbArray<ComprehensionQuestion> Comprehension_Questions;
inline std::int16_t Comprehension_Right_Count = 0;
inline std::int16_t Comprehension_Wrong_Count = 0;
inline QString Comprehension_Text;

// Rebuilds Comprehension_Questions from the loaded items, from an empty table.
// False when there is nothing to ask: no items, or a first item that opens no question.
bool Group_Comprehension_Items();

// The number under which an exercise's recording and its range table are stored; 0 for none.
std::int16_t Recording_Number(std::int16_t exerciseNumber);
