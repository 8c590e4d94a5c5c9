/*
 * Composes the result, hint and word lines with their format codes and hands them to the info line
 * through two replaceable senders. Each routine skips a line that equals its last one while its
 * flag says it is still shown. After sending, it sets its own flag and clears the other two, so at
 * most one kind counts as shown.
 */
#include "frame/bar_lines.h"

#include "core/current_exercise.h"
#include "core/general_routines.h"
#include "core/message_table.h"
#include "frame/info_line.h"

#include <utility>

namespace {

Bar_Line_Senders& Senders() {
  // The result line goes out as resting text, the hint and word lines as passing text.
  static Bar_Line_Senders senders{[](const QString& t, QWidget& f) { Set_Resting_Info_Text(t, f); },
                                  [](const QString& t, QWidget& f) { Set_Info_Text(t, f); }};
  return senders;
}

QString Code(char letter, std::int32_t flags) { return Format_Code(letter, flags); }
constexpr std::int32_t Bold = 4;
const QChar Mark = Info_Part_Mark;

// The instruction of the hint line by exercise type and sub-type: open, solved; 0 none.
struct Message_Pair {
  std::int32_t open = 0, solved = 0;
};

// Type 3 with sub-type 2 gives 244 while open and 246 once solved. An unlisted combination gives
// zeros, which Show_Hint_Line turns into a line without an instruction.
Message_Pair Hint_Line_Messages(std::int16_t type, std::int16_t subtype) {
  switch (type) {
    case 2: return {123, 127};
    case 3:
      switch (subtype) {
        case 1: return {138, 140};
        case 2: return {244, 246};
        case 4: return {403, 409};
        default: return {};
      }
    case 5: return {115, 117};
    case 12:
      if (subtype == 1) return {262, 266};
      if (subtype == 3) return {425, 423};
      return {};
    case 13: return {281, 283};
    case 14: return {302, 303};
    case 15: return {321, 321};
    case 16: return {332, 334};
    case 17: return {352, 354};
    case 18:
      if (subtype == 1) return {361, 363};
      if (subtype == 2) return {371, 373};
      return {};
    default: return {};
  }
}

}  // namespace

Bar_Line_Senders Set_Bar_Line_Senders(Bar_Line_Senders senders) {
  Bar_Line_Senders old = std::move(Senders());
  Senders() = std::move(senders);
  return old;
}

// Forgets what is shown but keeps the last texts, so the next call sends its line even if it is
// the same.
void Clear_Bar_Line_Flags() {
  Result_Line_Shown = 0;
  Hint_Line_Shown = 0;
  Word_Line_Shown = 0;
}

void Show_Result_Info(QWidget& form, const QString& score, const QString& best, const QString& right,
                      const QString& wrong, const QString& topic) {
  const QString n = Code('n', 0);
  const QString line = n + QStringLiteral("Tulos: ") + Code('v', Bold) + score +                       //
                       n + QStringLiteral("   Paras tulos: ") + Code('V', Bold) + best +               //
                       n + QStringLiteral("   Yritykset: ") + Code('v', Bold) + right + QStringLiteral("   ") +
                       Code('P', Bold) + wrong +  //
                       n + QStringLiteral("   ") + Mark + QStringLiteral("Aihe: ") + Code('K', Bold) + topic + Mark;
  // Both conditions are needed: an equal text may since have been replaced on screen by another
  // line.
  if (line == Last_Result_Line && Result_Line_Shown != 0) return;
  // An empty sender is passed over, yet the line still counts as shown.
  if (Senders().resting) Senders().resting(line, form);
  Last_Result_Line = line;
  Result_Line_Shown = -1;
  Hint_Line_Shown = 0;
  Word_Line_Shown = 0;
}

void Show_Hint_Line(QWidget& form, const QString& hint, std::int16_t solved) {
  QString line;
  if (!hint.isEmpty() && solved == 0) {
    line = Code('@', 0) + Code('n', 0) + Mark + QStringLiteral("Vihje: ") + Code('s', Bold) + hint + Mark;
  } else {
    const Message_Pair m = Hint_Line_Messages(Current_Exercise_Type, Current_Exercise_Subtype);
    // Only -1 picks the solved message. For type 5 an empty hint with solved 0 gives 115, and
    // solved -1 gives 117 even when a hint exists.
    const std::int32_t number = solved == -1 ? m.solved : m.open;
    line = Mark;
    if (number != 0) line += Code('c', 0) + Get_Message_Text(number);
    line += Mark;
  }
  if (line == Last_Hint_Line && Hint_Line_Shown != 0) return;
  if (Senders().passing) Senders().passing(line, form);
  Last_Hint_Line = line;
  Hint_Line_Shown = -1;
  Result_Line_Shown = 0;
  Word_Line_Shown = 0;
}

void Show_Word_Hint(QWidget& form, QString& word, QString& second, QString& hint, std::int16_t solved) {
  QString line;
  if (!hint.isEmpty() && solved == 0) {
    // word, second and hint are the caller's own strings and are rewritten here with labels and
    // codes. Passing the same variables again would wrap them twice, so each call needs plain
    // text.
    word = Code('n', 0) + QStringLiteral("Sana: ") + Code('o', Bold) + word;
    second.clear();
    hint = Code('n', 0) +
           (Current_Exercise_Type == 5 ? QStringLiteral("  Sanan taivutus: ") : QStringLiteral("  Vihje: ")) +
           Code('v', Bold) + hint;
    line = Code('@', 0) + word + second + hint;
  } else if (Current_Exercise_Type == 5) {
    // Here any nonzero solved counts as solved, unlike in Show_Hint_Line. For types other than 5
    // the line stays empty, and that empty line is sent too.
    line = Get_Message_Text(solved != 0 ? 119 : 113);
  }
  if (line == Last_Word_Line && Word_Line_Shown != 0) return;
  if (Senders().passing) Senders().passing(line, form);
  Last_Word_Line = line;
  Word_Line_Shown = -1;
  Result_Line_Shown = 0;
  Hint_Line_Shown = 0;
}
