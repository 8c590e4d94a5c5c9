#include "platform/paths.h"

#include "platform/thread_handover.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

#include <sys/stat.h>
#include <time.h>

namespace platform {

namespace {

// A folder's names by their case-folded form, kept while the folder stays as
// it was when listed: a learner folder of thousands of names is listed once,
// not at every key of a name being typed.
struct Folder_Listing {
  timespec modified{}, changed{};
  bool settled = false;  // no name in the folder had changed for two seconds when it was listed
  QHash<QString, QString> names;  // folded -> the first name in the listing's order
  QStringList all;                // every name
};

// A folder is known by its device and inode, however its path is spelt.
using Folder_Id = std::pair<dev_t, ino_t>;

Folder_Id Id_Of(const struct stat& st) { return {st.st_dev, st.st_ino}; }

bool Same_Time(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool Folder_Stat(const QString& folder, struct stat& st) {
  return ::stat(QFile::encodeName(folder).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Every name added, removed or renamed sets the folder's modification time.
bool At_Rest(const struct stat& st) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec - st.st_mtim.tv_sec >= 2;
}

// A change within the file system's clock tick can leave a folder's times as
// they were: a listing made while the folder had just changed serves until the
// folder changes again or has been at rest for two seconds, and is then made
// once more.
bool Fresh(const Folder_Listing& listing, const struct stat& st) {
  return Same_Time(listing.modified, st.st_mtim) && Same_Time(listing.changed, st.st_ctim) &&
         (listing.settled || !At_Rest(st));
}

// When the folder that had just changed has been at rest for two seconds.
std::chrono::system_clock::time_point Rest_Time(const timespec& modified) {
  return std::chrono::system_clock::time_point(std::chrono::seconds(modified.tv_sec + 2));
}

// The worker takes a folder's listing this many times for one request at
// most: a folder that never comes to rest is left to the look-ups themselves.
constexpr int Worker_Listings_Per_Request = 3;

struct Listing_Job {
  std::chrono::system_clock::time_point due;
  int listings_left = Worker_Listings_Per_Request;
  // A folder asked for at once counts as being listed from the request on:
  // a look-up in it waits for the worker instead of listing it too.
  std::optional<Folder_Id> reserved{};
};

struct Case_Listings {
  std::mutex mutex;
  std::condition_variable listed;   // a listing stored
  std::condition_variable changed;  // a job added, the worker done
  std::map<Folder_Id, Folder_Listing> kept;
  std::set<Folder_Id> under_way;    // being listed, by the worker or a look-up
  std::map<QString, Listing_Job> jobs;  // folders the worker lists, by path
  bool worker_running = false;
  QThreadPool pool;
};

// Lives as long as the process: a worker cut off at the end is harmless.
Case_Listings& Listings() {
  static Case_Listings* state = [] {
    auto* s = new Case_Listings;
    s->pool.setMaxThreadCount(1);
    return s;
  }();
  return *state;
}

constexpr std::size_t Max_Listings = 256;

thread_local int t_listings_made = 0;

// Lists the folder with the lock released; a look-up in the same folder
// meanwhile waits for this listing instead of making its own. Gives the listing
// stored, valid while the lock is held.
const Folder_Listing& List_Folder(std::unique_lock<std::mutex>& lock, const QString& folder, const struct stat& st) {
  Case_Listings& s = Listings();
  const Folder_Id id = Id_Of(st);
  s.under_way.insert(id);
  lock.unlock();
  Folder_Listing listing;
  listing.modified = st.st_mtim;
  listing.changed = st.st_ctim;
  listing.settled = At_Rest(st);
  listing.all = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  listing.names.reserve(listing.all.size());
  for (const QString& n : std::as_const(listing.all)) {
    const QString folded = n.toCaseFolded();
    if (!listing.names.contains(folded)) listing.names.insert(folded, n);
  }
  ++t_listings_made;
  lock.lock();
  s.under_way.erase(id);
  if (s.kept.size() >= Max_Listings && !s.kept.contains(id)) s.kept.clear();
  Folder_Listing& stored = s.kept[id] = std::move(listing);
  s.listed.notify_all();
  return stored;
}

void Run_Listing_Jobs();

// The folder is listed on the worker at the time given, or earlier when it
// was asked for earlier already.
void Add_Job(std::unique_lock<std::mutex>&, const QString& folder, std::chrono::system_clock::time_point due,
             std::optional<Folder_Id> reserved = std::nullopt) {
  Case_Listings& s = Listings();
  auto [it, added] = s.jobs.try_emplace(folder, Listing_Job{due});
  if (!added) {
    it->second.due = std::min(it->second.due, due);
    it->second.listings_left = Worker_Listings_Per_Request;
  }
  if (reserved && !it->second.reserved) {
    it->second.reserved = reserved;
    s.under_way.insert(*reserved);
  }
  if (!s.worker_running) {
    s.worker_running = true;
    Start_Handed_Over(s.pool, [] { Run_Listing_Jobs(); });
  }
  s.changed.notify_all();
}

// The worker: each folder asked for is listed when it is not kept fresh, and
// listed again once it has come to rest, so that the look-ups that follow
// find the listing made.
void Run_Listing_Jobs() {
  Case_Listings& s = Listings();
  std::unique_lock lock(s.mutex);
  while (!s.jobs.empty()) {
    auto next = std::min_element(s.jobs.begin(), s.jobs.end(),
                                 [](const auto& a, const auto& b) { return a.second.due < b.second.due; });
    if (const auto due = next->second.due; std::chrono::system_clock::now() < due) {
      s.changed.wait_until(lock, due);
      continue;
    }
    const QString folder = next->first;
    Listing_Job job = next->second;
    s.jobs.erase(next);
    lock.unlock();
    struct stat st {};
    const bool present = Folder_Stat(folder, st);
    lock.lock();
    // The folder reserved is this one as long as it keeps its identity.
    const bool mine = present && job.reserved == Id_Of(st);
    if (job.reserved && !mine) {
      s.under_way.erase(*job.reserved);
      s.listed.notify_all();
    }
    job.reserved.reset();
    // A folder gone is nobody's to list; one being listed is listed.
    if (!present || (!mine && s.under_way.contains(Id_Of(st)))) continue;
    const auto kept = s.kept.find(Id_Of(st));
    const Folder_Listing* listing = kept != s.kept.end() && Fresh(kept->second, st) ? &kept->second : nullptr;
    if (!listing || mine) {
      listing = &List_Folder(lock, folder, st);
      --job.listings_left;
    }
    if (!listing->settled && job.listings_left > 0 && !s.jobs.contains(folder)) {
      job.due = Rest_Time(listing->modified);
      s.jobs.emplace(folder, job);
    }
  }
  s.worker_running = false;
  s.changed.notify_all();
}

// The name in the folder that equals the part but for letter case; "" when none.
QString Name_In_Other_Case(const QString& folder, const QString& part) {
  Case_Listings& s = Listings();
  const QString folded = part.toCaseFolded();
  for (;;) {
    struct stat st {};
    if (!Folder_Stat(folder, st)) return {};
    std::unique_lock lock(s.mutex);
    const Folder_Id id = Id_Of(st);
    if (s.under_way.contains(id)) {
      // A folder unchanged since its listing, listed again only because it has
      // come to rest, is looked up in that listing meanwhile: a key typed then
      // does not wait for thousands of names.
      const auto kept = s.kept.find(id);
      if (kept != s.kept.end() && Same_Time(kept->second.modified, st.st_mtim) &&
          Same_Time(kept->second.changed, st.st_ctim))
        return kept->second.names.value(folded);
      // Looked at again once listed: the folder may have changed since.
      s.listed.wait(lock, [&] { return !s.under_way.contains(id); });
      continue;
    }
    const auto kept = s.kept.find(id);
    if (kept != s.kept.end() && Fresh(kept->second, st)) return kept->second.names.value(folded);
    const Folder_Listing& listing = List_Folder(lock, folder, st);
    const QString found = listing.names.value(folded);
    // A folder that has just changed is listed again on the worker once it
    // has come to rest, not at a look-up then.
    if (!listing.settled) Add_Job(lock, folder, Rest_Time(listing.modified));
    return found;
  }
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

void Prepare_Case_Listing(const QString& folder) {
  struct stat st {};
  if (!Folder_Stat(folder, st)) return;
  Case_Listings& s = Listings();
  std::unique_lock lock(s.mutex);
  const auto kept = s.kept.find(Id_Of(st));
  if (kept != s.kept.end() && Fresh(kept->second, st)) {
    // Kept already; taken again at rest when it was made just after a change.
    if (!kept->second.settled) Add_Job(lock, folder, Rest_Time(kept->second.modified));
    return;
  }
  const bool listing = s.under_way.contains(Id_Of(st));
  Add_Job(lock, folder, std::chrono::system_clock::now(),
          listing ? std::nullopt : std::optional<Folder_Id>(Id_Of(st)));
}

void Wait_For_Case_Listings() {
  Case_Listings& s = Listings();
  std::unique_lock lock(s.mutex);
  s.changed.wait(lock, [&] { return !s.worker_running; });
}

int Case_Listings_Made_Here() { return t_listings_made; }

bool Kept_Folder_Names(const QString& folder, QStringList& names) {
  struct stat st {};
  if (!Folder_Stat(folder, st)) return false;
  Case_Listings& s = Listings();
  const std::lock_guard lock(s.mutex);
  const auto kept = s.kept.find(Id_Of(st));
  if (kept == s.kept.end() || !Fresh(kept->second, st)) return false;
  names = kept->second.all;
  return true;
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
