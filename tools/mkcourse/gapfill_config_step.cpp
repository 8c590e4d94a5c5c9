// data/Aukkocfg.ini: the gap-fill screen's switches by gap mode, as written in sample/gapfill/.
#include "course_builder.h"

namespace {

void Write_Gap_Config(mkcourse::Course& course) {
  course.Write(QStringLiteral("data/Aukkocfg.ini"), course.Sample_Text(QStringLiteral("gapfill/Aukkocfg.ini")).toUtf8());
}

mkcourse::Step_Registration step(46, "gapfill config", Write_Gap_Config);

}  // namespace
