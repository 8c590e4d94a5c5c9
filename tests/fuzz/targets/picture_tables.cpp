// The picture index and the two picture size tables of the data folder.
#include "../fuzz_support.h"

#include "content/package_pictures.h"
#include "core/program_settings.h"

LUMORA_FUZZ_TARGET(picture_tables, {{QStringLiteral("data/kuv*.khk")}, {QStringLiteral("data/*.vk")}, {QStringLiteral("data/*.kk")}}) {
  fuzz::Start();
  Data_Folder = fuzz::Fresh_Folder();
  Product_Code = QStringLiteral("qal");
  for (const char* name : {"kuvqal.khk", "qal.vk", "wmf.kk"}) fuzz::Write_Input(QString::fromLatin1(name), data, size);
  fuzz::Guarded([] { Load_Picture_Index(); });
  fuzz::Guarded([] { Load_Picture_Tables(); });
  return 0;
}
