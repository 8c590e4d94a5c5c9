/*
 * Collects the build steps that other files register and runs them to write a course folder.
 * Step_Registration constructors fill one shared list, which has to happen before Build_Course is
 * called; Build_Course then makes the folders, sorts a copy of the list and passes the same Course
 * to each step. That Course reads sources, writes results and remembers claimed exercise numbers
 * across steps. Failures travel as exceptions, and the first one ends the build, leaving the files
 * already written.
 */
#include "course_builder.h"

#include "platform/ansi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace mkcourse {
namespace {

struct Step {
  int order;
  const char* name;
  Step_Function function;
};

// The list lives in a function so that it exists at the first registration, whichever file's
// static objects are initialised first.
std::vector<Step>& Steps() {
  static std::vector<Step> steps;
  return steps;
}

QString Slashed(QString dir) {
  dir = QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
  // cleanPath drops a trailing slash except on a root, hence the check: "/a/../b/" becomes "/b/",
  // and "/" stays "/".
  return dir.endsWith(u'/') ? dir : dir + u'/';
}

}  // namespace

Course::Course(QString sampleDir, QString outDir) : sample_(Slashed(sampleDir)), out_(Slashed(outDir)) {}

void Course::Write(const QString& relativePath, const QByteArray& bytes) const {
  const QString path = out_ + relativePath;
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
    throw std::runtime_error("cannot write " + path.toStdString());
}

QString Course::Sample_Text(const QString& relativePath) const {
  QFile f(sample_ + relativePath);
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("missing sample source " + relativePath.toStdString());
  return QString::fromUtf8(f.readAll());
}

QString Course::Sample_Ansi_Text(const QString& relativePath) const {
  QString text = Sample_Text(relativePath);
  Require_Ansi(text, relativePath);
  return text;
}

void Require_Ansi(const QString& text, const QString& where) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (platform::Is_Ansi_Representable(text[i])) continue;
    // With no line break before i, lastIndexOf gives -1 and the line starts at 0.
    const qsizetype from = text.lastIndexOf(u'\n', i) + 1;
    const qsizetype to = text.indexOf(u'\n', i);
    const QString line = text.mid(from, to < 0 ? -1 : to - from).trimmed();
    const QString code = QString::number(text[i].unicode(), 16).toUpper().rightJustified(4, u'0');
    throw std::runtime_error(((where.isEmpty() ? QString() : where + QStringLiteral(": ")) + QStringLiteral("U+") + code +
                              QStringLiteral(" is outside the ANSI code page in: ") + line)
                                 .toStdString());
  }
}

void Course::Claim_Exercise_Number(int number, const QString& extension, const QString& claimant) const {
  // Lower-casing makes 7 with "IKD" and 7 with "ikd" share the key "7.ikd".
  const QString key = QString::number(number) + u'.' + extension.toLower();
  const auto it = claims_.constFind(key);
  if (it != claims_.constEnd())
    throw std::runtime_error(QStringLiteral("exercise number %1 (.%2) is claimed twice: by %3 and by %4")
                                 .arg(number).arg(extension, *it, claimant).toStdString());
  claims_.insert(key, claimant);
}

QStringList Course::Sample_Files(const QString& folder, const QString& pattern) const {
  QStringList out;
  const QDir dir(sample_ + folder);
  for (const QString& name : dir.entryList({pattern}, QDir::Files, QDir::Name)) out << folder + u'/' + name;
  return out;
}

Step_Registration::Step_Registration(int order, const char* name, Step_Function function) {
  Steps().push_back({order, name, function});
}

void Build_Course(const QString& sampleDir, const QString& outDir) {
  Course course(sampleDir, outDir);
  QDir().mkpath(course.Out_Dir());
  for (const QString& d : {course.Data_Dir(), course.Exercise_Dir(), course.Picture_Dir(), course.Sound_Dir(),
                           course.Sound_Dir_2(), course.Learner_Dir()})
    QDir().mkpath(d);
  auto steps = Steps();
  // Stable, so steps of equal order keep their registration order, which the language does not fix
  // across source files.
  std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.order < b.order; });
  for (const auto& s : steps) {
    try {
      s.function(course);
    } catch (const std::exception& e) {
      // Puts the step's name before the message, so the caller can tell which step failed.
      throw std::runtime_error(std::string(s.name) + ": " + e.what());
    }
  }
}

QString Default_Sample_Dir() { return QStringLiteral(LUMORA_SAMPLE_DIR); }

}  // namespace mkcourse
