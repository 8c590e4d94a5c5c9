#include "content/text_pictures.h"

#include "content/package_file.h"
#include "content/package_pictures.h"
#include "core/package_file_names.h"
#include "core/program_settings.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/vb.h"
#include "platform/text_control.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

Text_Picture_Seams g_seams;

// Selector 1: the exercise pictures; 2: the word pictures.
QString Selector_Package(std::int32_t selector) {
  if (selector == 1) return Package_File_Path(QStringLiteral("VJ") + Product_Code + QStringLiteral(".KIZ"));
  if (selector == 2) return Package_File_Path(QStringLiteral("PW.KIZ"));
  return {};
}

// Retries of a control member and of a whole picture, as bounded as the loops they stand for.
constexpr int Member_Tries = 21;
constexpr int Quiet_Attempts = 5;

enum class Attempt { Shown, Not_Shown, Failed };

// The display size of the picture from the size tables: by the matched name
// when there is one, else by number. A zero size leaves the picture's own.
QSize Table_Size(const QString& matchedName, std::int16_t index) {
  if (!Numbered_Picture_Sizes.Allocated()) Load_Picture_Tables();
  if (!matchedName.isEmpty()) {
    const QString wanted = matchedName.toLower() + QStringLiteral(".jpg");
    if (Named_Picture_Sizes.Allocated())
      for (int i = Named_Picture_Sizes.LBound(); i <= Named_Picture_Sizes.UBound(); ++i)
        if (Named_Picture_Sizes[i].Name.toLower() == wanted)
          return {Named_Picture_Sizes[i].Width, Named_Picture_Sizes[i].Height};
    throw platform::VbError(platform::VbError::Subscript, "Subscript out of range: no size for the picture");
  }
  if (!Numbered_Picture_Sizes.Allocated() || index < Numbered_Picture_Sizes.LBound() ||
      index > Numbered_Picture_Sizes.UBound())
    throw platform::VbError(platform::VbError::Subscript, "Subscript out of range: no size for the picture");
  return {Numbered_Picture_Sizes[index].Width, Numbered_Picture_Sizes[index].Height};
}

// Writes the bytes to a new "temp(n).jpg" in the program's private folder; the
// file is made only when no file of that name exists, so nothing else's file
// is ever written or taken.
QString Write_Temporary_Picture(const QByteArray& bytes) {
  const QString folder = Temp_Picture_Folder();
  if (folder.isEmpty()) throw platform::VbError(platform::VbError::PathNotFound, "Path not found");
  for (int n = 0; n < 10000; ++n) {
    const QString path = folder + QStringLiteral("temp(") + QString::number(n) + QStringLiteral(").jpg");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      if (QFileInfo::exists(path)) continue;
      throw platform::VbError(platform::VbError::FileIo, "Device I/O error: " + file.errorString().toStdString());
    }
    const bool whole = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!whole || file.error() != QFileDevice::NoError) {
      QFile::remove(path);
      throw platform::VbError(platform::VbError::FileIo, "Device I/O error");
    }
    return path;
  }
  throw platform::VbError(platform::VbError::FileIo, "Device I/O error: no free temporary name");
}

// The picture through a temporary file that the control loads by name, sized
// from the tables. Throws VbError on a failed step; the file is then removed.
void Insert_Through_File(const QByteArray& bytes, const QString& matchedName, std::int16_t index,
                         platform::TextControl& control) {
  const QSize wanted = Table_Size(matchedName, index);
  const QString path = Write_Temporary_Picture(bytes);
  try {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QSize own = reader.size();
    if (!own.isValid() || own.isEmpty())
      throw platform::VbError(platform::VbError::InvalidCall, "Invalid picture");
    const QString old = control.ObjectPictureFile();
    bool loaded = false;
    for (int pass = 0; pass < Member_Tries && !loaded; ++pass)
      loaded = control.SetObjectPictureFile(path) && control.ObjectPictureFile() != old;
    if (!loaded) throw platform::VbError(platform::VbError::InvalidCall, "Invalid picture");
    if (wanted.width() > 0 && wanted.height() > 0) {
      control.SetObjectScaleX(wanted.width() * 100.0 / own.width());
      control.SetObjectScaleY(wanted.height() * 100.0 / own.height());
    }
  } catch (...) {
    QFile::remove(path);
    throw;
  }
  Temp_Picture_Files.append(path);  // removed after the exercise with the others
}

