// An exercise record file (".tht").
#include "../fuzz_support.h"

#include "core/program_settings.h"
#include "exercise/exercise_loaders.h"

// Stores the input under the name made of the product code and the number 1, then loads record 1
// from it.
LUMORA_FUZZ_TARGET(exercise_record, {{QStringLiteral("tehtavat/*.tht")}}) {
  fuzz::Start();
  Exercise_Folder = fuzz::Fresh_Folder();
  Product_Code = QStringLiteral("qal");
  fuzz::Write_Input(QStringLiteral("qal001.tht"), data, size);
  fuzz::Guarded([] { Load_Exercise_Record(1); });
  return 0;
}
