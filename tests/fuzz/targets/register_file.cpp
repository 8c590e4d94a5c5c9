// A learner's register file (".usr").
#include "../fuzz_support.h"

#include "core/learner_account.h"
#include "core/program_settings.h"

LUMORA_FUZZ_TARGET(register_file, {{QStringLiteral("oppilaat/*.usr")}}) {
  fuzz::Start();
  Learner_Folder = fuzz::Fresh_Folder();
  const QString name = QStringLiteral("Anna");
  fuzz::Write_Input(Learner_File_Path(name).mid(Learner_Folder.size()), data, size);
  fuzz::Guarded([&] {
    if (Read_Learner_File(name)) {
      // What was read is rewritten as the login rewrites it.
      Write_Learner_File(name);
      Read_Learner_File(name);
    }
  });
  return 0;
}
