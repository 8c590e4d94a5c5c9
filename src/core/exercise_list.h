#pragma once
// The course exercise table: six courses of three sections of twenty exercises,
// read once at start from the data folder's "<product code>.KT". It is kept as
// read (course, section, exercise) and as a flat list searched by number.
#include "platform/record_io.h"
#include "platform/vb_array.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

struct ExerciseEntry {
  QString Type_Text;      // the type as the report prints it
  QString Second_Text;    // unused, kept
  QString Name;
  std::int16_t Number = 0;  // unique over the course; 0 marks an empty entry
  QString Level_Letters;  // "A", "K", "E" as offered, e.g. "AK"
  QString Type_Name;      // the name in the exercise type table
  std::int16_t Kind = 0;  // sub-type
  QByteArray Reserved = QByteArray(6, '\0');  // kept as read
  QString Third_Text;

  // The 16-bit number that the first two reserved bytes hold.
  std::int16_t Number_After_Kind() const;
  bool operator==(const ExerciseEntry&) const = default;
};

template <class A>
void visit(A& a, ExerciseEntry& e) {
  a.field(e.Type_Text);
  a.field(e.Second_Text);
  a.field(e.Name);
  a.field(e.Number);
  a.field(e.Level_Letters);
  a.field(e.Type_Name);
  a.field(e.Kind);
  a.fixed_bytes(e.Reserved, 6);
  a.field(e.Third_Text);
}

// The table as stored: course 1 to 6 runs fastest, then section 1 to 3, then exercise 1 to 20.
class CourseExerciseTable {
 public:
  static constexpr int kCourses = 6, kSections = 3, kExercises = 20;
  static constexpr int kEntries = kCourses * kSections * kExercises;

  ExerciseEntry& operator()(int course, int section, int exercise) { return entries_[Index(course, section, exercise)]; }
  const ExerciseEntry& operator()(int course, int section, int exercise) const {
    return entries_[Index(course, section, exercise)];
  }
  // The records in file order, numbered from 0.
  ExerciseEntry& Stored(int record) { return entries_[Checked(record)]; }
  const ExerciseEntry& Stored(int record) const { return entries_[Checked(record)]; }
  void Clear() { entries_.fill(ExerciseEntry{}); }

  static int Index(int course, int section, int exercise);

 private:
  static int Checked(int record);
  std::array<ExerciseEntry, kEntries> entries_{};
};

inline CourseExerciseTable Course_Exercise_Array;
// Entries 1 to 360 course by course, section by section, exercise innermost; 0 and 361 to 505 empty.
inline platform::VbArray<ExerciseEntry> Exercise_List;
inline std::int32_t Exercise_List_Count = 0;

// Reads the table of the data folder into both forms. A missing or damaged table
// ends the program after its message; a table ending early leaves empty entries.
void Load_Exercise_List();
// The largest exercise number of the list (0 when it is empty).
int Largest_Exercise_Number();
// The stored form of a table: its 360 records one after another.
QByteArray Exercise_Table_Bytes(const CourseExerciseTable& table);
