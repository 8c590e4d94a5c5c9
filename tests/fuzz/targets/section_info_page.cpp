// The section info page: its template ("jksoinfo.poh") filled with the
// course's and section's texts and the section's introduction (".jku").
#include "../fuzz_support.h"

#include "core/program_settings.h"
#include "menu/section_info_page.h"
#include "platform/text_control.h"

LUMORA_FUZZ_TARGET(section_info_page, {{QStringLiteral("data/jksoinfo.poh")}, {QStringLiteral("data/*.jku")}}) {
  fuzz::Start();
  Data_Folder = fuzz::Fresh_Folder();
  // The same bytes are the template and the introduction: each seed kind feeds one.
  fuzz::Write_Input(QStringLiteral("jksoinfo.poh"), data, size);
  fuzz::Write_Input(QStringLiteral("11.jku"), data, size);
  fuzz::Guarded([] {
    const QString page = Section_Info_Page(1, 1);
    platform::TextControl view;
    view.Load(page.toLatin1(), 5);
  });
  return 0;
}
