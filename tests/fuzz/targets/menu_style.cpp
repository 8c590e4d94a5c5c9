// The menu style files (".mtk") and the menu look file (".var"), each input read
// as both.
#include "../fuzz_support.h"

#include "menu/menu_style.h"
#include "menu_writers.h"

namespace {

// A look as the row drawing takes it: the sections, then each one's exercises.
[[maybe_unused]] QByteArray Sample_Look() {
  QList<QList<mkcourse::Look_Item>> groups{{}};
  for (int s = 1; s <= 3; ++s) {
    groups[0].append({QStringLiteral("%1 Osio").arg(s), s, false});
    QList<mkcourse::Look_Item> items;
    for (int p = 1; p <= 20; ++p) items.append({QStringLiteral("%1 Harjoitus").arg(p), 20 * (s - 1) + p, p % 3 != 0});
    groups.append(items);
  }
  return mkcourse::Menu_Text_File(mkcourse::Menu_Look_Lines(20, groups));
}

}  // namespace

LUMORA_FUZZ_TARGET(menu_style, {{QStringLiteral("data/*.mtk")},
                                {QStringLiteral("data/*.poh")},
                                {QStringLiteral("1_Oletus.var"), {}, Sample_Look}}) {
  fuzz::Start();
  fuzz::Fresh_Folder();
  const QString path = fuzz::Write_Input(QStringLiteral("Oletus.mtk"), data, size);
  fuzz::Guarded([&] { Load_Menu_Style(path, 0); });
  fuzz::Guarded([&] { Load_Menu_Look(path); });
  return 0;
}
