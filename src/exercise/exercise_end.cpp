#include "exercise/exercise_end.h"

#include "core/current_exercise.h"
#include "core/learner_data.h"
#include "core/program_settings.h"
#include "exercise/final_feedback.h"
#include "exercise/score_items.h"
#include "platform/vb.h"

#include <QString>

namespace {

Exercise_End_Hooks g_hooks;
// Set once the open exercise has been closed, so that a second close (the
// deferred-close timer and the back command together) saves nothing again.
bool g_closed = false;

std::int16_t Running_Exercise(std::int16_t position) {
  return g_hooks.exercise_running_number ? g_hooks.exercise_running_number(position)
                                         : Default_Exercise_Running_Number(position);
}

std::int16_t Running_Section(std::int16_t section) {
  return g_hooks.section_running_number ? g_hooks.section_running_number(section)
                                        : Default_Section_Running_Number(section);
}

}  // namespace

Exercise_End_Hooks Set_Exercise_End_Hooks(Exercise_End_Hooks hooks) {
  Exercise_End_Hooks old = std::move(g_hooks);
  g_hooks = std::move(hooks);
  return old;
}

std::int16_t Default_Exercise_Running_Number(std::int16_t position) {
  return platform::To_Int16((3LL * (Current_Course - 1) + Current_Section - 1) * 20 + position);
}

std::int16_t Default_Section_Running_Number(std::int16_t section) {
  return platform::To_Int16(3LL * (Current_Course - 1) + section);
}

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
        const std::int16_t section = Running_Section(Current_Section);
        if (Learner_Data.Speed_Game_Allowance.In_Range(section)) Learner_Data.Speed_Game_Allowance[section] = 3;
      }
    }
    int done = 0;
    for (int i = Running_Exercise(1); i <= Running_Exercise(20); ++i)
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
  if (g_hooks.draw_progress) g_hooks.draw_progress(0, 100);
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
