#include "platform/checked_save.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

Save_Writer g_default_writer;

QString Temporary_Prefix(const QFileInfo& target) { return u'.' + target.fileName() + QStringLiteral(".tallennus-"); }

// A save killed half way leaves its own file behind; the next save of the same
// file removes it.
void Remove_Left_Over_Temporaries(const QFileInfo& target) {
  const QDir folder = target.absoluteDir();
  const QStringList stale =
      folder.entryList({Temporary_Prefix(target) + u'*'}, QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& name : stale) QFile::remove(folder.filePath(name));
}

void Sync_Folder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

Save_Result Failed(int number, const QString& why) { return {false, number, why}; }

}  // namespace

Save_Writer Set_Default_Save_Writer(Save_Writer writer) {
  Save_Writer old = std::move(g_default_writer);
  g_default_writer = std::move(writer);
  return old;
}

Save_Result Save_File_Checked(const QString& path, const QByteArray& bytes, const Save_Writer& writer) {
  const QFileInfo target(path);
  if (target.isDir()) return Failed(75, QStringLiteral("Path/File access error: a folder has the name"));
  Remove_Left_Over_Temporaries(target);

  QFile temp;
  for (int tries = 0; tries < 16; ++tries) {
    temp.setFileName(target.absoluteDir().filePath(Temporary_Prefix(target) +
                                                   QString::number(QRandomGenerator::system()->generate(), 16)));
    if (temp.open(QIODevice::ReadWrite | QIODevice::NewOnly | QIODevice::Unbuffered)) break;
  }
  if (!temp.isOpen()) return Failed(75, QStringLiteral("Path/File access error: ") + temp.errorString());

  const auto give_up = [&](const QString& why) {
    temp.close();
    temp.remove();
    return Failed(57, QStringLiteral("Device I/O error: ") + why);
  };
  const Save_Writer& write = writer ? writer : g_default_writer;
  const qint64 written = write ? write(temp, bytes) : temp.write(bytes);
  if (written != bytes.size()) return give_up(temp.errorString());
  if (!temp.flush()) return give_up(temp.errorString());
  if (::fsync(temp.handle()) != 0) return give_up(QString::fromLocal8Bit(std::strerror(errno)));
  // What the disk holds is what counts, not what the device accepted.
  if (!temp.seek(0)) return give_up(temp.errorString());
  const QByteArray back = temp.readAll();
  if (back != bytes) return give_up(QStringLiteral("the file read back differs from what was written"));
  temp.close();
  if (temp.error() != QFileDevice::NoError) return give_up(temp.errorString());

  if (std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
    const QString why = QString::fromLocal8Bit(std::strerror(errno));
    temp.remove();
    return Failed(57, QStringLiteral("Device I/O error: ") + why);
  }
  Sync_Folder(target.absolutePath());
  return {true, 0, {}};
}

}  // namespace platform
