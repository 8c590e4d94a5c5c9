// A section's flash text (".sal"), deciphered and read into a text control as
// the section menu's flash pane and the about box read theirs.
#include "../fuzz_support.h"

#include "core/program_settings.h"
#include "core/text_files.h"
#include "menu/info_flash.h"
#include "platform/ansi.h"
#include "platform/cipher.h"
#include "platform/text_control.h"

LUMORA_FUZZ_TARGET(flash_text, {{QStringLiteral("tehtavat/*.sal")}}) {
  fuzz::Start();
  Exercise_Folder = fuzz::Fresh_Folder();
  Product_Code = QStringLiteral("qal");
  const QString path = Info_Flash_Text_Path(1, 1, QStringLiteral("R"));
  fuzz::Write_Input(path.mid(Exercise_Folder.size()), data, size);
  fuzz::Guarded([&] {
    QByteArray bytes = platform::Text_To_Ansi(Read_Whole_File(path));
    platform::PuraSalaus(bytes);
    platform::TextControl pane;
    pane.Load(bytes, 5);
    pane.TextLength();
  });
  return 0;
}
