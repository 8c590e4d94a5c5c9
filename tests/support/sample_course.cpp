#include "support/sample_course.h"

#include "course_builder.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace test_support {

QString Shared_Sample_Course() {
  // Kept to the end of the test program and removed then: every test runs in
  // a program of its own, and each left-behind course would fill the disk.
  static TempFolder dir;
  static const bool built = [] {
    mkcourse::Build_Course(mkcourse::Default_Sample_Dir(), dir.Path() + QStringLiteral("course/"));
    return true;
  }();
  (void)built;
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
