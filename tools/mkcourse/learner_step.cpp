// The sample course's learner folder: the default learner "Oletus", ready for
// the first sign-in with empty boxes, and one test learner.
#include "learner_step.h"

#include "course_builder.h"

#include "core/current_exercise.h"
#include "core/display_settings.h"
#include "core/learner_account.h"
#include "core/learner_data.h"
#include "core/program_settings.h"
#include "core/learner_code.h"

#include <QFileInfo>

#include "core/exercise_list.h"

#include <stdexcept>

namespace mkcourse {

void Write_Test_Learner(const QString& learnerFolder, const Test_Learner& learner) {
  // Everything the program's routines read or change, put back afterwards.
  const QString oldFolder = Learner_Folder;
  const std::int16_t oldRegister = Ini_Register, oldCourse = Current_Course, oldPending = Session_Pending;
  const LearnerAccount oldAccount = Learner_Account;
  const LearnerData oldData = Learner_Data;
  const QString oldPath = Learner_Data_Path;
  const std::uint32_t oldTick = Session_Start_Tick;
  const auto oldList = Exercise_List;
  const DisplaySettings oldSettings = Display_Settings;
  Exercise_List.ReDim(0, learner.largestExerciseNumber + 1);  // sizes the learner's result arrays
  for (int i = 1; i <= learner.largestExerciseNumber; ++i) Exercise_List[i].Number = static_cast<std::int16_t>(i);
  Learner_Data_Hooks old = Set_Learner_Data_Hooks({});

  Learner_Folder = learnerFolder;
  Ini_Register = 1;
  // A new learner's record takes the settings in memory, which the login has reset
  // to the defaults; a course built inside a running test program must not take
  // over whatever settings an earlier test left there.
  Reset_Display_Settings();
  Current_Course = static_cast<std::int16_t>(learner.course);
  QString failure;
  New_Learner_Record(learner.name, learner.password);
  Muodosta_käyttäjäindeksi();
  New_Learner_Data(learner.name, learner.password);
  if (Learner_Data_Path.isEmpty() || !QFileInfo(Learner_Data_Path).isFile())
    failure = QStringLiteral("the learner data file was not written");
  else if (learner.results && (learner.results(Learner_Data), Write_Learner_Data() != 0))
    failure = QStringLiteral("the learner's results were not written");
  else if (!Write_Learner_File(learner.name))
    failure = QStringLiteral("the register file was not written");

  Set_Learner_Data_Hooks(std::move(old));
  Exercise_List = oldList;
  Display_Settings = oldSettings;
  Learner_Folder = oldFolder;
  Ini_Register = oldRegister;
  Current_Course = oldCourse;
  Session_Pending = oldPending;
  Learner_Account = oldAccount;
  Learner_Data = oldData;
  Learner_Data_Path = oldPath;
  Session_Start_Tick = oldTick;
  if (!failure.isEmpty()) throw std::runtime_error(failure.toStdString());
}

namespace {

void Write_Learners(Course& course) {
  // As the login makes it: the first course, the default learner's own password.
  Write_Test_Learner(course.Learner_Dir(), {QStringLiteral("Oletus"), Default_Learner_Password, 360, 1});
  Write_Test_Learner(course.Learner_Dir(), {QStringLiteral("TESTI OPPILAS"), QStringLiteral("KOKEILU"), 360, 3});
  // A grade-3 learner who has earned speed games in the first section.
  Write_Test_Learner(course.Learner_Dir(), {QStringLiteral("PELAAJA"), QStringLiteral("NOPEA"), 360, 1, [](LearnerData& d) {
                       for (int n = 2; n <= 11; ++n) {
                         if (d.Exercise_Scores.In_Range(n)) d.Exercise_Scores[n] = 60 + 3 * (n - 2);
                         if (d.Exercise_Attempts.In_Range(n)) d.Exercise_Attempts[n] = 1;
                       }
                       d.Section_Done_Counts[1] = 10;
                       d.Speed_Game_Allowance[1] = 3;
                       const std::pair<int, const char*> best[] = {{50, "02.12.2026"}, {30, "05.12.2026"},
                                                                   {0, ""}, {20, "09.12.2026"}};
                       for (int i = 0; i < 4; ++i)
                         d.Speed_Game_Best_Results[i + 1] = {static_cast<std::int16_t>(best[i].first),
                                                             QString::fromLatin1(best[i].second)};
                     }});
}

Step_Registration step(90, "learners", Write_Learners);

}  // namespace
}  // namespace mkcourse
