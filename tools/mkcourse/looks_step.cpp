// "olemukset.txt" in the data folder: the looks the learner can choose, one a
// line "list;group;name;file". The button bars and the exercise themes name
// packages that the picture and bar-look steps write.
#include "course_builder.h"

namespace mkcourse {
namespace {

void Write_Looks(Course& course) {
  course.Write(QStringLiteral("data/olemukset.txt"), course.Sample_Text(QStringLiteral("looks/olemukset.txt")).toUtf8());
}

Step_Registration step(46, "looks", Write_Looks);

}  // namespace
}  // namespace mkcourse
