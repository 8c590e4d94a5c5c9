/*
 * Reads the exercise table file into Course_Exercise_Array and copies it into the flat
 * Exercise_List, counted from 1. A missing or unreadable file ends the program with a message, so
 * the loader returns only with both tables filled. Exercise_Table_Bytes turns a table back into
 * bytes in the same record order, and Largest_Exercise_Number needs the list loaded first.
 */
#include "core/exercise_list.h"

#include <algorithm>

#include "core/fatal_road.h"
#include "core/program_settings.h"
#include "platform/dialogs.h"
#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {

// The list's first upper bound; loading extends it when the table holds more exercises.
constexpr int kListUpper = 505;
constexpr int kFatalExitCode = 1;

// Never returns, so callers need no error path after it. The message comes first, while the
// program's resources are still in place.
[[noreturn]] void Fatal(const QString& text) {
  platform::Message_Box(text, platform::MsgButtons::Ok, platform::MsgIcon::Critical, QStringLiteral("Virhe"));
  Release_On_Fatal_Error();
  End_Process(kFatalExitCode);
}

[[noreturn]] void Missing_Table(const QString& name) {
  const QString crlf = QStringLiteral("\r\n");
  Fatal(QStringLiteral("Ohjelman avauksessa tapahtui virhe!") + crlf + crlf + QStringLiteral("Tietokoneesi kansiosta ") +
        Data_Folder + QStringLiteral(" puuttuu tiedosto: ") + name + QStringLiteral(".") + crlf + crlf +
        QStringLiteral("Ohjelman suoritus lopetetaan."));
}

[[noreturn]] void Damaged_Table(const QString& name) {
  const QString crlf = QStringLiteral("\r\n");
  Fatal(QStringLiteral("Ohjelmatiedoston avauksessa tapahtui virhe!") + crlf + crlf + QStringLiteral("Tiedosto ") + name +
        QStringLiteral(" voi olla varattu tai vioittunut. Jos tiedosto on vioittunut, kopioi se CD-levyltä kansioon: ") +
        Data_Folder + QStringLiteral(".") + crlf + crlf + QStringLiteral("Ohjelman suoritus lopetetaan."));
}

}  // namespace

std::int16_t ExerciseEntry::Number_After_Kind() const {
  // Fewer than two bytes give 0. The low byte comes first on any machine: 05 01 reads as 261.
  if (Reserved.size() < 2) return 0;
  return qFromLittleEndian<std::int16_t>(Reserved.constData());
}

int CourseExerciseTable::Index(int course, int section, int exercise) {
  if (course < 1 || course > kCourses || section < 1 || section > kSections || exercise < 1 || exercise > kExercises)
    throw platform::VbError(platform::VbError::Subscript, "Subscript out of range");
  // The course varies fastest: course 2, section 1, exercise 1 is record 1, while course 1,
  // section 2, exercise 1 is record kCourses.
  return (course - 1) + kCourses * (section - 1) + kCourses * kSections * (exercise - 1);
}

int CourseExerciseTable::Checked(int record) {
  if (record < 0 || record >= kEntries) throw platform::VbError(platform::VbError::Subscript, "Subscript out of range");
  return record;
}

void Load_Exercise_List() {
  const QString name = Product_Code + QStringLiteral(".KT");
  const QString path = platform::Resolve_Path_Case(Data_Folder + name);
  // A path that still begins with a drive letter after resolving counts as a missing file.
  if (platform::Is_Drive_Letter_Path(path) || !QFileInfo(path).isFile()) Missing_Table(name);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) Damaged_Table(name);
  const QByteArray bytes = file.readAll();
  // readAll returns what it got even when reading fails, so the error state has to be asked
  // separately.
  if (file.error() != QFileDevice::NoError) Damaged_Table(name);
  file.close();

  // A table that ends early, between two records or inside one, leaves every
  // field it no longer holds empty.
  Course_Exercise_Array.Clear();
  platform::RecordReader reader(bytes);
  try {
    for (int record = 0; record < CourseExerciseTable::kEntries && reader.Remaining() > 0; ++record)
      visit(reader, Course_Exercise_Array.Stored(record));
  } catch (const platform::VbError& e) {
    // PastEnd means the file stopped inside a record, which is accepted. Another error empties the
    // half-filled table and ends the program.
    if (e.code() != platform::VbError::PastEnd) {
      Course_Exercise_Array.Clear();
      Damaged_Table(name);
    }
  }

  Exercise_List.ReDim(0, kListUpper);
  std::int32_t i = 0;
  for (int course = 1; course <= CourseExerciseTable::kCourses; ++course)
    for (int section = 1; section <= CourseExerciseTable::kSections; ++section)
      for (int exercise = 1; exercise <= CourseExerciseTable::kExercises; ++exercise) {
        // Counting up before storing leaves entry 0 blank; the first exercise is entry 1.
        ++i;
        if (i > Exercise_List.UBound()) Exercise_List.ReDim_Preserve(i);
        // The order changes here: the file runs through courses fastest, the list through
        // exercises fastest.
        Exercise_List[i] = Course_Exercise_Array(course, section, exercise);
      }
  Exercise_List_Count = i;
}

QByteArray Exercise_Table_Bytes(const CourseExerciseTable& table) {
  platform::RecordWriter writer;
  for (int record = 0; record < CourseExerciseTable::kEntries; ++record) {
    // The copy is needed because visit takes a changeable entry and the table is const.
    ExerciseEntry entry = table.Stored(record);
    visit(writer, entry);
  }
  return writer.Bytes();
}

int Largest_Exercise_Number() {
  // Starting from 0 makes an empty list give 0, and blank entries cannot raise the result.
  int largest = 0;
  for (const ExerciseEntry& e : Exercise_List) largest = std::max(largest, static_cast<int>(e.Number));
  return largest;
}
