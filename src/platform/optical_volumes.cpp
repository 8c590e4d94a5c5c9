/*
 * Finds mounted optical volumes through QStorageInfo, or through a replacement lister when one is
 * set. Root paths get a trailing slash on both sides of a comparison, so "/media/cd" and
 * "/media/cd/" match.
 */
#include "platform/optical_volumes.h"

#include "platform/paths.h"

#include <QStorageInfo>

#include <algorithm>

namespace platform {

namespace {

std::function<QStringList()>& Lister() {
  static std::function<QStringList()> lister;
  return lister;
}

bool Is_Optical(const QStorageInfo& s) {
  const QByteArray type = s.fileSystemType().toLower();
  return s.isValid() && s.isReady() &&
         (type == "iso9660" || type == "udf" || s.device().startsWith("/dev/sr") || s.device().startsWith("/dev/cdrom"));
}

}  // namespace

QStringList Optical_Volume_Roots() {
  QStringList roots;
  if (Lister()) {
    for (const QString& r : Lister()()) roots << With_Trailing_Slash(r);
  } else {
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes())
      if (Is_Optical(s)) roots << With_Trailing_Slash(s.rootPath());
  }
  // Gives a steady order whatever order the system or the lister used.
  std::sort(roots.begin(), roots.end());
  return roots;
}

bool Is_Optical_Volume(const QString& root) {
  if (Lister()) return Optical_Volume_Roots().contains(With_Trailing_Slash(root));
  // QStorageInfo accepts any path and describes the volume holding it, so the root is compared
  // too; otherwise a folder on a disc would count as a volume.
  return Is_Optical(QStorageInfo(root)) && With_Trailing_Slash(QStorageInfo(root).rootPath()) == With_Trailing_Slash(root);
}

void Set_Optical_Volume_Lister(std::function<QStringList()> lister) { Lister() = std::move(lister); }

}  // namespace platform
