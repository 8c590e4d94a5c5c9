/*
 * Formats the result line shared by the listening screens, empties the help inputs and reads
 * points from the score table, with zero standing in for a row the table lacks.
 */
#include "exercises/listening/listening_commands.h"

#include "core/current_exercise.h"
#include "core/learner_data.h"
#include "exercise/help_view.h"
#include "exercise/score_items.h"
#include "frame/bar_lines.h"
#include "platform/vb.h"

namespace listening {

void Show_Listening_Result_Line(QWidget& screen, std::int16_t exerciseNumber, int right, int wrong) {
  // An exercise number outside the learner's table shows a best of zero instead of indexing past
  // its end.
  const double best = Learner_Data.Exercise_Scores.In_Range(exerciseNumber) ? Learner_Data.Exercise_Scores[exerciseNumber] : 0.0;
  const double earned = Score_Items.In_Range(0) ? Score_Items[0].Earned : 0.0;
  Show_Result_Info(screen, platform::Format_Decimal_Fi(earned, 1), platform::Format_Decimal_Fi(best, 1),
                   QString::number(right), QString::number(wrong), Current_Exercise_Title);
}

void Reset_Help_Inputs() { Help_Inputs = Help_Inputs_Record{}; }

float Available_Points(int row) { return Score_Items.In_Range(row) ? Score_Items[row].Available : 0.0f; }

}  // namespace listening