Attempt Try_Picture(std::int32_t selector, std::int16_t& index, QString& name, const QString& package,
                    platform::TextControl& control, QString& why) {
  const QString given = package.isEmpty() ? Selector_Package(selector) : package;
  if (given.isEmpty()) return Attempt::Not_Shown;
  const QString path = platform::Resolve_Path_Case(given);
  if (!QFileInfo(path).isFile()) return Attempt::Not_Shown;
  try {
    const int entryCount = Package_Slot_Count(path);
    const QStringList names = Read_Package_Index(path).split(QChar(u'\n'));

    if (!name.isEmpty() && (name.startsWith(QLatin1String("WP")) || name.startsWith(QLatin1String("JV")))) {
      bool ok = false;
      const int n = name.mid(2).toInt(&ok);
      name = ok ? QStringLiteral("%1").arg(n, 4, 10, QChar('0')) : name.mid(2);
    }
    QString matchedName;
    if (!name.isEmpty()) {
      const QString wanted = name.toLower();
      // Every line, the last one too: the list ends without a line feed (an
      // empty element after a final one matches nothing).
      for (qsizetype i = 0; i < names.size(); ++i) {
        if (names.at(i).isEmpty()) continue;
        const QStringList fields = names.at(i).split(QChar(';'));
        const QString component = fields.first().split(QChar('\\')).last();
        if (component.left(component.size() - 4).toLower() != wanted) continue;
        index = fields.size() == 2 ? static_cast<std::int16_t>(fields[1].trimmed().toInt()) : 0;
        matchedName = component.left(component.size() - 4);
        break;
      }
    }
    if (index == 0) {
      if (Picture_Messages_Off != -1) {
        const QFileInfo info(path);
        const QString text = QStringLiteral("Kuvanlatausvirhe paketista: \r\n") + info.fileName() +
                             QStringLiteral("\r\n(") + info.absolutePath() + QStringLiteral("/)\r\n") +
                             QStringLiteral("Näytetäänkö muita kuvanlatausvirheitä?");
        if (platform::Message_Box(text, platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation,
                                  QStringLiteral("Virhe!")) == platform::MsgResult::No)
          Picture_Messages_Off = -1;
      }
      return Attempt::Not_Shown;
    }
    if (index < 0 || index > entryCount) return Attempt::Not_Shown;
    const QByteArray bytes = Read_Package_Entry(path, index);
    if (bytes.isEmpty()) throw platform::VbError(platform::VbError::BadRecord, "Bad record length");

    // The control takes the picture's bytes; once it has reported that it
    // cannot (its error event sets Picture_Filter_Error), pictures go through a file.
    const bool direct = control.SetObjectPicture(bytes);
    if (Picture_Filter_Error != -1) return direct ? Attempt::Shown : Attempt::Not_Shown;
    Text_View_Busy = -1;
    Insert_Through_File(bytes, matchedName, index, control);
    Text_View_Busy = 0;
    return Attempt::Shown;
  } catch (const std::exception& e) {
    why = QString::fromStdString(e.what());
    return Attempt::Failed;
  }
}

}  // namespace

Text_Picture_Seams Set_Text_Picture_Seams(Text_Picture_Seams seams) {
  Text_Picture_Seams old = std::move(g_seams);
  g_seams = std::move(seams);
  return old;
}

std::int16_t Load_Package_Picture_To_Text(std::int32_t& selector, std::int16_t& index, QString& name,
                                          QString& package, platform::TextControl& control) {
  int attempts = 0;
  for (;;) {
    QString why;
    const Attempt attempt = Try_Picture(selector, index, name, package, control, why);
    if (attempt == Attempt::Shown) return -1;
    if (attempt == Attempt::Not_Shown) return 0;
    // A failure inside the fallback (or after one that failed) is tried again
    // quietly a few times, then the learner is asked.
    if (Text_View_Busy != -1) return 0;
    if (++attempts <= Quiet_Attempts) continue;
    if (g_seams.hide_wait_window) g_seams.hide_wait_window();
    if (platform::Message_Box(QStringLiteral("Kuvanlatauksessa on tapahtunut virhe:\r\n") + why +
                                  QStringLiteral("\r\n\r\nYritetäänkö uudestaan?"),
                              platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation,
                              QStringLiteral("Virhe!")) != platform::MsgResult::Yes)
      return 0;
  }
}
