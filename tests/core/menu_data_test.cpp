// The menu's data files: exercise types, grade scale, courses and sections, the
// exercise index and the running numbers.
#include "core/current_exercise.h"
#include "core/exercise_list.h"
#include "core/program_settings.h"
#include "core/menu_data.h"
#include "menu_writers.h"
#include "support/fakes.h"
#include "support/process_end.h"
#include "platform/cipher.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QFile>

using platform::VbArray;
using test_support::CatchProcessEnd;
using test_support::Process_Ended;
using test_support::ScriptedDialogs;
using test_support::TempFolder;

namespace {

// The menu's loaders and lookups are tested by writing small data files into a temporary folder,
// loading them into the program's global tables and checking what the tables and lookups then
// give. The fixture empties or sizes the tables a test starts from, since they are globals shared
// by the tests. A load of a faulty or absent file is run through Ends, which turns the end of the
// program into a checked result. The running number and exercise index tests read no file: they
// fill the course table or exercise list directly.
class MenuData : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tests join file names straight onto Data_Folder, so the slash at its end is needed.
    Data_Folder = dir.Path() + QStringLiteral("data/");
    Exercise_Type_Table.Erase();
    Grade_Thresholds.Erase();
    Grade_Labels.Erase();
    // Courses are numbered 1 to 6, and the course file is read into this range.
    Course_Table.ReDim(1, 6);
    Current_Course = 1;
    Current_Section = 1;
  }
  void Write(const QString& name, const QStringList& lines) const {
    dir.Write(QStringLiteral("data/") + name, mkcourse::Menu_Text_File(lines));
  }
  // Runs a load that must end the program; gives the one message shown.
  template <class F>
  QString Ends(F load, int code, int exits) {
    // The load shows a message before it ends the program, so the dialogs must have their Ok ready
    // before load() runs.
    ScriptedDialogs dialogs;
    dialogs.Answer_All(platform::MsgResult::Ok);
    // While this object lives, the end of the program arrives as a Process_Ended exception, so the
    // test itself goes on.
    CatchProcessEnd ends;
    try {
      load();
      ADD_FAILURE() << "the load went on";
    } catch (const Process_Ended& e) {
      EXPECT_EQ(e.code, code);
    }
    // The code and the exits count together tell the ways of ending apart: the type and grade
    // loads give code 0 with one exit, the course load gives code 1 with none.
    EXPECT_EQ(ends.exits, exits);
    EXPECT_EQ(dialogs.Shown_Boxes().size(), 1u);
    // value(0) gives an empty string when no message was shown, so the caller's text check fails
    // instead of reading past the list.
    return dialogs.Texts().value(0);
  }

  TempFolder dir;
};

// Only part of the message, so callers look for it with contains.
QString Damaged(const QString& name) {
  return QStringLiteral("Tiedosto ") + name + QStringLiteral(" voi olla varattu tai vioittunut.");
}

// Counts go to courses 1, 2, 3 and on: {3, 0, 3} leaves course 2 without sections. More than six
// counts would run past the table.
void Set_Courses(std::initializer_list<int> counts) {
  Course_Table.ReDim(1, 6);
  int c = 1;
  for (int n : counts) Course_Table[c++].Section_Count = static_cast<std::int16_t>(n);
}

}  // namespace

