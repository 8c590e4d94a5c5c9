// The layout files of the course menu and the progress tree (".ppd" of nine points).
#include "../fuzz_support.h"

#include "menu/menu_layout.h"

LUMORA_FUZZ_TARGET(menu_layout, {{QStringLiteral("data/L?.ppd")}, {QStringLiteral("kuvat/*.ppd")}}) {
  fuzz::Start();
  fuzz::Fresh_Folder();
  const QString path = fuzz::Write_Input(QStringLiteral("L1.ppd"), data, size);
  platform::VbArray<Tree_Point> points;
  Read_Layout_File(path, points);
  return 0;
}
