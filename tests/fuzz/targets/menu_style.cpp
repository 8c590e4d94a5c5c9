// The menu style files (".mtk").
#include "../fuzz_support.h"

#include "menu/menu_style.h"

LUMORA_FUZZ_TARGET(menu_style, {{QStringLiteral("data/*.mtk")}, {QStringLiteral("data/*.poh")}}) {
  fuzz::Start();
  fuzz::Fresh_Folder();
  const QString path = fuzz::Write_Input(QStringLiteral("Oletus.mtk"), data, size);
  fuzz::Guarded([&] { Load_Menu_Style(path, 0); });
  return 0;
}
