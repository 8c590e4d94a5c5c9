/*
 * Guards a file shared between processes and machines with a small lock file beside it, whose
 * existence is the lock. Acquire() creates that file exclusively, and when it already exists,
 * looks at it again and again until it goes away, is judged left over and removed, or the waiting
 * time runs out. The content names the holder and carries a random token; together with the inode
 * it lets Still_Held() and Release() recognise their own lock.
 */
#include "platform/shared_file_lock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::mutex g_times_mutex;
Shared_Lock_Times g_times;

Shared_Lock_Times Times() {
  // The times are copied under the mutex, so a waiting Acquire() keeps one matching pair even if
  // they are changed meanwhile.
  const std::lock_guard lock(g_times_mutex);
  return g_times;
}

QByteArray First_Line_Of(const char* path) {
  QFile f(QString::fromLatin1(path));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readLine(256).trimmed();
}

// What tells this machine's processes apart from those of another one that
// shares the folder: a cloned machine may carry the same host name, but not
// the same boot, and a container has processes of its own.
struct Machine {
  QByteArray host;
  QByteArray boot;
  QByteArray processes;
};

const Machine& This_Machine() {
  static const Machine m = [] {
    Machine out;
    out.host = QSysInfo::machineHostName().toUtf8();
    out.boot = First_Line_Of("/proc/sys/kernel/random/boot_id");
    char link[128] = {};
    // readlink adds no terminating zero, so the length it returns decides how much is taken. A
    // failure leaves the field empty, and then no holder is judged ended.
    const ssize_t n = ::readlink("/proc/self/ns/pid", link, sizeof link - 1);
    if (n > 0) out.processes = QByteArray(link, static_cast<int>(n));
    return out;
  }();
  return m;
}

QByteArray Value_Of(const QByteArray& content, const QByteArray& key) {
  // The '=' belongs to the match, so a key fits only a whole name: "pid" finds 412 in "pid=412".
  // The first matching line wins.
  for (const QByteArray& line : content.split('\n'))
    if (line.startsWith(key + '=')) return line.mid(key.size() + 1);
  return {};
}

// A holder of this machine whose process has ended. Without the machine's
// boot and process space known nothing is taken as ended.
bool Holder_Has_Ended(const QByteArray& content) {
  const Machine& m = This_Machine();
  if (m.boot.isEmpty() || m.processes.isEmpty()) return false;
  if (Value_Of(content, "kone") != m.host || Value_Of(content, "kaynnistys") != m.boot ||
      Value_Of(content, "prosessit") != m.processes)
    return false;
  bool ok = false;
  const long pid = Value_Of(content, "pid").toLong(&ok);
  // Our own process is plainly alive, and another lock object in it may be the holder. Zero and
  // negative numbers would make kill address process groups.
  if (!ok || pid <= 0 || pid == ::getpid()) return false;
  // Signal 0 delivers nothing and only tests for the process. Other errors, such as EPERM, mean it
  // exists, so ESRCH alone counts as ended.
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

struct Seen_Lock {
  bool there = false;
  QByteArray content;
  ino_t inode = 0;
  bool operator==(const Seen_Lock&) const = default;
};

// The lock file as it is now; a lock is small, so what is past 4 KiB is no lock of ours.
Seen_Lock Look_At(const QByteArray& path) {
  Seen_Lock seen;
  // O_NOFOLLOW makes a symbolic link fail to open, so it is reported as not there.
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return seen;
  struct stat st {};
  if (::fstat(fd, &st) == 0) {
    seen.there = true;
    seen.inode = st.st_ino;
    char buffer[4096];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0 || seen.content.size() >= 4096) break;
      seen.content.append(buffer, static_cast<int>(n));
    }
  }
  ::close(fd);
  return seen;
}

// Removes a left-over lock, only while it is still the one judged left over.
bool Take_Away(const QByteArray& path, const Seen_Lock& judged) {
  // Presence, inode and content must all equal what was judged; a lock made since then carries a
  // new token and is left alone.
  if (!(Look_At(path) == judged)) return false;
  // A file that is already gone counts as success, because the name is free either way.
  return ::unlink(path.constData()) == 0 || errno == ENOENT;
}

bool Write_All(int fd, const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    // write may take only part of the bytes, so the loop goes on from what is done.
    const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += n;
  }
  return true;
}

QString Holder_Text(const QByteArray& content) {
  const QByteArray host = Value_Of(content, "kone");
  // Reached when the lock vanished before it was read or has no host line.
  if (host.isEmpty()) return QStringLiteral("unknown");
  return QString::fromUtf8(host) + QStringLiteral(", process ") + QString::fromUtf8(Value_Of(content, "pid")) +
         QStringLiteral(", since ") + QString::fromUtf8(Value_Of(content, "aika"));
}

}  // namespace

