// data/Pisteet.khk (penalties of every exercise the course uses), data/KumuPal.khk,
// data/palqal.khk (the final feedback texts, their first lines spoken in
// qal_pal.snd) and the screen helps tehtavat/qalNNN.sa2, from sample/scoring/
// and sample/screen_help/.
#include "course_builder.h"
#include "course_table_source.h"

#include "core/general_routines.h"
#include "exercise/final_feedback.h"
#include "exercise/scoring.h"
#include "exercise/screen_help.h"

#include <QFileInfo>
#include <QSet>

#include <set>
#include <stdexcept>
#include <tuple>

namespace {

// Callers pass 0 as the line when the fault belongs to the whole file, such as a missing row, and
// not to one line of it.
[[noreturn]] void Bad(const QString& file, int line, const QString& why) {
  throw std::runtime_error(file.toStdString() + " line " + std::to_string(line) + ": " + why.toStdString());
}

// The "|"-separated fields of the lines that are not comments, with their line numbers.
QList<std::pair<int, QStringList>> Rows(mkcourse::Course& course, const QString& file) {
  QList<std::pair<int, QStringList>> out;
  const QStringList lines = course.Sample_Ansi_Text(file).split(u'\n');
  for (int n = 0; n < lines.size(); ++n) {
    const QString line = lines[n].trimmed();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    // Empty fields are kept, so "a||b" counts as three fields and the callers' checks of the field
    // count see a field left blank.
    QStringList f = line.split(u'|');
    for (QString& s : f) s = s.trimmed();
    // The number counts from 1 over all lines, skipped comments and blanks included, so an error
    // names the line an editor shows.
    out.append({n + 1, f});
  }
  return out;
}

// The range is checked while the value is still an int: cast unchecked, 40000 would turn into
// -25536. An empty field is refused too, since toInt fails on it.
std::int16_t Number(const QString& text, const QString& file, int line) {
  bool ok = false;
  const int v = text.toInt(&ok);
  if (!ok || v < -32768 || v > 32767) Bad(file, line, QStringLiteral("not a whole number: ") + text);
  return static_cast<std::int16_t>(v);
}

// The variant the launcher gives an exercise from its level letters.
std::int16_t Variant_Of(const QString& levels) {
  // Later tests overwrite earlier ones, so A wins over K and K over E: "EK" gives 2, "EKA" gives
  // 1. Without any of the three letters the result is 1.
  std::int16_t v = 0;
  if (levels.contains(u'E')) v = 3;
  if (levels.contains(u'K')) v = 2;
  if (levels.contains(u'A')) v = 1;
  return v == 0 ? 1 : v;
}

// Reads the penalty rows, then looks up each slot of the course table among their keys. The file
// is written only after both passes, so a bad row or a missing one stops the build before it.
void Write_Penalties(mkcourse::Course& course) {
  const QString file = QStringLiteral("scoring/pisteet.txt");
  Init_Exercise_Types();
  QList<Penalty_Row> rows;
  std::set<std::tuple<int, int, int>> have;
  for (const auto& [line, f] : Rows(course, file)) {
    if (f.size() != 7) Bad(file, line, QStringLiteral("seven fields needed"));
    Penalty_Row r;
    r.Type = Exercise_Type_Number(f[0]);
    if (r.Type < 1) Bad(file, line, QStringLiteral("unknown exercise type ") + f[0]);
    r.Subtype = Number(f[1], file, line);
    r.Variant = Number(f[2], file, line);
    // Fields 0 to 2 are the key (type, subtype, variant); the four percentages are fields 3 to 6.
    for (int k = 0; k < 4; ++k) r.Percent[k] = Number(f[3 + k], file, line);
    rows << r;
    have.insert({r.Type, r.Subtype, r.Variant});
  }
  // Every exercise of the course table, overrides too, must find its row.
  const CourseExerciseTable table = mkcourse::Course_Table_From_Source(course.Sample_Text(QStringLiteral("course/exercises.txt")));
  for (int c = 1; c <= CourseExerciseTable::kCourses; ++c)
    for (int s = 1; s <= CourseExerciseTable::kSections; ++s)
      for (int e = 1; e <= CourseExerciseTable::kExercises; ++e) {
        const ExerciseEntry& entry = table(c, s, e);
        // Kind 0 counts as subtype 1, so an entry of kind 0 with the letters "EK" needs a row with
        // subtype 1 and variant 2.
        const std::int16_t subtype = entry.Kind == 0 ? 1 : entry.Kind;
        const int type = Exercise_Type_Number(entry.Type_Name);
        // A type name that gives a number below 1 fails here as well, because rows with such a
        // type were refused above.
        if (!have.count({type, subtype, Variant_Of(entry.Level_Letters)}))
          Bad(file, 0, QStringLiteral("no penalty row for ") + entry.Type_Name +
                           QStringLiteral(" | %1 | %2").arg(subtype).arg(Variant_Of(entry.Level_Letters)));
      }
  course.Write(QStringLiteral("data/Pisteet.khk"), Penalty_File_Bytes(rows));
}

void Write_Feedback(mkcourse::Course& course) {
  const QString file = QStringLiteral("scoring/palaute.txt");
  QSet<int> clips;
  for (const auto& [line, f] : Rows(course, QStringLiteral("sounds/_pal.txt"))) {
    Q_UNUSED(line);
    bool ok = false;
    // The clip number is the first word of the line. Lines that start with another word, such as a
    // voice setting, give no number and are passed over.
    const int id = f[0].section(u' ', 0, 0).toInt(&ok);
    if (ok) clips.insert(id);
  }
  QList<Feedback_Text_Row> rows;
  for (const auto& [line, f] : Rows(course, file)) {
    if (f.size() != 5) Bad(file, line, QStringLiteral("five fields needed"));
    // The source line has its three numbers first and the two texts last, while the row takes the
    // texts first. The members are filled by position, so their order matters.
    Feedback_Text_Row r{f[3], f[4], Number(f[2], file, line), Number(f[0], file, line), Number(f[1], file, line)};
    if (!clips.contains(r.Sound_Number)) Bad(file, line, QStringLiteral("no spoken clip %1").arg(r.Sound_Number));
    rows << r;
  }
  // The draw never takes the last row: the others must cover every result.
  for (int p = 0; p <= 100; ++p) {
    bool fits = false;
    // Both bounds are inclusive: 0-49 with 50-100 leaves no gap, but 0-49 with 51-100 fails at 50.
    // With one row or none, nothing is tested and 0 points already fails.
    for (int i = 0; i + 1 < rows.size() && !fits; ++i) fits = rows[i].Lowest_Points <= p && p <= rows[i].Highest_Points;
    if (!fits) Bad(file, 0, QStringLiteral("no text for %1 points").arg(p));
  }
  course.Write(QStringLiteral("data/pal") + course.Product_Code() + QStringLiteral(".khk"), Feedback_File_Bytes(rows));

  QStringList lines;
  // Not read through Rows: here a line starting with "#" or holding "|" is kept as text.
  for (const QString& line : course.Sample_Ansi_Text(QStringLiteral("scoring/kumupal.txt")).split(u'\n'))
    if (!line.trimmed().isEmpty()) lines << line.trimmed();
  course.Write(QStringLiteral("data/KumuPal.khk"), Cumulative_Feedback_Bytes(lines));
}

void Write_Screen_Helps(mkcourse::Course& course) {
  for (const QString& file : course.Sample_Files(QStringLiteral("screen_help"), QStringLiteral("*.txt"))) {
    // The source's base name goes unchanged into the target name, so leading zeros must stand in
    // the source file's name.
    const QString number = QFileInfo(file).completeBaseName();
    course.Write(QStringLiteral("tehtavat/") + course.Product_Code() + number + QStringLiteral(".sa2"),
                 Screen_Help_File_Bytes(course.Sample_Text(file).trimmed()));
  }
}

void Write_Scoring(mkcourse::Course& course) {
  Write_Penalties(course);
  Write_Feedback(course);
  Write_Screen_Helps(course);
}

mkcourse::Step_Registration step(45, "scoring and feedback", Write_Scoring);

}  // namespace
