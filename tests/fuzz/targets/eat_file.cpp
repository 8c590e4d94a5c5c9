// An exercise file of a book series (".EAT").
#include "../fuzz_support.h"

#include "core/current_exercise.h"
#include "core/program_settings.h"
#include "exercise/exercise_loaders.h"

// Places the input where the loader expects exercise 1 of series KM and loads it.
LUMORA_FUZZ_TARGET(eat_file, {{QStringLiteral("tehtavat/*.eat")}, {QStringLiteral("tehtavat/*.EAT")}}) {
  fuzz::Start();
  Exercise_Folder = fuzz::Fresh_Folder();
  Current_Exercise_Number = 1;
  const QString path = Eat_File_Path(QStringLiteral("KM"), 1);
  // Write_Input takes a name relative to the fresh folder, so the folder's part is cut off.
  fuzz::Write_Input(path.mid(Exercise_Folder.size()), data, size);
  fuzz::Guarded([] { Load_Eat_File(99); });
  return 0;
}
