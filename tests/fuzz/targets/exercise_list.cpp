// The course exercise table (".KT").
#include "../fuzz_support.h"

#include "core/exercise_list.h"
#include "core/program_settings.h"

// Loads the input as the course table, then asks for the largest number in it; a load that throws
// skips that question.
LUMORA_FUZZ_TARGET(exercise_list, {{QStringLiteral("data/*.KT")}}) {
  fuzz::Start();
  Data_Folder = fuzz::Fresh_Folder();
  Product_Code = QStringLiteral("qal");
  fuzz::Write_Input(QStringLiteral("qal.KT"), data, size);
  fuzz::Guarded([] {
    Load_Exercise_List();
    Largest_Exercise_Number();
  });
  return 0;
}
