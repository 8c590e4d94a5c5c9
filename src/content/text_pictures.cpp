#include "content/text_pictures.h"

#include "content/package_file.h"
#include "core/package_file_names.h"
#include "core/program_settings.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/vb.h"
#include "platform/text_control.h"

#include <QFileInfo>

namespace {

// Selector 1: the exercise pictures; 2: the word pictures.
QString Selector_Package(std::int32_t selector) {
  if (selector == 1) return Package_File_Path(QStringLiteral("VJ") + Product_Code + QStringLiteral(".KIZ"));
  if (selector == 2) return Package_File_Path(QStringLiteral("PW.KIZ"));
  return {};
}

}  // namespace

std::int16_t Load_Package_Picture_To_Text(std::int32_t& selector, std::int16_t& index, QString& name,
                                          QString& package, platform::TextControl& control) {
  const QString given = package.isEmpty() ? Selector_Package(selector) : package;
  if (given.isEmpty()) return 0;
  const QString path = platform::Resolve_Path_Case(given);
  if (!QFileInfo(path).isFile()) return 0;
  int entryCount = 0;
  QStringList list;
  try {
    entryCount = Package_Slot_Count(path);
    list = Read_Package_Index(path).split(QChar(u'\n'));
  } catch (const platform::VbError&) {
    return 0;
  }
  const QStringList* names = &list;

  if (!name.isEmpty() && (name.startsWith(QLatin1String("WP")) || name.startsWith(QLatin1String("JV")))) {
    bool ok = false;
    const int n = name.mid(2).toInt(&ok);
    name = ok ? QStringLiteral("%1").arg(n, 4, 10, QChar('0')) : name.mid(2);
  }
  if (!name.isEmpty()) {
    const QString wanted = name.toLower();
    // Every line, the last one too: the list ends without a line feed (an
    // empty element after a final one matches nothing).
    for (qsizetype i = 0; i < names->size(); ++i) {
      if (names->at(i).isEmpty()) continue;
      const QStringList fields = names->at(i).split(QChar(';'));
      const QString component = fields.first().split(QChar('\\')).last();
      if (component.left(component.size() - 4).toLower() != wanted) continue;
      index = fields.size() == 2 ? static_cast<std::int16_t>(fields[1].trimmed().toInt()) : 0;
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
    return 0;
  }
  if (index < 0 || index > entryCount) return 0;
  QByteArray bytes;
  try {
    bytes = Read_Package_Entry(path, index);
  } catch (const platform::VbError&) {
    return 0;
  }
  if (bytes.isEmpty()) return 0;
  // The control reads the picture's bytes itself; one it cannot show is a
  // failed picture (its error event has told the screen).
  return control.SetObjectPicture(bytes) ? -1 : 0;
}
