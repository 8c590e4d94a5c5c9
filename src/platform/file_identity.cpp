/*
 * Takes a file's identity from one stat call; where that fails or finds no regular file, the
 * defaults stay and both other methods answer false.
 */
#include "platform/file_identity.h"

#include <QFile>

#include <algorithm>

#include <sys/stat.h>

namespace platform {

File_Identity File_Identity::Of(const QString& path) {
  File_Identity id;
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return id;
  id.file = true;
  id.device = st.st_dev;
  id.inode = st.st_ino;
  id.size = st.st_size;
  id.modified = st.st_mtim;
  id.changed = st.st_ctim;
  return id;
}

bool File_Identity::Settled() const {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  // The later of the two times counts; one ahead of the clock gives a negative difference, so the
  // file is not settled.
  return file && now.tv_sec - std::max(modified.tv_sec, changed.tv_sec) >= 2;
}

bool File_Identity::operator==(const File_Identity& o) const {
  return file && o.file && device == o.device && inode == o.inode && size == o.size &&
         modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
         changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
}

}  // namespace platform
