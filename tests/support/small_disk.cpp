/*
 * Mounts a size-limited tmpfs under a temporary folder inside a private mount namespace, and
 * undoes both on destruction. The namespace belongs to the calling thread, so the object must be
 * made and destroyed on the same thread. A failure at any step of the constructor leaves mounted_
 * false.
 */
#include "support/small_disk.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace test_support {

SmallDisk::SmallDisk(int kilobytes) {
  QDir().mkpath(Path());
  if (::geteuid() != 0) return;
  // The thread's own mount namespace, with nothing propagating out of it.
  outerNamespace_ = ::open("/proc/thread-self/ns/mnt", O_RDONLY | O_CLOEXEC);
  outerFolder_ = QDir::currentPath();
  if (outerNamespace_ < 0 || ::unshare(CLONE_NEWNS) != 0) {
    if (outerNamespace_ >= 0) ::close(outerNamespace_);
    outerNamespace_ = -1;
    return;
  }
  // After a failure here outerNamespace_ stays open, so the destructor still takes the thread
  // back.
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return;
  const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
  mounted_ = ::mount("tmpfs", QFile::encodeName(Path()).constData(), "tmpfs", 0, options.constData()) == 0;
}

SmallDisk::~SmallDisk() {
  // The detaching unmount succeeds even while a file on the disk is still open.
  if (mounted_) ::umount2(QFile::encodeName(Path()).constData(), MNT_DETACH);
  if (outerNamespace_ >= 0) {
    ::setns(outerNamespace_, CLONE_NEWNS);
    ::close(outerNamespace_);
    // Entering a namespace moves the thread to its root.
    if (::chdir(QFile::encodeName(outerFolder_).constData()) != 0) {
    }
  }
}

void SmallDisk::Fill(int leaveBytes) {
  QFile filler(Path() + QStringLiteral(".filler"));
  if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return;
  const QByteArray block(4096, '\0');
  while (filler.write(block) == block.size()) {
  }
  // The last partial page too.
  while (filler.write(block.left(1)) == 1) {
  }
  if (leaveBytes > 0) filler.resize(std::max<qint64>(0, filler.size() - leaveBytes));
}

void SmallDisk::Free() { QFile::remove(Path() + QStringLiteral(".filler")); }

}  // namespace test_support