TEST_F(MenuData, ExerciseTypesAreReadRowByRowAndLookedUpExactly) {
  QList<ExerciseType> rows;
  for (int j = 0; j < 18; ++j)
    rows.append({QStringLiteral("tyyppi%1").arg(j), QStringLiteral("nimi%1").arg(j), QStringLiteral("S%1").arg(j)});
  rows[3].Listed_Name = QStringLiteral("Kuuntelu");
  rows[3].Dispatch_Name = QStringLiteral("Kumman kuulet");
  rows[5].Listed_Name = QStringLiteral("Kuuntelu");  // a later row of the same listed name is never found
  QStringList lines = mkcourse::Exercise_Types_Lines(rows);
  // The first line holds the index of the last row, not the number of rows: 18 rows give 17, and
  // the table runs from 0 to 17.
  ASSERT_EQ(lines[0], QStringLiteral("17"));
  lines << QStringLiteral("ylimääräinen rivi");  // lines after the last row are ignored
  Write(QStringLiteral("ht.ht"), lines);

  Load_Exercise_Types(Data_Folder + QStringLiteral("ht.ht"));
  ASSERT_EQ(Exercise_Type_Table.LBound(), 0);
  ASSERT_EQ(Exercise_Type_Table.UBound(), 17);
  EXPECT_EQ(Exercise_Type_Table[17], rows[17]);
  EXPECT_EQ(Exercise_Type_Row_By_Listed_Name(QStringLiteral("Kuuntelu")), 3);
  EXPECT_EQ(Exercise_Type_Row_By_Listed_Name(QStringLiteral("kuuntelu")), -1);  // case counts
  EXPECT_EQ(Exercise_Type_Row_By_Dispatch_Name(QStringLiteral("Kumman kuulet")), 3);
  // "Kuuntelu" stands only as a listed name, so the search by dispatch name must not find it; row
  // 3 carries a different text in each field to show this.
  EXPECT_EQ(Exercise_Type_Row_By_Dispatch_Name(QStringLiteral("Kuuntelu")), -1);
}

TEST_F(MenuData, ShortTypeFileEndsTheProgramKeepingTheRowsRead) {
  // Two rows announced, one and a half given.
  Write(QStringLiteral("ht.ht"), {QStringLiteral("1"), QStringLiteral("Aukko"), QStringLiteral("Aukko"),
                                  QStringLiteral("A"), QStringLiteral("Sanelu")});
  const QString text = Ends([&] { Load_Exercise_Types(Data_Folder + QStringLiteral("ht.ht")); }, 0, 1);
  EXPECT_TRUE(text.startsWith(QStringLiteral("Ohjelmatiedoston avauksessa tapahtui virhe!"))) << text.toStdString();
  EXPECT_TRUE(text.contains(Damaged(QStringLiteral("ht.ht"))));
  // The table has its full size, rows 0 and 1, although the file broke off inside row 1; row 0 was
  // complete and stays usable.
  ASSERT_EQ(Exercise_Type_Table.UBound(), 1);
  EXPECT_EQ(Exercise_Type_Table[0].Symbol_Text, QStringLiteral("A"));

  const QString missing = Ends([&] { Load_Exercise_Types(Data_Folder + QStringLiteral("puuttuu.ht")); }, 0, 1);
  EXPECT_TRUE(missing.contains(QStringLiteral("puuttuu tiedosto: puuttuu.ht."))) << missing.toStdString();
}

TEST_F(MenuData, GradeIsTheFirstThresholdAtOrAboveTheValue) {
  Write(QStringLiteral("arvosana.asr"),
        mkcourse::Grade_Scale_Lines(QStringLiteral("Asteikko"), {{50, QStringLiteral("5")}, {70, QStringLiteral("7")},
                                                                 {90, QStringLiteral("9")}, {100, QStringLiteral("10")}}));
  Load_Grade_Scale(Data_Folder + QStringLiteral("arvosana.asr"));
  EXPECT_EQ(Grade_Scale_Name, QStringLiteral("Asteikko"));
  // Row 0 is an empty row before the file's grades, which start at row 1. The search must pass it
  // by, or the values -5 and 0 would get its empty label instead of "5".
  EXPECT_EQ(Grade_Thresholds[0], 0);
  EXPECT_EQ(Grade_Labels[0], QString());
  // Each threshold is the top of its grade: 50 still gives "5", while 51 passes 50 and stops at
  // 70, giving "7". 101 is above the last threshold and gets no grade.
  const std::pair<int, const char*> cases[] = {{-5, "5"}, {0, "5"},  {50, "5"}, {51, "7"},
                                               {90, "9"}, {91, "10"}, {100, "10"}, {101, ""}};
  for (const auto& [value, label] : cases) EXPECT_EQ(Grade_For_Value(value), QString::fromUtf8(label)) << value;

  // Thresholds are taken in file order, not sorted.
  Write(QStringLiteral("sekaisin.asr"),
        mkcourse::Grade_Scale_Lines(QStringLiteral("S"), {{80, QStringLiteral("hyvä")}, {40, QStringLiteral("heikko")}}));
  Load_Grade_Scale(Data_Folder + QStringLiteral("sekaisin.asr"));
  // 80 comes first in the file and is already at or above 30, so the search stops there and never
  // reaches 40. For 81 neither threshold is high enough.
  EXPECT_EQ(Grade_For_Value(30), QStringLiteral("hyvä"));
  EXPECT_EQ(Grade_For_Value(81), QString());

  // A new scale replaces the old one; a count of 0 gives no grade at all.
  Write(QStringLiteral("tyhja.asr"), {QStringLiteral("Tyhjä"), QStringLiteral("0")});
  Load_Grade_Scale(Data_Folder + QStringLiteral("tyhja.asr"));
  EXPECT_EQ(Grade_Thresholds.UBound(), 0);
  EXPECT_EQ(Grade_For_Value(0), QString());
}

