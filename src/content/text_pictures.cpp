#include "content/text_pictures.h"

#include "platform/dialogs.h"
#include "platform/text_control.h"

#include <QFileInfo>

namespace {
PicturePackageSource* source_ = nullptr;
}

PicturePackageSource* Current_Picture_Package_Source() { return source_; }
void Set_Picture_Package_Source(PicturePackageSource* source) { source_ = source; }

std::int16_t Load_Package_Picture_To_Text(std::int32_t& selector, std::int16_t& index, QString& name,
                                          QString& package, platform::TextControl& control) {
  PicturePackageSource* src = source_;
  if (!src) return 0;
  const QString path = package.isEmpty() ? src->Package_Path(selector) : package;
  if (path.isEmpty() || !QFileInfo(path).isFile()) return 0;
  int entryCount = 0;
  const std::optional<QStringList> names = src->Name_List(path, entryCount);
  if (!names) return 0;

  if (!name.isEmpty() && (name.startsWith(QLatin1String("WP")) || name.startsWith(QLatin1String("JV")))) {
    bool ok = false;
    const int n = name.mid(2).toInt(&ok);
    name = ok ? QStringLiteral("%1").arg(n, 4, 10, QChar('0')) : name.mid(2);
  }
  if (!name.isEmpty()) {
    const QString wanted = name.toLower();
    for (qsizetype i = 0; i + 1 < names->size(); ++i) {  // the last element follows the last line end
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
  const QByteArray bytes = src->Entry_Bytes(path, index);
  if (bytes.isEmpty()) return 0;
  // The control reads the picture's bytes itself; one it cannot show is a
  // failed picture (its error event has told the screen).
  return control.SetObjectPicture(bytes) ? -1 : 0;
}
