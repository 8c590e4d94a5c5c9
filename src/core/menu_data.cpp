/*
 * Fills the main menu's tables from lines of text and answers lookups on them. Each loader hands
 * its file's lines to a parser, which writes straight into the global tables and throws VbError
 * when the form is broken. The running numbers add up the section counts in Course_Table, so they
 * need Load_Course_Sections to have run and Current_Course and Current_Section to be set.
 * Build_Exercise_Index depends on Exercise_List instead and must be run again when that list
 * changes.
 */
#include "core/menu_data.h"

#include "core/current_exercise.h"
#include "core/exercise_list.h"
#include "core/general_routines.h"
#include "core/program_settings.h"
#include "core/text_files.h"
#include "core/text_values.h"
#include "platform/vb.h"

#include <QFileInfo>

using platform::VbArray;
using platform::VbError;

namespace {

// Turns a read past the last line into a VbError, so a file cut short fails at its first missing
// line.
const QString& Line(const VbArray<QString>& lines, long long index) {
  if (!lines.In_Range(index)) throw VbError(VbError::PastEnd, "Input past end of file");
  return lines[index];
}

// A count line: its leading number, made a 16-bit integer.
std::int16_t Count_Of(const QString& line) { return platform::CInt(platform::Val(line)); }

// Course 1 has no courses before it and gives 0; the course itself is not counted.
std::int16_t Sections_Before(std::int16_t course) {
  long long sum = 0;
  for (int c = 1; c < course; ++c) sum += Course_Table[c].Section_Count;
  return platform::To_Int16(sum);
}

}  // namespace

void Parse_Exercise_Types(const VbArray<QString>& lines) {
  const std::int16_t n = Count_Of(Line(lines, 0));
  Exercise_Type_Table.ReDim(0, n);
  for (int j = 0; j <= n; ++j) {
    ExerciseType& row = Exercise_Type_Table[j];
    row.Listed_Name = Line(lines, 3LL * j + 1);
    row.Dispatch_Name = Line(lines, 3LL * j + 2);
    row.Symbol_Text = Line(lines, 3LL * j + 3);
  }
}

void Load_Exercise_Types(const QString& path) { Load_Program_Text_File(path, Parse_Exercise_Types); }

void Parse_Grade_Scale(const VbArray<QString>& lines) {
  Grade_Scale_Name = Line(lines, 0);
  const std::int16_t m = Count_Of(Line(lines, 1));
  if (m < 0) throw VbError(VbError::Subscript, "negative grade count");
  Grade_Thresholds.ReDim(0, m);
  Grade_Labels.ReDim(0, m);
  for (int k = 1; k <= m; ++k) {
    Grade_Thresholds[k] = Text_To_Int16(Line(lines, 2LL * k));
    Grade_Labels[k] = Line(lines, 2LL * k + 1);
  }
}

void Load_Grade_Scale(const QString& path) { Load_Program_Text_File(path, Parse_Grade_Scale); }

void Parse_Course_Sections(const VbArray<QString>& lines) {
  Course_Table.ReDim(1, 6);
  int course = 0;
  int counter = 0;
  // The text after the last CR LF is no line of its own.
  for (int i = lines.LBound(); i < lines.UBound(); ++i) {
    const QString line = platform::Trim(lines[i]);
    if (line.isEmpty() || line.startsWith(u';')) continue;
    // A line that starts with a positive number opens a course, as "2;5;7;Name" opens course 2;
    // any other line is a section name of the open course. A section name must therefore not begin
    // with such a number.
    if (platform::Val(line) > 0) {
      const QStringList fields = line.split(u';');
      if (fields.size() < 4) throw VbError(VbError::Subscript, "course line with fewer than four fields");
      const std::int16_t n = Text_To_Int16(fields[0]);
      if (n < 1 || n > 6) throw VbError(VbError::Subscript, "course number out of range");
      CourseRecord& record = Course_Table[n];
      record.Value_A = Text_To_Int16(fields[1]);
      record.Value_B = Text_To_Int16(fields[2]);
      record.Name = fields[3];
      course = n;
      // Sections are numbered from 1 again in each course; a second line for the same course
      // writes over its earlier section names.
      counter = 0;
      continue;
    }
    if (course == 0) throw VbError(VbError::Subscript, "section name before the first course");
    // The course exercise table has room for so many sections of each course;
    // a further one would number exercises and results past its end.
    if (counter >= CourseExerciseTable::kSections) throw VbError(VbError::Subscript, "too many sections");
    ++counter;
    CourseRecord& record = Course_Table[course];
    // Kept up to date at each name, so the count matches the names stored even if a later line
    // throws.
    record.Section_Count = static_cast<std::int16_t>(counter);
    record.Section_Names[counter] = line;
  }
}

