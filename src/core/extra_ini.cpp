#include "core/extra_ini.h"

#include "core/ini_settings.h"
#include "platform/ansi.h"
#include "platform/ini_file.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

const QString kUnknown = QStringLiteral("unknown");

// The hourglass while folders are made, when there is a screen to show it on.
class Busy_Pointer {
 public:
  Busy_Pointer() : shown_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    if (shown_) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~Busy_Pointer() {
    if (shown_) QGuiApplication::restoreOverrideCursor();
  }
  Busy_Pointer(const Busy_Pointer&) = delete;
  Busy_Pointer& operator=(const Busy_Pointer&) = delete;

 private:
  bool shown_;
};

QString With_Slash(QString folder) {
  folder = platform::To_Slashes(folder);
  if (!folder.endsWith(u'/')) folder.append(u'/');
  return folder;
}

// A sub-folder name of the store: lower case, one trailing "/", no leading "/".
QString Sub_Folder(const QString& file, const QString& key, const QString& fallback) {
  const QString value = Read_Extra_Ini_Key(file, QStringLiteral("SubDirs"), key);
  if (value == kUnknown) return fallback;
  QString name = With_Slash(value.toLower());
  if (name.startsWith(u'/')) name.remove(0, 1);
  return name;
}

// A folder that does not pass the write test is made, then tested again. Folders
// are matched in any letter case, so the names as written may differ from the disk.
bool Usable_Folder(QString& folder) {
  folder = platform::Resolve_Path_Case(folder);
  if (Write_Read_Me_File(folder)) return true;
  Create_Folder_Path(folder);
  folder = platform::Resolve_Path_Case(folder);
  // This system has no hidden attribute for folders; the store keeps its name as configured.
  return Write_Read_Me_File(folder);
}

}  // namespace

QString Read_Extra_Ini_Key(const QString& file, const QString& section, const QString& key) {
  const QString value = platform::Get_Private_Profile_String(section, key, QString(), file);
  return value.isEmpty() ? kUnknown : value;
}

void Read_Extra_Ini() {
  Silent_Load = 0;
  Data_Store_Folder = kUnknown;
  const QString file = platform::Resolve_Path_Case(Add_Trailing_Backslash(Program_Folder) + QStringLiteral("Extra.ini"));
  if (!QFileInfo(file).isFile()) return;

  const QString silent = Read_Extra_Ini_Key(file, QStringLiteral("Options"), QStringLiteral("SilentLoad")).toLower();
  const QStringList on = {QStringLiteral("kyllä"), QStringLiteral("päällä"), QStringLiteral("yes"), QStringLiteral("on"),
                          QStringLiteral("1")};
  Silent_Load = on.contains(silent) ? -1 : 0;

  QString store = Read_Extra_Ini_Key(file, QStringLiteral("Options"), QStringLiteral("DataStore")).toLower();
  if (store == kUnknown) return;
  store = With_Slash(store);
  const bool usable = !platform::Is_Drive_Letter_Path(store) && Usable_Folder(store);
  Data_Store_Folder = store;
  if (!usable) return;

  // The other [SubDirs] keys name folders of the family's other programs; only this one is ours.
  QString learners = Data_Store_Folder + Sub_Folder(file, QStringLiteral("SubDirRimpel"), QStringLiteral("Rimpel/"));
  if (Usable_Folder(learners)) Learner_Folder = learners;
}

bool Write_Read_Me_File(const QString& folder) {
  if (folder.isEmpty() || platform::Is_Drive_Letter_Path(folder)) return false;
  const QString path = platform::Resolve_Path_Case(With_Slash(folder) + QStringLiteral("LueMinut.txt"));
  const QString crlf = QStringLiteral("\r\n");
  const QString text = QStringLiteral("Tämä kansio sisältää Kivo-ohjelmien oppilasrekisterin.") + crlf + crlf +
                       QStringLiteral("Älä poista tätä kansiota tai tämän kansion alikansioita.") + crlf +
                       QStringLiteral("Kansiot sisältävät tietoja Kivo-ohjelmien käytöstä.") + crlf +
                       QStringLiteral("Kansioiden tai tiedostojen poistaminen tai muuttaminen") + crlf +
                       QStringLiteral("hävittää tiedot ohjelmien käytöstä ja voi estää") + crlf +
                       QStringLiteral("tietojen tallentamisen jatkossa!") + crlf + crlf;
  const QByteArray bytes = platform::Text_To_Ansi(text);
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const bool written = f.write(bytes) == bytes.size();
  f.close();
  return written && f.error() == QFileDevice::NoError;
}

bool Create_Folder_Path(const QString& path) {
  const Busy_Pointer busy;
  return Resolve_Folder_Path(path);
}
