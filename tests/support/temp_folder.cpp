/*
 * Makes a unique temporary folder and points LUMORA_LOCK_DIR at a subfolder of it for the object's
 * lifetime. The variable belongs to the whole process, so overlapping objects must end in reverse
 * order of their making for the right value to return.
 */
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace test_support {

TempFolder::TempFolder() : oldLockDir_(qgetenv("LUMORA_LOCK_DIR")) {
  if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
  QDir(dir_.path()).mkpath(QStringLiteral(".lock"));
  qputenv("LUMORA_LOCK_DIR", QDir(dir_.path()).filePath(QStringLiteral(".lock")).toUtf8());
}

TempFolder::~TempFolder() {
  // An unset variable and an empty one both read as empty, so either ends up unset.
  if (oldLockDir_.isEmpty()) qunsetenv("LUMORA_LOCK_DIR");
  else qputenv("LUMORA_LOCK_DIR", oldLockDir_);
}

QString TempFolder::Path() const { return dir_.path() + QLatin1Char('/'); }
QString TempFolder::File(const QString& name) const { return Path() + name; }

void TempFolder::Write(const QString& name, const QByteArray& bytes) const {
  const QString path = File(name);
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
    throw std::runtime_error("cannot write fixture " + path.toStdString());
}

QByteArray TempFolder::Read(const QString& name) const {
  QFile f(File(name));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

}  // namespace test_support
