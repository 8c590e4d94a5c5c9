/*
 * Turns a short module name into a loaded shared library and the table its entry point returns.
 * Table() runs Load() once and keeps the result; Load() gets its path from Module_File(), which
 * tries the folders of Module_Folders() in order. Failures pass through Tell() to the log
 * function, so that has to be set before the first Table() call or the line is lost.
 */
#include "platform/runtime_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QRegularExpression>

#ifndef LUMORA_MODULE_DIR
#define LUMORA_MODULE_DIR ""
#endif

namespace platform {

namespace {

std::function<void(const QString&)>& Log() {
  static std::function<void(const QString&)> log;
  return log;
}

void Tell(const QString& line) {
  if (Log()) Log()(line);
}

}  // namespace

QStringList Module_Folders() {
  QStringList out;
  // Without an application object (a command-line tool) only the build's folder is known.
  if (QCoreApplication::instance()) out << QCoreApplication::applicationDirPath();
  const QString built = QStringLiteral(LUMORA_MODULE_DIR);
  if (!built.isEmpty()) out << built;
  // Both folders are brought to one spelling first, since removeDuplicates compares plain strings.
  for (QString& f : out) f = QDir::cleanPath(QDir(f).absolutePath());
  out.removeDuplicates();
  return out;
}

QString Module_File(const QString& baseName) {
  static const QRegularExpression plain(QStringLiteral("^[a-z0-9_]+$"));
  // Slashes, dots and capitals do not match, so a name like "../x" yields an empty path before a
  // folder is tried.
  if (!plain.match(baseName).hasMatch()) return {};
  for (const QString& folder : Module_Folders()) {
    const QFileInfo file(folder + u'/' + baseName + QStringLiteral(".so"));
    if (file.isFile()) return file.absoluteFilePath();
  }
  return {};
}

void Set_Module_Log(std::function<void(const QString&)> log) { Log() = std::move(log); }
bool Module_Log_Set() { return static_cast<bool>(Log()); }

RuntimeModule::RuntimeModule(QString baseName, int version) : baseName_(std::move(baseName)), version_(version) {}

const void* RuntimeModule::Table() {
  // Callers on other threads wait here until the load has finished. A nullptr result is kept too,
  // so a failed load is not tried again.
  std::call_once(once_, [this] { table_ = Load(); });
  return table_;
}

const void* RuntimeModule::Load() {
  const QString path = Module_File(baseName_);
  if (path.isEmpty()) {
    Tell(QStringLiteral("Ohjelman osaa %1 ei löytynyt kansioista %2").arg(baseName_, Module_Folders().join(u", ")));
    return nullptr;
  }
  library_ = new QLibrary(path);
  if (!library_->load()) {
    Tell(QStringLiteral("Ohjelman osaa %1 ei voitu ladata: %2").arg(path, library_->errorString()));
    return nullptr;
  }
  const auto entry = reinterpret_cast<Module_Entry>(library_->resolve(Module_Entry_Point));
  const void* table = entry ? entry() : nullptr;
  // The version is read through an int pointer before the table is used as its real type, and must
  // be equal: 4 does not satisfy 3. A missing entry point ends in this same message.
  if (!table || *static_cast<const int*>(table) != version_) {
    Tell(QStringLiteral("Ohjelman osa %1 on väärää versiota").arg(path));
    return nullptr;
  }
  return table;
}

}  // namespace platform