TEST_F(MenuData, GradeScaleWithAThresholdThatIsNoNumberEndsTheProgram) {
  Write(QStringLiteral("arvosana.asr"), {QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("50"),
                                         QStringLiteral("5"), QStringLiteral("paljon"), QStringLiteral("10")});
  // The first pair, 50 and "5", is read whole; the load stops at "paljon", where the second
  // threshold should be.
  const QString text = Ends([&] { Load_Grade_Scale(Data_Folder + QStringLiteral("arvosana.asr")); }, 0, 1);
  EXPECT_TRUE(text.contains(Damaged(QStringLiteral("arvosana.asr"))));
  EXPECT_EQ(Grade_Labels[1], QStringLiteral("5"));  // the grade read before the fault stays
  EXPECT_EQ(Grade_For_Value(40), QStringLiteral("5"));
}

TEST_F(MenuData, CourseFileGivesCoursesAndTheirSections) {
  // The writer's lines, then a trimmed comment, blank lines, a course without
  // sections, and a last line without CR LF, which is no line.
  QStringList lines = mkcourse::Course_Sections_Lines(
      {{2, 3, 2, QStringLiteral("3. luokka, kevät"), {QStringLiteral("Koulussa"), QStringLiteral("  Lemmikit  ")}},
       {1, 3, 1, QStringLiteral("3. luokka, syksy"), {QStringLiteral("Hej!")}}});
  lines.insert(1, QStringLiteral("   ; kommentti"));
  lines.insert(2, QStringLiteral("   "));
  lines << QStringLiteral("4;4;0;4. luokka");
  QByteArray bytes = mkcourse::Menu_Text_File(lines);
  // The tail is enciphered by itself and added after the finished bytes, so that it gets no CR LF.
  QByteArray tail = "Viimeinen";
  platform::SalaaTeksti(tail);
  dir.Write(QStringLiteral("data/LX.ppd"), bytes + tail);

  Load_Course_Sections();
  // Course 2 stands before course 1 in the file: the number in the line picks the row, not the
  // order of the lines.
  EXPECT_EQ(Course_Table[2].Name, QStringLiteral("3. luokka, kevät"));
  EXPECT_EQ(Course_Table[2].Value_A, 3);
  EXPECT_EQ(Course_Table[2].Value_B, 2);
  EXPECT_EQ(Course_Table[2].Section_Count, 2);
  // Section names count from 1, and the spaces around the name in the file are gone.
  EXPECT_EQ(Course_Table[2].Section_Names[2], QStringLiteral("Lemmikit"));
  EXPECT_EQ(Course_Table[1].Section_Count, 1);
  EXPECT_EQ(Course_Table[4].Name, QStringLiteral("4. luokka"));
  EXPECT_EQ(Course_Table[4].Section_Count, 0);
  // Had the unfinished last line been taken as a line, "Viimeinen" would stand here as the first
  // section of course 4.
  EXPECT_EQ(Course_Table[4].Section_Names[1], QString());
}

