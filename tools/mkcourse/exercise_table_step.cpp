// data/<code>.KT: the course exercise table, from sample/course/exercises.txt
// (one template of the twenty exercises of a section, and the topic of every section).
#include "course_builder.h"
#include "course_table_source.h"

#include "core/exercise_list.h"

#include <stdexcept>

namespace {

// What one template or override line says about an exercise. Only typed_row sets the flag "set",
// so a position that no template line filled can be told from a filled one.
struct Template_Row {
  QString type;
  std::int16_t kind = 0;
  QString levels;
  QString ending;
  bool set = false;
};

// The exercise kinds that the course's screens open.
const QStringList& Known_Types() {
  static const QStringList types = {
      QStringLiteral("Aukko"),     QStringLiteral("Cloze"),         QStringLiteral("Valinta"),
      QStringLiteral("Muunnos"),   QStringLiteral("Sääntö"),        QStringLiteral("Sanelu"),
      QStringLiteral("Yhdistely"), QStringLiteral("Kuvasana"),      QStringLiteral("Ristikko"),
      QStringLiteral("Piilosana"), QStringLiteral("Kumman kuulet"), QStringLiteral("L/K ymmärtäminen"),
      QStringLiteral("Isokuva"),   QStringLiteral("Dialogi")};
  return types;
}

// Line numbers are counted from 1, so callers pass the loop index plus one.
[[noreturn]] void Bad_Line(int number, const QString& why) {
  throw std::runtime_error("course/exercises.txt line " + std::to_string(number) + ": " + why.toStdString());
}

// Both limits are allowed values. An empty field or one with other characters fails the conversion
// and is reported like a number outside the limits.
int Whole(const QString& text, int low, int high, int line) {
  bool ok = false;
  const int v = text.toInt(&ok);
  if (!ok || v < low || v > high) Bad_Line(line, QStringLiteral("number out of range: ") + text);
  return v;
}

// An override is kept with its line number, so that a clash found later can still name the line it
// came from.
struct Override_Row {
  int course = 0, section = 0, position = 0, line = 0;
  Template_Row row;
};

}  // namespace

namespace mkcourse {

// Builds the table in two passes. The lines are first gathered into templates, topics and
// overrides, so they may stand in any order; then each section is filled from the templates and
// the overrides are laid on top. Every gap in the source ends in an exception, so a returned table
// has all its entries filled.
CourseExerciseTable Course_Table_From_Source(const QString& text) {
  constexpr int kSections = CourseExerciseTable::kSections, kExercises = CourseExerciseTable::kExercises;
  constexpr int kCourses = CourseExerciseTable::kCourses;
  // Sized one larger than the count so that positions, courses and sections index directly from 1;
  // index 0 is unused.
  Template_Row rows[kExercises + 1];
  QString topics[kCourses + 1][kSections + 1];
  QList<Override_Row> overrides;

  // Reads four fields in a row from "first": type, kind 0 to 9, levels and ending. The callers
  // check the field count beforehand, so f[first + 3] exists: 2 + 3 = 5 of six fields, 4 + 3 = 7
  // of eight.
  auto typed_row = [](const QStringList& f, int first, int line) {
    if (!Known_Types().contains(f[first])) Bad_Line(line, QStringLiteral("unknown type ") + f[first]);
    return Template_Row{f[first], static_cast<std::int16_t>(Whole(f[first + 1], 0, 9, line)), f[first + 2],
                        f[first + 3], true};
  };
  const QStringList lines = text.split(u'\n');
  for (int n = 0; n < lines.size(); ++n) {
    // Trimming also takes off the CR that a CR LF line end leaves after the split.
    const QString line = lines[n].trimmed();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    QStringList f = line.split(u'|');
    for (QString& s : f) s = s.trimmed();
    if (f[0] == u"malli" && f.size() == 6) {
      rows[Whole(f[1], 1, kExercises, n + 1)] = typed_row(f, 2, n + 1);
    } else if (f[0] == u"osio" && f.size() == 4) {
      topics[Whole(f[1], 1, kCourses, n + 1)][Whole(f[2], 1, kSections, n + 1)] = f[3];
    } else if (f[0] == u"poikkeus" && f.size() == 8) {
      Override_Row o{Whole(f[1], 1, kCourses, n + 1), Whole(f[2], 1, kSections, n + 1),
                     Whole(f[3], 1, kExercises, n + 1), n + 1, typed_row(f, 4, n + 1)};
      // Two overrides of one position would make the result depend on line order, so the second is
      // refused.
      for (const Override_Row& other : overrides)
        if (other.course == o.course && other.section == o.section && other.position == o.position)
          Bad_Line(o.line, QStringLiteral("course %1 section %2 position %3 is overridden already on line %4")
                               .arg(o.course).arg(o.section).arg(o.position).arg(other.line));
      overrides << o;
    } else {
      Bad_Line(n + 1, QStringLiteral("not a template, section or override line"));
    }
  }

  CourseExerciseTable table;
  for (int c = 1; c <= kCourses; ++c)
    for (int s = 1; s <= kSections; ++s) {
      // A topic left empty on its line counts as missing too.
      if (topics[c][s].isEmpty())
        throw std::runtime_error(QStringLiteral("course/exercises.txt: course %1 section %2 has no topic")
                                     .arg(c).arg(s).toStdString());
      for (int e = 1; e <= kExercises; ++e) {
        const Template_Row& r = rows[e];
        if (!r.set)
          throw std::runtime_error(
              QStringLiteral("course/exercises.txt: template position %1 is missing").arg(e).toStdString());
        ExerciseEntry& entry = table(c, s, e);
        entry.Type_Text = r.type;
        entry.Name = topics[c][s] + QStringLiteral(" – ") + r.ending;
        // Numbers run on through the courses: course 2, section 1, position 5 gives 60 + 0 + 5 =
        // 65.
        entry.Number = static_cast<std::int16_t>((c - 1) * 60 + (s - 1) * 20 + e);
        entry.Level_Letters = r.levels;
        entry.Type_Name = r.type;
        entry.Kind = r.kind;
      }
    }
  for (const Override_Row& o : overrides) {
    // The template is known to be set here, since the loop above throws for a missing position.
    const Template_Row& base = rows[o.position];
    // An override that gives the template's own type and sub-type is a slip: it reaches nothing new.
    if (o.row.type == base.type && o.row.kind == base.kind)
      Bad_Line(o.line, QStringLiteral("the override gives position %1 its template type and sub-type").arg(o.position));
    // The entry's Number is left alone, so an overridden exercise keeps its place in the
    // numbering.
    ExerciseEntry& entry = table(o.course, o.section, o.position);
    entry.Type_Text = o.row.type;
    entry.Type_Name = o.row.type;
    entry.Kind = o.row.kind;
    entry.Level_Letters = o.row.levels;
    entry.Name = topics[o.course][o.section] + QStringLiteral(" – ") + o.row.ending;
  }
  return table;
}

}  // namespace mkcourse

namespace {

void Write_Exercise_Table(mkcourse::Course& course) {
  const CourseExerciseTable table =
      mkcourse::Course_Table_From_Source(course.Sample_Ansi_Text(QStringLiteral("course/exercises.txt")));
  course.Write(QStringLiteral("data/") + course.Product_Code() + QStringLiteral(".KT"), Exercise_Table_Bytes(table));
}

mkcourse::Step_Registration step(20, "course exercise table", Write_Exercise_Table);

}  // namespace
