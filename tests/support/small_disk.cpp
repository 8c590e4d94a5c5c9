#include "support/small_disk.h"

#include <QDir>
#include <QFile>

#include <sys/mount.h>

namespace test_support {

SmallDisk::SmallDisk(int kilobytes) {
  QDir().mkpath(Path());
  const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
  mounted_ = ::mount("tmpfs", QFile::encodeName(Path()).constData(), "tmpfs", 0, options.constData()) == 0;
}

SmallDisk::~SmallDisk() {
  if (mounted_) ::umount2(QFile::encodeName(Path()).constData(), MNT_DETACH);
}

void SmallDisk::Fill() {
  QFile filler(Path() + QStringLiteral(".filler"));
  if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return;
  const QByteArray block(4096, '\0');
  while (filler.write(block) == block.size()) {
  }
  // The last partial page too.
  while (filler.write(block.left(1)) == 1) {
  }
}

void SmallDisk::Free() { QFile::remove(Path() + QStringLiteral(".filler")); }

}  // namespace test_support
