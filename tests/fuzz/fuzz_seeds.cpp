/*
 * Fills one output folder per registered target with seed files. Each seed source goes one of
 * three ways: bytes made by its own function, whole course files copied, or single package entries
 * that pass a kind check. The count goes up only when a copy or write succeeds, so failures are
 * skipped without stopping the run.
 */
#include "fuzz_seeds.h"

#include "content/package_file.h"
#include "fuzz_support.h"
#include "platform/wmf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace fuzz {

namespace {

// The files of the course matching the pattern: folders as given, the last part
// with wildcards, letter case ignored.
QStringList Matching_Files(const QString& course, const QString& pattern) {
  const qsizetype slash = pattern.lastIndexOf(u'/');
  const QString folder = course + (slash < 0 ? QString() : pattern.left(slash + 1));
  const QString name = pattern.mid(slash + 1);
  QStringList found;
  const QDir dir(folder);
  for (const QString& f : dir.entryList({name}, QDir::Files, QDir::Name)) found << dir.filePath(f);
  if (name.contains(u'/')) return found;
  // "oppilaat/*/*.*": one folder level of wildcards.
  if (slash > 0 && pattern.left(slash).endsWith(QStringLiteral("/*"))) {
    const QDir parent(course + pattern.left(slash - 1));
    for (const QString& sub : parent.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
      const QDir child(parent.filePath(sub));
      for (const QString& f : child.entryList({name}, QDir::Files, QDir::Name)) found << child.filePath(f);
    }
  }
  return found;
}

// A kind other than "wmf" accepts no entry, so a new kind needs its own branch here.
bool Entry_Is(const QString& kind, const QByteArray& entry) {
  if (kind == u"wmf") return entry.startsWith("\xD7\xCD\xC6\x9A") || platform::Is_Playable_Wmf(entry);
  return false;
}

bool Save(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

}  // namespace

int Write_Seeds(const QString& courseFolder, const QString& outFolder) {
  // Patterns are appended directly to the course path, hence the closing slash.
  const QString course = courseFolder.endsWith(u'/') ? courseFolder : courseFolder + u'/';
  int written = 0;
  for (const Registered_Target& target : Targets()) {
    const QString out = outFolder + u'/' + target.name + u'/';
    QDir().mkpath(out);
    for (const Seed_Source& source : target.seeds) {
      if (source.made) {
        if (Save(out + source.files, source.made())) ++written;
        continue;
      }
      for (const QString& file : Matching_Files(course, source.files)) {
        if (source.entries.isEmpty()) {
          // QFile::copy never overwrites: a name already in the folder stays as it is and isn't
          // counted, whereas Save replaces it.
          if (QFile::copy(file, out + QFileInfo(file).fileName())) ++written;
          continue;
        }
        // The entries of a package that the target's own check takes as its kind.
        const std::int32_t slotCount = Package_Slot_Count(file);
        for (std::int32_t slot = 1; slot <= slotCount; ++slot) {
          const QByteArray entry = Read_Package_Entry(file, slot);
          if (!Entry_Is(source.entries, entry)) continue;
          // The slot number keeps entries of one package apart: slot 3 of "a.ppz" becomes
          // "a.ppz-3".
          if (Save(out + QFileInfo(file).fileName() + u'-' + QString::number(slot), entry)) ++written;
        }
      }
    }
  }
  return written;
}

}  // namespace fuzz
