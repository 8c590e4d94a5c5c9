// A learner's data file, read at login through the register entry.
#include "../fuzz_support.h"

#include "core/exercise_list.h"
#include "core/learner_account.h"
#include "core/learner_code.h"
#include "core/learner_data.h"
#include "core/program_settings.h"

LUMORA_FUZZ_TARGET(learner_data, {{QStringLiteral("oppilaat/*/*.*")}}) {
  fuzz::Start();
  // The stored password form at one round: the reader, not the hashing, is what is tried.
  Password_Iterations = 1;
  Learner_Folder = fuzz::Fresh_Folder();
  Ini_Register = 1;
  Ini_Error_Log = 0;
  Program_Level_Text = QStringLiteral("1");
  Register_Slot_Number = 1;
  Saving_Disabled = 0;
  if (Exercise_List.Empty()) {
    Exercise_List.ReDim(0, 21);
    for (int i = 1; i <= 20; ++i) Exercise_List[i].Number = static_cast<std::int16_t>(i);
  }
  Learner_Account = LearnerAccount{};
  Learner_Account.Register_Entries[1 + 4 * 1] = {QStringLiteral("OPPILAS.DAT"), QStringLiteral("Ruotsi1\\")};
  fuzz::Write_Input(QStringLiteral("Ruotsi1/OPPILAS.DAT"), data, size);
  Set_Learner_Data_Hooks({[] { return QStringLiteral("Anna"); }, [] { return QStringLiteral("KISSA"); }, {}});
  fuzz::Guarded([] {
    Load_Learner_Data();
    Save_Learner_Data();
  });
  return 0;
}
