#pragma once
// A sample course of the test's own, built into its temporary folder, with
// the ini file's switches set as the test needs them.
#include "course_builder.h"
#include "support/temp_folder.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>

namespace app_test {

inline QString Build_Sample_Course(const test_support::TempFolder& dir) {
  const QString course = dir.Path() + QStringLiteral("course/");
  mkcourse::Build_Course(mkcourse::Default_Sample_Dir(), course);
  return course;
}

// Sets a key of the course's ini file (the key line replaced, or removed when the value is null).
inline void Set_Ini_Key(const QString& course, const QString& key, const QString& value) {
  QFile file(course + QStringLiteral("lumora.ini"));
  file.open(QIODevice::ReadOnly);
  QByteArray text = file.readAll();
  file.close();
  const QRegularExpression line(QStringLiteral("(?m)^") + QRegularExpression::escape(key) + QStringLiteral("=[^\r\n]*\r\n"));
  QString s = QString::fromLatin1(text);
  s.replace(line, value.isNull() ? QString() : key + u'=' + value + QStringLiteral("\r\n"));
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  file.write(s.toLatin1());
}

inline QString Ini_Argument(const QString& course) { return QStringLiteral("/INI:") + course + QStringLiteral("lumora.ini"); }

}  // namespace app_test
