/*
 * Turns files on disk into text, either whole or as an array of lines. Both line readers share
 * Read_Lines, which reports trouble as a value; they then show the message, call
 * Release_On_Fatal_Error and end the process, in that order. Exercise texts and the word list go
 * through Read_Whole_File instead, where a failure yields an empty string, and are deciphered
 * afterwards. Load_Program_Text_File puts a parser behind the program reader and gives its
 * exceptions the same ending as a damaged file.
 */
#include "core/text_files.h"

#include "core/decipher_text.h"
#include "core/fatal_road.h"
#include "core/general_routines.h"
#include "core/program_settings.h"
#include "platform/ansi.h"
#include "platform/cipher.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/position_shift.h"
#include "platform/vb.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Missing means the path test failed; Damaged covers everything after it, from a failed read or
// deciphering to a VbError while splitting.
enum class Failure { None, Missing, Damaged };

// Reads and splits the file; tells what went wrong instead of ending anything.
Failure Read_Lines(platform::VbArray<QString>& lines, const QString& folder, const QString& name) {
  QString path = folder + name;
  if (!Path_Exists(path, 1)) return Failure::Missing;
  try {
    const QString onDisk = platform::Resolve_Path_Case(path);
    QByteArray buffer;
    if (!platform::PuraTekstinSalaus(onDisk, QFileInfo(onDisk).size(), buffer)) return Failure::Damaged;
    Split_Text(platform::Ansi_To_Text(buffer), lines, kCrLf);
  } catch (const platform::VbError&) {
    return Failure::Damaged;
  }
  return Failure::None;
}

void Show_Failure(Failure failure, const QString& folder, const QString& name) {
  QString text;
  // An empty name means that folder holds the whole path, so the second wording names one file
  // instead of a folder and a file.
  if (failure == Failure::Missing && !name.isEmpty())
    text = QStringLiteral("Ohjelman avauksessa tapahtui virhe!") + kCrLf + kCrLf + QStringLiteral("Tietokoneesi kansiosta ") +
           folder + QStringLiteral(" puuttuu tiedosto: ") + name + QStringLiteral(".") + kCrLf + kCrLf +
           QStringLiteral("Ohjelman suoritus lopetetaan.");
  else if (failure == Failure::Missing)
    text = QStringLiteral("Ohjelman avauksessa tapahtui virhe!") + kCrLf + kCrLf + QStringLiteral("Tiedosto: ") + folder +
           QStringLiteral(" puuttuu.") + kCrLf + kCrLf + QStringLiteral("Ohjelman suoritus lopetetaan.");
  else
    text = QStringLiteral("Ohjelmatiedoston avauksessa tapahtui virhe!") + kCrLf + kCrLf + QStringLiteral("Tiedosto ") +
           name +
           QStringLiteral(" voi olla varattu tai vioittunut. Jos tiedosto on vioittunut, kopioi se CD-levyltä kansioon: ") +
           Data_Folder + QStringLiteral(".") + kCrLf + kCrLf + QStringLiteral("Ohjelman suoritus lopetetaan.");
  platform::Message_Box(text, platform::MsgButtons::Ok, platform::MsgIcon::Critical, QStringLiteral("Virhe"));
}

}  // namespace

void Read_Data_Text_File(platform::VbArray<QString>& lines, std::int16_t, const QString& folder, const QString& name) {
  const Failure failure = Read_Lines(lines, folder, name);
  if (failure == Failure::None) return;
  Show_Failure(failure, folder, name);
  Release_On_Fatal_Error();
  End_Process(1);
}

void Read_Program_Text_File(platform::VbArray<QString>& lines, std::int16_t, const QString& folder,
                            const QString& name) {
  const Failure failure = Read_Lines(lines, folder, name);
  if (failure == Failure::None) return;
  Show_Failure(failure, folder, name);
  Release_On_Fatal_Error();
  Exit_Program();
}

void End_On_Damaged_Data_Text_File(const QString& folder, const QString& name) {
  Show_Failure(Failure::Damaged, folder, name);
  Release_On_Fatal_Error();
  End_Process(1);
}

void End_On_Damaged_Program_Text_File(const QString& folder, const QString& name) {
  Show_Failure(Failure::Damaged, folder, name);
  Release_On_Fatal_Error();
  Exit_Program();
}

QString Read_Whole_File(const QString& path) {
  QString p = path;
  if (!Path_Exists(p, 1)) return QString();
  QFile f(platform::Resolve_Path_Case(p));
  if (!f.open(QIODevice::ReadOnly)) return QString();
  return platform::Ansi_To_Text(f.readAll());
}

bool Read_Exercise_Extra_Text(std::int16_t number, QString& text, const QString& extension) {
  // The sign is taken off before padding and put back in front: -7 gives "-007", 12 gives "012",
  // and 1234 stays as it is.
  const QString digits = QString::number(std::abs(static_cast<int>(number))).rightJustified(3, u'0');
  QString path = Exercise_Folder + Product_Code + (number < 0 ? QStringLiteral("-") : QString()) + digits + extension;
  bool found = false;
  if (Path_Exists(path, 1)) {
    // A file that exists but cannot be opened still counts as found, with empty text.
    text = Read_Whole_File(path);
    found = true;
  }
  Decipher_Text(text);
  return found;
}

void Load_Excluded_Words() {
  Excluded_Words_Path = Data_Folder + QStringLiteral("excl") + Product_Code + QStringLiteral(".khk");
  QString path = Excluded_Words_Path;
  if (!Path_Exists(path, 1)) {
    // Emptied so that a repeated load does not keep the words of an earlier one; the path stays
    // set even then.
    Excluded_Words.clear();
    return;
  }
  Excluded_Words = platform::Scramble_Text(Read_Whole_File(path), 0).toLower();
  // Gives the first entry the same CR LF in front as the later ones have.
  if (!Excluded_Words.startsWith(u'\r')) Excluded_Words.prepend(kCrLf);
}

void Load_Program_Text_File(const QString& path, const std::function<void(const platform::VbArray<QString>&)>& parse) {
  // The folder and the name apart, so that the messages can name the file.
  const int slash = static_cast<int>(path.lastIndexOf(u'/'));
  // "data/menu.txt" gives "data/" and "menu.txt". Without a slash the index is -1, so the folder
  // is empty and the name is the whole path.
  const QString folder = path.left(slash + 1), name = path.mid(slash + 1);
  platform::VbArray<QString> lines;
  // Returns only after a successful read, so parse never sees the lines of a failed one.
  Read_Program_Text_File(lines, 1, folder, name);
  try {
    parse(lines);
  } catch (const std::exception&) {
    End_On_Damaged_Program_Text_File(folder, name);
  }
}
