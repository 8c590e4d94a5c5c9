/*
 * Picks the tip of a control: the item's own hint while it is unsolved, otherwise a message chosen
 * by exercise type, subtype and solved state. Number 0 in the table means no message, which leaves
 * the tip empty.
 */
#include "exercise/form_tooltips.h"

#include "core/current_exercise.h"
#include "core/display_settings.h"
#include "core/message_table.h"



namespace {

struct Message_Pair {
  std::int32_t open = 0, solved = 0;
};

// Type 3 with subtype 2 gives 243 while open and 245 once solved. Type 5 fills only the column
// asked for, and combinations not listed give 0 in both.
Message_Pair Tooltip_Messages(std::int16_t type, std::int16_t subtype, bool openWordLabel, bool solvedWordLabel,
                              bool solved) {
  switch (type) {
    case 2: return {122, 126};
    case 3:
      switch (subtype) {
        case 1: return {137, 139};
        case 2: return {243, 245};
        case 4: return {402, 408};
        default: return {};
      }
    case 5:
      // The open column tells a word label by -1, the solved one by any non-zero value.
      if (solved) return {0, solvedWordLabel ? 118 : 116};
      return {openWordLabel ? 112 : 114, 0};
    case 12:
      if (subtype == 1) return {261, 265};
      if (subtype == 3) return {424, 422};
      return {};
    case 13: return {282, 282};
    case 14: return {301, 301};
    case 16: return {331, 333};
    case 17: return {351, 353};
    case 18:
      if (subtype == 1) return {362, 362};
      if (subtype == 2) return {374, 376};
      return {};
    default: return {};
  }
}

}  // namespace

void Set_Hint_Tooltip(QWidget& control, const QString& hint, std::int16_t solved, std::int16_t wordLabel) {
  QString text;
  if (!hint.isEmpty() && solved == 0) {
    text = (Current_Exercise_Type == 5 ? QStringLiteral("Taivutus: ") : QStringLiteral("Vihje: ")) + hint;
  } else {
    // Only -1 selects the solved message. Another non-zero value suppresses the hint but still
    // takes the open one.
    const bool isSolved = solved == -1;
    const Message_Pair m =
        Tooltip_Messages(Current_Exercise_Type, Current_Exercise_Subtype, wordLabel == -1, wordLabel != 0, isSolved);
    const std::int32_t number = isSolved ? m.solved : m.open;
    if (number != 0) text = Get_Message_Text(number);
  }
  if (Display_Settings.Show_Button_Tips != 1) {
    control.setToolTip(QString());
    return;
  }
  // Compares the first 50 characters only, so an unchanged tip is not set again; a new text must
  // differ within them to replace the old one.
  if (text.left(50) != control.toolTip().left(50)) control.setToolTip(text);
}
