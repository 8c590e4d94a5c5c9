#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <mutex>

#include <sys/stat.h>
#include <time.h>

namespace platform {

namespace {

// A folder's names by their case-folded form, kept while the folder stays as
// it was when listed: a learner folder of thousands of names is listed once,
// not at every key of a name being typed.
struct Folder_Listing {
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{}, changed{};
  bool settled = false;  // no name in the folder had changed for two seconds when it was listed
  QHash<QString, QString> names;  // folded -> the first name in the listing's order
};

bool Same_Time(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

std::mutex g_listings_mutex;
QHash<QString, Folder_Listing> g_listings;
constexpr qsizetype Max_Listings = 256;

// The name in the folder that equals the part but for letter case; "" when none.
QString Name_In_Other_Case(const QString& folder, const QString& part) {
  struct stat st {};
  if (::stat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
  const std::lock_guard lock(g_listings_mutex);
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  // Every name added, removed or renamed sets the folder's modification time.
  const bool settled = now.tv_sec - st.st_mtim.tv_sec >= 2;
  auto it = g_listings.find(folder);
  // A change within the file system's clock tick can leave a folder's times as
  // they were: a listing made while the folder had just changed serves until
  // the folder changes again or has been at rest for two seconds, and is then
  // made once more.
  const bool fresh = it != g_listings.end() && it->device == st.st_dev && it->inode == st.st_ino &&
                     Same_Time(it->modified, st.st_mtim) && Same_Time(it->changed, st.st_ctim) &&
                     (it->settled || !settled);
  if (!fresh) {
    Folder_Listing listing;
    listing.device = st.st_dev;
    listing.inode = st.st_ino;
    listing.modified = st.st_mtim;
    listing.changed = st.st_ctim;
    listing.settled = settled;
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    listing.names.reserve(names.size());
    for (const QString& n : names) {
      const QString folded = n.toCaseFolded();
      if (!listing.names.contains(folded)) listing.names.insert(folded, n);
    }
    if (it == g_listings.end() && g_listings.size() >= Max_Listings) g_listings.clear();
    it = g_listings.insert(folder, std::move(listing));
  }
  return it->names.value(part.toCaseFolded());
}

}  // namespace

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
      const QString found = Name_In_Other_Case(base, part);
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