TEST_F(MenuData, CourseFileBreakingItsFormEndsTheProgram) {
  const QString course = QStringLiteral("1;3;1;Kurssi");
  struct Case {
    const char* why;
    QStringList lines;
  };
  const Case cases[] = {
      {"course 7", {QStringLiteral("7;3;1;Kurssi")}},
      {"section first", {QStringLiteral("Osio"), course}},
      {"three fields", {QStringLiteral("1;3;Kurssi")}},
      {"a is no number", {QStringLiteral("1;kolme;1;Kurssi")}},
      // A section name beginning with a digit is read as a course line.
      {"digit first", {course, QStringLiteral("2 kertaa viikossa")}},
      // The course exercise table holds three sections of each course.
      {"fourth section", {course, QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}},
  };
  // The load takes no path and reads LX.ppd from Data_Folder, so each case writes over the file of
  // the one before.
  for (const Case& c : cases) {
    Write(QStringLiteral("LX.ppd"), c.lines);
    const QString text = Ends([] { Load_Course_Sections(); }, 1, 0);
    EXPECT_TRUE(text.contains(Damaged(QStringLiteral("LX.ppd")))) << c.why;
  }
  // The last case left its file behind; it must go before the message for an absent file can be
  // seen.
  QFile::remove(Data_Folder + QStringLiteral("LX.ppd"));
  EXPECT_TRUE(Ends([] { Load_Course_Sections(); }, 1, 0).contains(QStringLiteral("puuttuu tiedosto: LX.ppd.")));
}

TEST_F(MenuData, RunningNumbersCountTheSectionsOfEarlierCourses) {
  Set_Courses({3, 3, 2, 3, 3, 3});
  Current_Course = 3;
  Current_Section = 2;
  // Courses 1 and 2 have 3 + 3 sections, so section 2 of course 3 is number 8. Each section takes
  // 20 exercise numbers: 7 * 20 + 5 = 145.
  EXPECT_EQ(Section_Running_Number(2), 8);
  EXPECT_EQ(Exercise_Running_Number(5), 145);

  // A course without sections adds nothing for the courses after it.
  Set_Courses({3, 0, 3});
  Current_Course = 3;
  Current_Section = 1;
  // 3 + 0 + 1 = 4, and the first exercise of that section is 3 * 20 + 1 = 61.
  EXPECT_EQ(Section_Running_Number(1), 4);
  EXPECT_EQ(Exercise_Running_Number(1), 61);

  // With three sections everywhere the running numbers are 1 to 24 and 1 to 360.
  Set_Courses({3, 3, 3, 3, 3, 3});
  int section = 0, exercise = 0;
  // The globals themselves are the loop variables, because Exercise_Running_Number takes only the
  // exercise and finds the course and section in them. The last round ends at exercise 17 * 20 +
  // 20 = 360.
  for (Current_Course = 1; Current_Course <= 6; ++Current_Course)
    for (Current_Section = 1; Current_Section <= 3; ++Current_Section) {
      EXPECT_EQ(Section_Running_Number(Current_Section), ++section);
      for (std::int16_t p = 1; p <= 20; ++p) EXPECT_EQ(Exercise_Running_Number(p), ++exercise);
    }
}

TEST_F(MenuData, ExerciseIndexPointsToTheLastEntryOfANumber) {
  Exercise_List.ReDim(0, 6);
  const int numbers[] = {0, 5, 9, 5, 0, 2, 0};
  for (int p = 0; p <= 6; ++p) Exercise_List[p].Number = static_cast<std::int16_t>(numbers[p]);
  Build_Exercise_Index();
  // The index reaches up to the largest number in the list, here 9, not to the length of the list.
  ASSERT_EQ(Exercise_Index.UBound(), 9);
  // Number 5 stands at places 1 and 3, and the later place wins.
  EXPECT_EQ(Exercise_Index[5], 3);
  EXPECT_EQ(Exercise_Index[9], 2);
  EXPECT_EQ(Exercise_Index[2], 5);
  EXPECT_EQ(Exercise_Index[0], 6);  // the empty entries: the last one
  // No entry has the number 7, so its place stays 0. A 0 therefore does not by itself mean that
  // the entry at place 0 was found.
  EXPECT_EQ(Exercise_Index[7], 0);

  Exercise_List[4].Number = -1;
  // A negative number has no place in the index; the error goes to the caller as an exception,
  // without a message or an end of the program.
  EXPECT_THROW(Build_Exercise_Index(), platform::VbError);
  // SetUp does not touch the exercise list, so the test empties it itself and leaves no -1 for a
  // later test.
  Exercise_List.Erase();
}
