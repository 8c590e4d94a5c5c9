// The message table "viestit.khk" of the data folder.
#include "../fuzz_support.h"

#include "core/message_table.h"
#include "core/program_settings.h"

// Loads the input as the message table, then asks for numbers the table may lack, among them 0, -1
// and 32767, the largest signed 16-bit value.
LUMORA_FUZZ_TARGET(message_table, {{QStringLiteral("data/viestit.khk")}}) {
  fuzz::Start();
  Data_Folder = fuzz::Fresh_Folder();
  fuzz::Write_Input(QStringLiteral("viestit.khk"), data, size);
  fuzz::Guarded([] {
    Load_Message_Table();
    for (int n : {0, 1, 7, 100, 32767, -1}) Get_Message_Text(n);
  });
  return 0;
}
