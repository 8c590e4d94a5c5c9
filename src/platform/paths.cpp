#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

QString To_Slashes(const QString& path) {
  QString p = path;
  p.replace(u'\\', u'/');
  return p;
}

QString With_Trailing_Slash(const QString& path) {
  if (path.isEmpty()) return path;
  QString p = To_Slashes(path);
  if (!p.endsWith(u'/')) p.append(u'/');
  return p;
}

bool Is_Drive_Letter_Path(const QString& path) {
  return path.size() >= 2 && path[1] == u':' && path[0].isLetter();
}

QString Resolve_Path_Case(const QString& path) {
  const QString p = To_Slashes(path);
  if (p.isEmpty() || Is_Drive_Letter_Path(p)) return p;
  if (QFileInfo::exists(p)) return p;

  const bool absolute = p.startsWith(u'/');
  const bool trailing = p.endsWith(u'/');
  const QStringList parts = p.split(u'/', Qt::SkipEmptyParts);
  QString current = absolute ? QStringLiteral("/") : QString();
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const QString& part = parts[i];
    const QString base = current.isEmpty() ? QStringLiteral(".") : current;
    QString next = current + part;
    if (part != u"." && part != u".." && !QFileInfo::exists(next)) {
      const QStringList names = QDir(base).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
      QString found;
      for (const QString& n : names)
        if (n.compare(part, Qt::CaseInsensitive) == 0) { found = n; break; }
      if (found.isEmpty()) return p;
      next = current + found;
    }
    current = next;
    if (i + 1 < parts.size() || trailing) current.append(u'/');
  }
  return current;
}

bool Is_Plain_File_Name(const QString& name) {
  if (name.isEmpty() || name == u"." || name == u"..") return false;
  for (QChar c : name)
    if (c == u'/' || c == u'\\' || c.unicode() < 32 || c == u':') return false;
  return true;
}

bool Is_Contained_Relative_Path(const QString& path) {
  const QString p = To_Slashes(path);
  if (p.isEmpty() || p.startsWith(u'/') || Is_Drive_Letter_Path(p)) return false;
  for (const QString& part : p.split(u'/', Qt::SkipEmptyParts)) {
    if (part == u"..") return false;
    for (QChar c : part)
      if (c.unicode() < 32) return false;
  }
  return true;
}

}  // namespace platform
