/*
 * Searches in passes: the configured folders, then the optical drives, then a prompt whose Ok
 * starts the next pass. Rule files and sound files share the loop and differ only in the folders
 * tried.
 */
#include "content/folder_finder.h"

#include "content/sound_services.h"
#include "core/program_settings.h"
#include "platform/dialogs.h"
#include "platform/optical_volumes.h"
#include "platform/paths.h"

#include <QFileInfo>

namespace {
QString Folder_Of(const QString& folder) {
  const QString f = platform::With_Trailing_Slash(platform::To_Slashes(folder));
  return f.isEmpty() ? QStringLiteral("/") : f;
}
}  // namespace

bool Data_File_Exists(const QString& path) {
  if (path.isEmpty() || platform::Is_Drive_Letter_Path(path)) return false;
  return QFileInfo(platform::Resolve_Path_Case(platform::To_Slashes(path))).isFile();
}

bool Is_CD_Drive(const QString& root) { return platform::Is_Optical_Volume(root); }

void List_CD_Drives(platform::VbArray<QString>& drives) {
  // Element 0 stays unused, so UBound is the number of drives: two drives fill 1 and 2, and none
  // leaves a loop from 1 with nothing to do.
  drives.ReDim(0, 0);
  for (const QString& root : platform::Optical_Volume_Roots()) {
    if (!Is_CD_Drive(root)) continue;
    drives.ReDim_Preserve(drives.UBound() + 1);
    drives[drives.UBound()] = root;
  }
}

QString Find_Data_Folder(const QString& name, bool rule) {
  for (;;) {
    for (const QString& configured : {rule ? Rule_Folder : Sound_Folder, rule ? Rule_Folder_2 : Sound_Folder_2}) {
      const QString folder = Folder_Of(configured);
      if (Data_File_Exists(folder + name)) return folder;
    }
    // Listed anew in each pass, so a disc inserted while the prompt was open is found.
    platform::VbArray<QString> drives;
    List_CD_Drives(drives);
    for (int i = 1; i <= drives.UBound(); ++i) {
      const QString folder = drives[i] + (rule ? QStringLiteral("saanto/") : QStringLiteral("aanet/"));
      if (Data_File_Exists(folder + name)) return folder;
    }
    // Once the learner has said there is no CD, each missing file is not asked about again.
    if (CD_Prompt_Declined) return QString();
    // A number of 0 becomes 1 and stays so, and the prompt never asks for disc 0.
    if (CD_Number == 0) CD_Number = 1;
    const QString text = QStringLiteral("Aseta ") + Product_Title + QStringLiteral(" CD-ROM ") +
                         QString::number(CD_Number) + QStringLiteral(" CD-asemaan.");
    const auto answer = platform::Message_Box(text, platform::MsgButtons::OkCancel, platform::MsgIcon::None,
                                              QStringLiteral("Aseta CD-levy asemaan."));
    // The flag is shared by both kinds: declining for a sound file also silences the prompt for
    // rule files.
    if (answer != platform::MsgResult::Ok) {
      CD_Prompt_Declined = true;
      return QString();
    }
  }
}
