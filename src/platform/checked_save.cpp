#include "platform/checked_save.h"

#include "platform/paths.h"
#include "platform/shared_file_lock.h"
#include "platform/thread_handover.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QThreadPool>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

Save_Writer g_default_writer;

const QString Temporary_Mark = QStringLiteral(".tallennus-");

QString Temporary_Prefix(const QFileInfo& target) { return u'.' + target.fileName() + Temporary_Mark; }

// A temporary this old is no save under way, here or on another machine
// sharing the folder, but one killed half way.
constexpr qint64 Left_Over_Age_Seconds = 600;

// The temporaries of saves and the locks of shared files.
QStringList Left_Over_Patterns() { return {QStringLiteral(".*") + Temporary_Mark + u'*', Shared_Lock_Pattern()}; }

QDateTime Left_Over_Before() { return QDateTime::currentDateTime().addSecs(-Left_Over_Age_Seconds); }

QThreadPool& Clean_Up_Pool() {
  static QThreadPool* pool = [] {
    auto* p = new QThreadPool;  // lives as long as the process: a clean-up cut off at the end is harmless
    p->setMaxThreadCount(1);
    return p;
  }();
  return *pool;
}

// A save killed half way leaves its own file behind. Listing a folder of
// thousands of learners costs more than the save itself, so each folder is
// cleaned once in the program's run, beside its first save, not in it.
void Clean_Folder_Once(const QString& folder) {
  static std::mutex mutex;
  static QSet<QString> cleaned;
  {
    const std::lock_guard lock(mutex);
    if (cleaned.contains(folder)) return;
    cleaned.insert(folder);
  }
  // The folder's listing for letter cases, when it is kept and the folder has
  // not changed since, has every name; the save has not yet changed it.
  QStringList names;
  if (Kept_Folder_Names(folder, names))
    Start_Handed_Over(Clean_Up_Pool(), [folder, names] { Remove_Left_Over_Temporaries(folder, names); });
  else
    Start_Handed_Over(Clean_Up_Pool(), [folder] { Remove_Left_Over_Temporaries(folder); });
}

}  // namespace

void Remove_Left_Over_Temporaries(const QString& folder) {
  const QDateTime before = Left_Over_Before();
  for (const QFileInfo& f : QDir(folder).entryInfoList(Left_Over_Patterns(), QDir::Files | QDir::Hidden | QDir::System))
    if (f.lastModified() < before) QFile::remove(f.absoluteFilePath());
}

void Remove_Left_Over_Temporaries(const QString& folder, const QStringList& names) {
  const QDir dir(folder);
  const QDateTime before = Left_Over_Before();
  // Matched as the folder's own filter matches (letter case aside).
  QList<QRegularExpression> left_over;
  for (const QString& pattern : Left_Over_Patterns())
    left_over << QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                    QRegularExpression::CaseInsensitiveOption);
  for (const QString& name : names) {
    if (std::none_of(left_over.begin(), left_over.end(), [&](const QRegularExpression& e) { return e.match(name).hasMatch(); }))
      continue;
    const QFileInfo f(dir.filePath(name));
    if (f.isFile() && f.lastModified() < before) QFile::remove(f.absoluteFilePath());
  }
}

namespace {

void Sync_Folder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

Save_Result Failed(int number, const QString& why) { return {false, number, why}; }

// The standard write. A device that takes only part of the bytes (a disk that
// fills on the way) reports no error for that part; the write of the rest
// gives the real cause.
qint64 Write_Whole(QIODevice& file, const QByteArray& bytes) {
  qint64 done = 0;
  while (done < bytes.size()) {
    const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
    if (n <= 0) return n < 0 ? -1 : done;
    done += n;
  }
  return done;
}

}  // namespace

void Wait_For_Left_Over_Clean_Ups() { Clean_Up_Pool().waitForDone(); }

Save_Writer Set_Default_Save_Writer(Save_Writer writer) {
  Save_Writer old = std::move(g_default_writer);
  g_default_writer = std::move(writer);
  return old;
}

Save_Result Save_File_Checked(const QString& path, const QByteArray& bytes, const Save_Writer& writer,
                              const Save_Permission& may_replace) {
  const QFileInfo target(path);
  if (target.isDir()) return Failed(75, QStringLiteral("Path/File access error: a folder has the name"));
  Clean_Folder_Once(target.absolutePath());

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
  const qint64 written = write ? write(temp, bytes) : Write_Whole(temp, bytes);
  if (written != bytes.size()) return give_up(temp.errorString());
  if (!temp.flush()) return give_up(temp.errorString());
  if (::fsync(temp.handle()) != 0) return give_up(QString::fromLocal8Bit(std::strerror(errno)));
  // What the disk holds is what counts, not what the device accepted.
  if (!temp.seek(0)) return give_up(temp.errorString());
  const QByteArray back = temp.readAll();
  if (back != bytes) return give_up(QStringLiteral("the file read back differs from what was written"));
  temp.close();
  if (temp.error() != QFileDevice::NoError) return give_up(temp.errorString());
  if (may_replace && !may_replace()) {
    temp.remove();
    return Failed(70, QStringLiteral("Permission denied: the file's lock was taken over by another save"));
  }

  if (std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
    const QString why = QString::fromLocal8Bit(std::strerror(errno));
    temp.remove();
    return Failed(57, QStringLiteral("Device I/O error: ") + why);
  }
  Sync_Folder(target.absolutePath());
  return {true, 0, {}};
}

}  // namespace platform
