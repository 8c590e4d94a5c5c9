#include "support/sample_course.h"

#include "course_builder.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace test_support {

QString Shared_Sample_Course() {
  // Built once and kept to the end of the test program, then removed with it:
  // every test program of the suite makes one, and left behind they fill the disk.
  static TempFolder dir;
  static bool built = false;
  if (!built) {
    built = true;
    mkcourse::Build_Course(mkcourse::Default_Sample_Dir(), dir.Path() + QStringLiteral("course/"));
  }
  return dir.Path() + QStringLiteral("course/");
}

void Copy_Folder(const QString& from, const QString& to) {
  QDir().mkpath(to);
  for (const QFileInfo& f : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (f.isDir()) Copy_Folder(f.filePath() + u'/', to + f.fileName() + u'/');
    else QFile::copy(f.filePath(), to + f.fileName());
  }
}

}  // namespace test_support
