// The login window's skin package ("L" + product code + ".KIZ"): its background,
// frame and button faces loaded into their stores.
#include "../fuzz_support.h"

#include "content/sound_queue.h"
#include "core/program_settings.h"
#include "login/login_support.h"

LUMORA_FUZZ_TARGET(login_skin, {{QStringLiteral("kuvat/Lqal.KIZ")}}) {
  fuzz::Start();
  Picture_Folder = fuzz::Fresh_Folder();
  Product_Code = QStringLiteral("qal");
  Program_Level_Text = QStringLiteral("1");
  fuzz::Write_Input(QStringLiteral("Lqal.KIZ"), data, size);
  fuzz::Guarded([] {
    Load_Login_Skin();
    Release_Login_Skin();
  });
  return 0;
}