Shared_Lock_Times Set_Shared_Lock_Times(Shared_Lock_Times times) {
  const std::lock_guard lock(g_times_mutex);
  // The previous times are handed back so that a caller can restore them.
  return std::exchange(g_times, times);
}

QString Shared_Lock_Name(const QString& fileName) { return u'.' + fileName + QStringLiteral(".lukko"); }

QString Shared_Lock_Pattern() { return QStringLiteral(".*.lukko"); }

Shared_File_Lock::Shared_File_Lock(const QString& path) {
  const QFileInfo target(path);
  // The lock lies in the target's own folder, where everyone sharing the file meets it: notes.txt
  // gets .notes.txt.lukko.
  lock_path_ = target.absoluteDir().filePath(Shared_Lock_Name(target.fileName()));
}

Shared_File_Lock::~Shared_File_Lock() { Release(); }

Shared_File_Lock::Outcome Shared_File_Lock::Acquire() {
  if (held_) return Outcome::Held;
  error_.clear();
  const Shared_Lock_Times times = Times();
  const QByteArray path = QFile::encodeName(lock_path_);
  const Machine& m = This_Machine();
  // These 16 random bytes, written as 32 hex digits, tell apart two locks taken by one process
  // within the same millisecond.
  const quint64 token[2] = {QRandomGenerator::system()->generate64(), QRandomGenerator::system()->generate64()};
  content_ = "kone=" + m.host + "\nkaynnistys=" + m.boot + "\nprosessit=" + m.processes +
             "\npid=" + QByteArray::number(::getpid()) + "\naika=" +
             QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toUtf8() + "\ntunniste=" +
             QByteArray(reinterpret_cast<const char*>(token), sizeof token).toHex() + '\n';

  using Steady = std::chrono::steady_clock;
  const Steady::time_point start = Steady::now();
  Seen_Lock watched;
  Steady::time_point watched_since = start;
  for (;;) {
    // O_EXCL makes testing and creating one step, so of several contenders one succeeds and the
    // others get EEXIST.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      struct stat st {};
      const bool written = Write_All(fd, content_) && ::fstat(fd, &st) == 0;
      // Saved at once, since close and unlink may overwrite errno.
      const int error = errno;
      if (::close(fd) != 0 || !written) {
        ::unlink(path.constData());
        error_ = QStringLiteral("the lock file could not be written: ") +
                 QString::fromLocal8Bit(std::strerror(written ? errno : error));
        return Outcome::Failed;
      }
      inode_ = st.st_ino;
      held_ = true;
      return Outcome::Held;
    }
    if (errno == EINTR) continue;
    if (errno != EEXIST) {
      error_ = QStringLiteral("the lock file could not be made: ") + QString::fromLocal8Bit(std::strerror(errno));
      return Outcome::Failed;
    }

    // Another holder has it. Its process may have ended, or it may stand
    // unchanged for so long that it is left over; else it is waited for.
    const Steady::time_point now = Steady::now();
    const Seen_Lock seen = Look_At(path);
    bool taken_away = false;
    // A holder known to have ended is cleared without waiting for the stale time.
    if (seen.there && Holder_Has_Ended(seen.content)) {
      taken_away = Take_Away(path, seen);
    } else if (!(seen == watched)) {
      // Any change restarts the wait. Age is measured by this process's steady clock and not by
      // the time in the file, so clocks that differ between machines do not matter. With a stale
      // time of 10 s, a lock first seen at 2 s is removed at 12 s at the earliest.
      watched = seen;
      watched_since = now;
    } else if (seen.there && now - watched_since >= times.stale) {
      taken_away = Take_Away(path, seen);
      watched = Seen_Lock{};
    }
    // Tested after an attempt to create, so even a zero waiting time gets one try.
    if (now - start >= times.give_up) {
      error_ = QStringLiteral("the file is being saved elsewhere (") + Holder_Text(seen.content) + u')';
      return Outcome::Busy;
    }
    // After a removal the next try follows at once. Otherwise the pause is 1000 to 9999
    // microseconds, random so that waiting processes do not keep colliding.
    if (!taken_away)
      std::this_thread::sleep_for(std::chrono::microseconds(1000 + QRandomGenerator::global()->bounded(9000)));
  }
}

bool Shared_File_Lock::Still_Held() const {
  if (!held_) return false;
  const Seen_Lock now = Look_At(QFile::encodeName(lock_path_));
  return now.there && now.inode == inode_ && now.content == content_;
}

void Shared_File_Lock::Release() {
  if (!held_) return;
  // Cleared first, so a second call, or the destructor after an explicit release, does nothing.
  held_ = false;
  // A lock taken over meanwhile is the new holder's and stays.
  const QByteArray path = QFile::encodeName(lock_path_);
  const Seen_Lock now = Look_At(path);
  if (now.there && now.inode == inode_ && now.content == content_) ::unlink(path.constData());
}

}  // namespace platform
