// The ini file as the start-up reads it: its numbers, looks and folder
// settings, each folder found whatever its letter case and the learner
// folder tried for writing.
#include "../fuzz_support.h"

#include "core/ini_settings.h"
#include "core/program_settings.h"
#include "platform/dialogs.h"

namespace {

// The start-up asks again and again whether to retry an unwritable learner
// folder for as long as the user says yes; here the user says no.
class Declining_Dialogs : public platform::Dialogs {
 public:
  platform::MsgResult Message_Box(const QString&, platform::MsgButtons buttons, platform::MsgIcon, const QString&,
                                  QWidget*) override {
    return buttons == platform::MsgButtons::YesNo || buttons == platform::MsgButtons::YesNoCancel
               ? platform::MsgResult::No
               : platform::MsgResult::Ok;
  }
};

}  // namespace

LUMORA_FUZZ_TARGET(ini_folders, {{QStringLiteral("lumora.ini")}}) {
  fuzz::Start();
  Program_Folder = fuzz::Fresh_Folder();
  Language_Section = QStringLiteral("Ruotsi");
  const QString path = fuzz::Write_Input(QStringLiteral("lumora.ini"), data, size);
  static Declining_Dialogs declining;
  platform::Dialogs& before = platform::Current_Dialogs();
  platform::Set_Dialogs(&declining);
  fuzz::Guarded([&] { Read_Ini_File(QStringLiteral("/INI:") + path); });
  platform::Set_Dialogs(&before);
  Ini_Path.clear();
  return 0;
}
