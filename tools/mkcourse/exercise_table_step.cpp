// data/<code>.KT: the course exercise table, from sample/course/exercises.txt
// (one template of the twenty exercises of a section, and the topic of every section).
#include "course_builder.h"

#include "core/exercise_list.h"

#include <stdexcept>

namespace {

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

[[noreturn]] void Bad_Line(int number, const QString& why) {
  throw std::runtime_error("course/exercises.txt line " + std::to_string(number) + ": " + why.toStdString());
}

int Whole(const QString& text, int low, int high, int line) {
  bool ok = false;
  const int v = text.toInt(&ok);
  if (!ok || v < low || v > high) Bad_Line(line, QStringLiteral("number out of range: ") + text);
  return v;
}

void Write_Exercise_Table(mkcourse::Course& course) {
  constexpr int kSections = CourseExerciseTable::kSections, kExercises = CourseExerciseTable::kExercises;
  Template_Row rows[kExercises + 1];
  QString topics[CourseExerciseTable::kCourses + 1][kSections + 1];

  const QStringList lines = course.Sample_Text(QStringLiteral("course/exercises.txt")).split(u'\n');
  for (int n = 0; n < lines.size(); ++n) {
    const QString line = lines[n].trimmed();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    QStringList f = line.split(u'|');
    for (QString& s : f) s = s.trimmed();
    if (f[0] == u"malli" && f.size() == 6) {
      Template_Row& r = rows[Whole(f[1], 1, kExercises, n + 1)];
      if (!Known_Types().contains(f[2])) Bad_Line(n + 1, QStringLiteral("unknown type ") + f[2]);
      r = {f[2], static_cast<std::int16_t>(Whole(f[3], 0, 9, n + 1)), f[4], f[5], true};
    } else if (f[0] == u"osio" && f.size() == 4) {
      topics[Whole(f[1], 1, CourseExerciseTable::kCourses, n + 1)][Whole(f[2], 1, kSections, n + 1)] = f[3];
    } else {
      Bad_Line(n + 1, QStringLiteral("not a template or section line"));
    }
  }

  CourseExerciseTable table;
  for (int c = 1; c <= CourseExerciseTable::kCourses; ++c)
    for (int s = 1; s <= kSections; ++s) {
      if (topics[c][s].isEmpty()) throw std::runtime_error("course/exercises.txt: a section has no topic");
      for (int e = 1; e <= kExercises; ++e) {
        const Template_Row& r = rows[e];
        if (!r.set) throw std::runtime_error("course/exercises.txt: a template position is missing");
        ExerciseEntry& entry = table(c, s, e);
        entry.Type_Text = r.type;
        entry.Name = topics[c][s] + QStringLiteral(" – ") + r.ending;
        entry.Number = static_cast<std::int16_t>((c - 1) * 60 + (s - 1) * 20 + e);
        entry.Level_Letters = r.levels;
        entry.Type_Name = r.type;
        entry.Kind = r.kind;
      }
    }
  course.Write(QStringLiteral("data/") + course.Product_Code() + QStringLiteral(".KT"), Exercise_Table_Bytes(table));
}

mkcourse::Step_Registration step(20, "course exercise table", Write_Exercise_Table);

}  // namespace
