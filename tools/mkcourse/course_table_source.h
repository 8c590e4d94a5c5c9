#pragma once
// sample/course/exercises.txt read into the course exercise table:
//   malli | paikka | tyyppi | alalaji | tasot | nimen loppu
//       the template: each of the twenty positions of a section, the same in every section;
//   osio | kurssi | osio | aihe
//       a section's topic;
//   poikkeus | kurssi | osio | paikka | tyyppi | alalaji | tasot | nimen loppu
//       one section's position with another type or sub-type than the template's,
//       so that every sub-type of a screen is reached from the menu.
// A line that breaks a rule (a position out of range, an unknown type, a
// section without a topic, an override that changes nothing or names a
// position a second time) throws std::runtime_error naming the line.
#include "core/exercise_list.h"

#include <QString>

namespace mkcourse {

CourseExerciseTable Course_Table_From_Source(const QString& text);

}  // namespace mkcourse
