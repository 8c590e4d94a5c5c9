// The course contents page: the course's page template ("rapinfoN.poh")
// filled with the course's, sections' and exercises' names and the sections'
// introductions (".jku"), loaded into the page's text control, and the page
// window itself laid out with it. The course's own names carry the characters
// that the formatted text must escape.
#include "../fuzz_support.h"

#include "core/current_exercise.h"
#include "core/exercise_list.h"
#include "core/menu_data.h"
#include "core/program_settings.h"
#include "menu/contents_page.h"
#include "platform/ansi.h"
#include "platform/text_control.h"

LUMORA_FUZZ_TARGET(contents_page, {{QStringLiteral("data/rapinfo*.poh")}, {QStringLiteral("data/*.jku")}}) {
  fuzz::Start();
  Data_Folder = fuzz::Fresh_Folder();
  Picture_Folder = Data_Folder;
  // The same bytes are the template and the introductions: each seed kind feeds one.
  fuzz::Write_Input(QStringLiteral("rapinfo1.poh"), data, size);
  for (const char* name : {"11.jku", "12.jku"}) fuzz::Write_Input(QString::fromLatin1(name), data, size);
  Current_Course = 1;
  CourseRecord& course = Course_Table[1];
  course.Name = QStringLiteral("Luokka {3}");
  course.Section_Count = static_cast<std::int16_t>(size == 0 ? 3 : data[0] % 10);
  for (int s = 1; s <= CourseRecord::kMaxSections; ++s) course.Section_Names[s] = QStringLiteral("Jakso\\%1 <jakso%1>").arg(s);
  for (int s = 1; s <= CourseExerciseTable::kSections; ++s)
    for (int e = 1; e <= CourseExerciseTable::kExercises; ++e) {
      ExerciseEntry& entry = Course_Exercise_Array(1, s, e);
      entry.Name = QStringLiteral("Harjoitus %1 <harjoitusnimi%2_%1>").arg(e).arg(s);
      entry.Type_Text = QStringLiteral("aukko}");
    }
  fuzz::Guarded([] {
    QString page;
    täytä_ohjelmainfo(page);
    platform::TextControl view;
    view.Load(platform::Text_To_Ansi(page), 5);
    view.TextHeight();
  });
  fuzz::Guarded([] {
    frmOhjelmaInfo window;
    window.Form_Load();
    window.VScrollInfo_Change();
  });
  return 0;
}
