// The program's manual: the HTML pages of sample/manual/ beside the ini file.
#include "course_builder.h"

namespace {

void Write_Manual(mkcourse::Course& course) {
  for (const QString& page : course.Sample_Files(QStringLiteral("manual"), QStringLiteral("*.html")))
    course.Write(page.mid(page.lastIndexOf(u'/') + 1), course.Sample_Text(page).toUtf8());
}

mkcourse::Step_Registration step(12, "manual", Write_Manual);

}  // namespace
