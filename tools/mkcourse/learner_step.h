#pragma once
// A learner with real files: the register file and the learner data file,
// written with the program's own routines.
#include <QString>

#include <functional>

struct LearnerData;

namespace mkcourse {

struct Test_Learner {
  QString name;
  QString password;
  int largestExerciseNumber = 360;  // the course list's largest exercise number
  int course = 3;
  // Results and speed-game state put into the fresh record before it is saved again.
  std::function<void(LearnerData&)> results = {};
};

// Writes the learner's register file and data file into the learner folder
// (ending in "/") for the taught language and level of the program's settings.
// The program's globals are left as they were. Throws std::runtime_error on failure.
void Write_Test_Learner(const QString& learnerFolder, const Test_Learner& learner);

}  // namespace mkcourse
