// The main menu's data: data/ht.ht (the exercise types), data/arvosana.asr (the
// grade scale), data/LX.ppd (the courses with the section topics of
// course/exercises.txt), data/L1.ppd ... L6.ppd (the section buttons' places)
// data/Oletus.mtk and data/Meri.mtk (the menu styles), all from sample/menu/.
#include "course_builder.h"
#include "course_table_source.h"
#include "menu_writers.h"

#include "core/exercise_list.h"
#include "core/general_routines.h"
#include "menu/menu_layout.h"

#include <QRegularExpression>

#include <map>
#include <set>
#include <stdexcept>

namespace mkcourse {
namespace {

[[noreturn]] void Bad(const QString& file, int line, const QString& why) {
  throw std::runtime_error(file.toStdString() + " line " + std::to_string(line) + ": " + why.toStdString());
}

// The table rows of a readable source: lines split at "|", comments and blank lines left out.
struct Row {
  // Counted from 1 in the source file, with comments and blank lines included, so that messages
  // point at the right place.
  int line;
  QStringList fields;
};
// Lines are trimmed before the test for "#", so an indented comment is skipped too, while a "#"
// later in a line is data. Empty fields are kept: "a||b" gives three fields, which the callers'
// field counts rely on.
QList<Row> Rows(const Course& course, const QString& file) {
  QList<Row> rows;
  const QStringList lines = course.Sample_Text(file).split(QRegularExpression(QStringLiteral("\r?\n")));
  for (int n = 0; n < lines.size(); ++n) {
    const QString line = lines[n].trimmed();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    QStringList f = line.split(u'|');
    for (QString& s : f) s = s.trimmed();
    rows.append({n + 1, f});
  }
  return rows;
}

// Both bounds are allowed values. A missing field reads as an empty string, which fails the
// conversion and is reported like any other bad number.
int Whole(const QString& file, const Row& row, int field, int low, int high) {
  bool ok = false;
  const int v = row.fields.value(field).toInt(&ok);
  if (!ok || v < low || v > high) Bad(file, row.line, QStringLiteral("number out of range: ") + row.fields.value(field));
  return v;
}

// The conversion uses the C locale whatever the system's language is: "0.5" is accepted and "0,5"
// is refused.
double Fraction(const QString& file, const Row& row, int field) {
  bool ok = false;
  const double v = row.fields.value(field).toDouble(&ok);
  if (!ok || v < 0 || v > 1) Bad(file, row.line, QStringLiteral("not a fraction: ") + row.fields.value(field));
  return v;
}

void Write_Exercise_Types(Course& course) {
  const QString file = QStringLiteral("menu/harjoitustyypit.txt");
  Init_Exercise_Types();
  QList<ExerciseType> types;
  std::set<int> numbers;
  for (const Row& row : Rows(course, file)) {
    if (row.fields.size() != 3) Bad(file, row.line, QStringLiteral("three fields expected"));
    // The columns are not in member order: the second column fills the first member and the first
    // column the second.
    const ExerciseType type{row.fields[1], row.fields[0], row.fields[2]};
    const int number = Exercise_Type_Number(type.Dispatch_Name);
    // The insertion fails for a number already seen, so one test catches both unknown names and
    // repeated ones.
    if (number < 1 || !numbers.insert(number).second)
      Bad(file, row.line, QStringLiteral("not one of the eighteen types, or twice: ") + type.Dispatch_Name);
    if (type.Symbol_Text.isEmpty()) Bad(file, row.line, QStringLiteral("no symbol"));
    types.append(type);
  }
  if (numbers.size() != 18) throw std::runtime_error(file.toStdString() + ": every one of the eighteen types is needed");
  course.Write(QStringLiteral("data/ht.ht"), Menu_Text_File(Exercise_Types_Lines(types)));
}

// Reads rows "threshold|grade" and a "nimi" row with the scale's name, which may stand anywhere.
// If there are several names, the last one counts.
void Write_Grade_Scale(Course& course, const QString& file, const QString& target) {
  QString name;
  QList<std::pair<int, QString>> grades;
  for (const Row& row : Rows(course, file)) {
    if (row.fields.size() != 2) Bad(file, row.line, QStringLiteral("two fields expected"));
    if (row.fields[0] == u"nimi") {
      name = row.fields[1];
      continue;
    }
    const int threshold = Whole(file, row, 0, 0, 100);
    // Equal thresholds are refused as well: 40 followed by 40 stops here.
    if (!grades.isEmpty() && threshold <= grades.last().first) Bad(file, row.line, QStringLiteral("thresholds must rise"));
    grades.append({threshold, row.fields[1]});
  }
  // Since the thresholds rise, the last one is the highest, and testing it alone shows that the
  // scale ends at 100.
  if (name.isEmpty() || grades.isEmpty() || grades.last().first != 100)
    throw std::runtime_error(file.toStdString() + ": a name and grades up to 100 points are needed");
  course.Write(target, Menu_Text_File(Grade_Scale_Lines(name, grades)));
}

void Write_Courses(Course& course) {
  constexpr int kCourses = CourseExerciseTable::kCourses, kSections = CourseExerciseTable::kSections;
  // The section names are the topics of the course exercise table's sections.
  const QString table = QStringLiteral("course/exercises.txt");
  // Courses and sections count from 1, so row 0 and column 0 stay unused.
  QString topics[kCourses + 1][kSections + 1];
  // Other lines of this table are passed over silently, unlike in kurssit.txt below, where an
  // unknown line is an error.
  for (const Row& row : Rows(course, table))
    if (row.fields.value(0) == u"osio" && row.fields.size() == 4)
      topics[Whole(table, row, 1, 1, kCourses)][Whole(table, row, 2, 1, kSections)] = row.fields[3];

  const QString file = QStringLiteral("menu/kurssit.txt");
  std::map<int, Course_Lines> courses;
  platform::VbArray<Tree_Point> points[kCourses + 1];
  bool placed[kCourses + 1][kSections + 1] = {};
  // Sized before the rows are read, because a "paikka" row is stored by index and may come before
  // the "kurssi" row of its course.
  for (auto& p : points) p.ReDim(1, kLayoutPoints);
  for (const Row& row : Rows(course, file)) {
    if (row.fields.value(0) == u"kurssi" && row.fields.size() == 5) {
      const int n = Whole(file, row, 1, 1, kCourses);
      if (courses.count(n)) Bad(file, row.line, QStringLiteral("course twice"));
      if (row.fields[4].contains(u';')) Bad(file, row.line, QStringLiteral("a course name holds no \";\""));
      Course_Lines c{n, Whole(file, row, 2, 1, 12), Whole(file, row, 3, 0, 2), row.fields[4], {}};
      for (int s = 1; s <= kSections; ++s) {
        // The topics must be loaded by now, since each course line takes its section names from
        // them.
        if (topics[n][s].isEmpty()) Bad(table, 0, QStringLiteral("a section has no topic"));
        c.sections << topics[n][s];
      }
      courses[n] = c;
    } else if (row.fields.value(0) == u"paikka" && row.fields.size() == 6) {
      const int c = Whole(file, row, 1, 1, kCourses), s = Whole(file, row, 2, 1, kSections);
      points[c][s] = {Fraction(file, row, 3), Fraction(file, row, 4), Fraction(file, row, 5)};
      placed[c][s] = true;
    } else {
      Bad(file, row.line, QStringLiteral("not a course or place line"));
    }
  }
  // The keys are distinct and lie within 1 to kCourses, so the right count means that no course is
  // missing. The map also sorts them, so their order in the file doesn't matter.
  if (static_cast<int>(courses.size()) != kCourses) throw std::runtime_error(file.toStdString() + ": six courses needed");
  QList<Course_Lines> ordered;
  for (const auto& [n, c] : courses) ordered.append(c);
  QStringList lines{QStringLiteral("; Kivo-Lumora: kurssit ja niiden osiot")};
  lines << Course_Sections_Lines(ordered);
  course.Write(QStringLiteral("data/LX.ppd"), Menu_Text_File(lines));

  for (int c = 1; c <= kCourses; ++c) {
    // A separate flag is needed because a place of 0, 0, 0 is valid and can't mark a missing row.
    for (int s = 1; s <= kSections; ++s)
      if (!placed[c][s]) throw std::runtime_error(file.toStdString() + ": a section button has no place");
    course.Write(QStringLiteral("data/L%1.ppd").arg(c), Layout_File_Bytes(points[c]));
  }
}

void Write_Menu_Style(Course& course, const QString& name) {
  QString text = course.Sample_Text(QStringLiteral("menu/") + name);
  // Without this, "a\nb\n" would split into "a", "b" and an empty third line. One newline is
  // removed, so a blank line before it survives.
  if (text.endsWith(u'\n')) text.chop(1);
  course.Write(QStringLiteral("data/") + name,
               Menu_Text_File(text.split(QRegularExpression(QStringLiteral("\r?\n")))));
}

void Write_Menu_Data(Course& course) {
  Write_Exercise_Types(course);
  Write_Grade_Scale(course, QStringLiteral("menu/arvosana.txt"), QStringLiteral("data/arvosana.asr"));
  Write_Grade_Scale(course, QStringLiteral("menu/tahdet.txt"), QStringLiteral("data/tahdet.asr"));
  Write_Courses(course);
  Write_Menu_Style(course, QStringLiteral("Oletus.mtk"));
  Write_Menu_Style(course, QStringLiteral("Meri.mtk"));
}

// Runs at 25, ahead of the menu pictures at 32, which read the L1.ppd to L6.ppd files written
// here.
Step_Registration step(25, "menu data", Write_Menu_Data);

}  // namespace
}  // namespace mkcourse