void Load_Course_Sections() {
  const QString name = QStringLiteral("LX.ppd");
  VbArray<QString> lines;
  Read_Data_Text_File(lines, 1, Data_Folder, name);
  try {
    Parse_Course_Sections(lines);
  } catch (const std::exception&) {
    End_On_Damaged_Data_Text_File(Data_Folder, name);
  }
}

// The first pass finds the size and the second fills in positions. With numbers 3, 1, 3 at
// positions 1 to 3, the index runs from 0 to 3, number 3 leads to position 3, number 1 to 2, and
// number 2 stays 0. A negative number throws before the old index is touched.
void Build_Exercise_Index() {
  int largest = 0;
  for (const ExerciseEntry& e : Exercise_List) {
    if (e.Number < 0) throw VbError(VbError::Subscript, "negative exercise number");
    largest = std::max<int>(largest, e.Number);
  }
  Exercise_Index.ReDim(0, largest);
  for (int p = Exercise_List.LBound(); p <= Exercise_List.UBound(); ++p)
    Exercise_Index[Exercise_List[p].Number] = platform::To_Int16(p);
}

// Row 0 is a real type, so a caller must test for -1, not for 0.
int Exercise_Type_Row_By_Listed_Name(const QString& name) {
  for (int j = Exercise_Type_Table.LBound(); j <= Exercise_Type_Table.UBound(); ++j)
    if (Exercise_Type_Table[j].Listed_Name == name) return j;
  return -1;
}

int Exercise_Type_Row_By_Dispatch_Name(const QString& name) {
  for (int j = Exercise_Type_Table.LBound(); j <= Exercise_Type_Table.UBound(); ++j)
    if (Exercise_Type_Table[j].Dispatch_Name == name) return j;
  return -1;
}

// If course 1 has 4 sections and course 2 is current, section 3 gets number 7.
std::int16_t Section_Running_Number(const std::int16_t& section) {
  return platform::To_Int16(static_cast<long long>(Sections_Before(Current_Course)) + section);
}

// Every section takes up 20 numbers, however many exercises it holds. With 4 sections before the
// current course, section 3 and position 5 give (4 + 3 - 1) x 20 + 5 = 125. Results are stored
// under these numbers, so changing a section count in an earlier course shifts them.
std::int16_t Exercise_Running_Number(const std::int16_t& position) {
  const long long sections = static_cast<long long>(Sections_Before(Current_Course)) + Current_Section - 1;
  return platform::To_Int16(platform::To_Int16(platform::To_Int16(sections) * 20LL) + static_cast<long long>(position));
}

// A threshold is the top of its grade and belongs to it: with 40, 70 and 100, both 41 and 70 get
// the second label. The thresholds must rise in file order, since the first that reaches the value
// ends the search.
QString Grade_For_Value(std::int32_t value) {
  for (int k = 1; k <= Grade_Thresholds.UBound(); ++k)
    if (Grade_Thresholds[k] >= value) return Grade_Labels[k];
  return QString();
}
