// An exercise file of the course (".eat" by exercise number).
#include "../fuzz_support.h"

#include "core/program_settings.h"
#include "exercise/exercise_loaders.h"

LUMORA_FUZZ_TARGET(exercise_file, {{QStringLiteral("tehtavat/*.eat")}}) {
  fuzz::Start();
  Exercise_Folder = fuzz::Fresh_Folder();
  Product_Code = QStringLiteral("qal");
  fuzz::Write_Input(QStringLiteral("qal001.eat"), data, size);
  fuzz::Guarded([] { Load_Exercise_File(QStringLiteral("001.eat")); });
  return 0;
}
