#include "exercise/exercise_end.h"

#include "core/current_exercise.h"
#include "core/exercise_screens.h"
#include "core/menu_data.h"
#include "core/learner_data.h"
#include "core/program_settings.h"
#include "exercise/final_feedback.h"
#include "exercise/score_items.h"
#include "frame/bar_drawing.h"
#include "frame/info_line.h"
#include "platform/vb.h"

#include <QString>

namespace {

// Set once the open exercise has been closed, so that a second close (the
// deferred-close timer and the back command together) saves nothing again.
bool g_closed = false;

}  // namespace

void Init_Score_Items(std::int16_t itemCount) {
  const int n = itemCount < 0 ? 0 : itemCount;
  Score_Items.ReDim(0, n);
  // Without scored items there is nothing to weigh; the rows keep 0 points.
  const float weight = n > 0 ? 100.0f / static_cast<float>(n) : 0.0f;
  for (auto& row : Score_Items) row.Available = weight;
  Result_Pending = -1;
  Final_Feedback_Shown = 0;
  g_closed = false;
}

bool Exercise_Has_Result() {
  if (!Score_Items.In_Range(0)) return false;
  return Score_Items[0].Earned != 0 || Score_Items[0].Wrong_Tries != 0;
}

void Close_Exercise() {
  const bool alreadyClosed = g_closed;
  if (Exercise_Has_Result() && Result_Pending == -1) {
    if (Final_Feedback_Shown == 0) Show_Final_Feedback(-1);
    const std::int16_t n = Current_Exercise_Number;
    const float earned = Score_Items[0].Earned;
    // A record made for a shorter course list has no place for this exercise.
    if (Learner_Data.Exercise_Attempts.In_Range(n)) Learner_Data.Exercise_Attempts[n] += 1;
    if (Learner_Data.Exercise_Scores.In_Range(n) && static_cast<float>(Learner_Data.Exercise_Scores[n]) < earned) {
      Learner_Data.Exercise_Scores[n] = earned;
      if (Learner_Data.Exercise_Scores[n] > 70.0) {
        const std::int16_t section = Section_Running_Number(Current_Section);
        if (Learner_Data.Speed_Game_Allowance.In_Range(section)) Learner_Data.Speed_Game_Allowance[section] = 3;
      }
    }
    int done = 0;
    for (int i = Exercise_Running_Number(1); i <= Exercise_Running_Number(20); ++i)
      if (Learner_Data.Exercise_Attempts.In_Range(i) && Learner_Data.Exercise_Attempts[i] > 0) ++done;
    if (Learner_Data.Section_Done_Counts.In_Range(Current_Running_Section))
      Learner_Data.Section_Done_Counts[Current_Running_Section] = done;
    // Stored once, with or without the register, so a second close never counts again.
    Result_Pending = 0;
    if (Ini_Register == 0) return;
  }
  Current_Exercise_Type = 0;
  Current_Exercise_Subtype = 1;
  if (!alreadyClosed) Save_Learner_Data();
  g_closed = true;
  if (QWidget* form = Form_With_Bars(Active_Exercise_Form())) Draw_Progress(*form, 0, 100);
}

float Stored_Result_Value(std::int16_t exerciseNumber, std::int16_t part) {
  if (!Learner_Data.Exercise_Scores.In_Range(exerciseNumber)) return 0;
  const double score = Learner_Data.Exercise_Scores[exerciseNumber];
  QString text;
  if (score == 0) {
    text = QStringLiteral("0.0000000001");
  } else {
    text = QString::number(score, 'g', 15);
    if (text.startsWith(QStringLiteral("0."))) text.remove(0, 1);
    else if (text.startsWith(QStringLiteral("-0."))) text.remove(1, 1);
  }
  text.replace(u',', u'.');
  const qsizetype dot = text.indexOf(u'.');
  const QString whole = dot < 0 ? text : text.left(dot);
  const QString decimals = dot < 0 ? QString() : text.mid(dot + 1);
  if (part == 0) return static_cast<float>(platform::Val(whole));
  if (part >= 1 && part <= 3) {
    const QString group = decimals.mid((part - 1) * 3, 3);
    if (group == u"100") return 100;
    return static_cast<float>(platform::Val(group) / 10);
  }
  return 0;
}
