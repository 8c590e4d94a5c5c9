// Package files: their index, their entries and the pictures drawn from them.
#include "../fuzz_support.h"

#include "content/memory_pic.h"
#include "content/package_file.h"
#include "content/package_pictures.h"
#include "core/program_settings.h"
#include "platform/vb.h"

#include <algorithm>

LUMORA_FUZZ_TARGET(package, {{QStringLiteral("kuvat/*.KIZ")}, {QStringLiteral("kuvat/*.kiz")}, {QStringLiteral("kuvat/*.ppz")}}) {
  fuzz::Start();
  Picture_Folder = fuzz::Fresh_Folder();
  const QString path = fuzz::Write_Input(QStringLiteral("paketti.kiz"), data, size);
  fuzz::Guarded([&] {
    // The package routines report a damaged package as the program's run-time
    // error, which their callers handle; anything else is a fault.
    try {
      Read_Package_Index(path);
      const std::int32_t slotCount = Package_Slot_Count(path);
      for (std::int32_t slot = 1; slot <= std::min(slotCount, 4); ++slot) {
        Read_Package_Entry_Offset(path, slot);
        Read_Package_Entry(path, slot);
      }
    } catch (const platform::VbError&) {
    }
    for (std::int16_t index = 1; index <= 3; ++index)
      for (std::int32_t kind : {1, 2, 3}) {
        cMemoryPic picture;
        Load_Package_Picture(picture, path, index, QString(), kind, 0);
      }
  });
  return 0;
}
