#pragma once
// The tables the main menu works from, read from the data folder and kept until
// the program ends: the exercise types ("ht.ht"), the grade scale
// ("arvosana.asr"), the courses with their sections ("LX.ppd") and the index
// from exercise number to list position; and the running numbers by which
// exercises and results are stored.
#include "platform/vb_array.h"

#include <QString>

#include <cstdint>

struct ExerciseType {
  QString Dispatch_Name;  // chooses the screen and, by Exercise_Type_Number, the type number
  QString Listed_Name;    // the name the course exercise list may give the type under
  QString Symbol_Text;    // the exercise button draws its first character
  bool operator==(const ExerciseType&) const = default;
};

// Rows 0 to N.
inline platform::VbArray<ExerciseType> Exercise_Type_Table;

// Rows 1 to M are the grades in file order; row 0 stays 0 and "".
inline QString Grade_Scale_Name;
inline platform::VbArray<std::int16_t> Grade_Thresholds;
inline platform::VbArray<QString> Grade_Labels;

struct CourseRecord {
  static constexpr int kMaxSections = 8;
  QString Name;
  std::int16_t Section_Count = 0;
  std::int16_t Value_A = 0;  // the two numbers of the course line, kept as read
  std::int16_t Value_B = 0;
  platform::VbArray<QString> Section_Names{1, kMaxSections};
  bool operator==(const CourseRecord&) const = default;
};

// Courses 1 to 6.
inline platform::VbArray<CourseRecord> Course_Table{1, 6};

// For each exercise number 0 to the largest one, its position in Exercise_List (0 when none).
inline platform::VbArray<std::int16_t> Exercise_Index;

// Each loader reads its file deciphered; a missing file or one whose content
// breaks its form ends the program through the reader's road with its message.
// The rows read before the fault stay filled.
void Load_Exercise_Types(const QString& path);
void Load_Grade_Scale(const QString& path);
// "LX.ppd" of the data folder, read once at start-up. A course may hold no more
// sections than the course exercise table gives it.
void Load_Course_Sections();

// The line parsers behind the loaders: they fill the tables in place and throw
// VbError at the first line that breaks the form.
void Parse_Exercise_Types(const platform::VbArray<QString>& lines);
void Parse_Grade_Scale(const platform::VbArray<QString>& lines);
void Parse_Course_Sections(const platform::VbArray<QString>& lines);

// Rebuilds Exercise_Index from Exercise_List; a later entry with the same number
// wins. A negative exercise number is a VbError.
void Build_Exercise_Index();

// The first row whose listed name (or dispatch name) equals the name exactly; -1 when none.
int Exercise_Type_Row_By_Listed_Name(const QString& name);
int Exercise_Type_Row_By_Dispatch_Name(const QString& name);

// Sections of the courses before Current_Course, plus the section: 1 to 24.
std::int16_t Section_Running_Number(const std::int16_t& section);
// (sections of the earlier courses + Current_Section - 1) x 20 + position.
std::int16_t Exercise_Running_Number(const std::int16_t& position);

// The label of the first grade, in file order, whose threshold is at least the
// value; "" when no threshold reaches it.
QString Grade_For_Value(std::int32_t value);
