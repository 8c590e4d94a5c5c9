// The sample course's menu data, read by the program's own readers, agrees with
// its course exercise table; one of its exercises opens through the launcher.
#include "core/current_exercise.h"
#include "core/exercise_list.h"
#include "core/general_routines.h"
#include "core/ini_settings.h"
#include "core/program_settings.h"
#include "course_builder.h"
#include "exercise/exercise_loaders.h"
#include "core/exercise_screens.h"
#include "menu/exercise_launcher.h"
#include "menu/launcher_seams.h"
#include "core/menu_data.h"
#include "core/package_file_names.h"
#include "frame/bar_tables.h"
#include "menu/menu_layout.h"
#include "menu/menu_style.h"
#include "content/sound_queue.h"
#include "exercise/exercise_end.h"
#include "core/learner_account.h"
#include "core/learner_data.h"
#include "exercise/score_items.h"
#include "platform/record_io.h"
#include "support/fakes.h"
#include "support/process_end.h"
#include "support/modal_window.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>

namespace {

// Builds the sample course into a temporary folder for each test and points the program's global
// settings at it through the course's ini file. The defaults are set before that file is read, so
// that its values stand.
class SampleMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    course = dir.Path() + QStringLiteral("course/");
    mkcourse::Build_Course(mkcourse::Default_Sample_Dir(), course);
    Init_Program_Defaults();
    Program_Folder = dir.Path();
    Read_Ini_File(QStringList{QStringLiteral("/INI:") + course + QStringLiteral("lumora.ini")});
    Init_Exercise_Types();
    // The bars as the program loads them before any exercise opens.
    Build_Package_File_Names();
    Load_Bar_Graphics();
  }
  // The exercise list and its index are globals and would otherwise carry their contents into the
  // next test.
  void TearDown() override {
    Exercise_List.Erase();
    Exercise_Index.Erase();
  }

  test_support::TempFolder dir;
  test_support::ScriptedDialogs dialogs;  // any box fails the test
  test_support::CatchProcessEnd ends;
  QString course;
};

QString Rgb(int r, int g, int b) {
  return QString::number(
      Make_Colour(static_cast<std::int16_t>(r), static_cast<std::int16_t>(g), static_cast<std::int16_t>(b)));
}

}  // namespace

TEST_F(SampleMenu, MenuDataAgreesWithTheCourseExerciseTable) {
  Load_Exercise_List();
  Load_Course_Sections();
  Load_Exercise_Types(Data_Folder + QStringLiteral("ht.ht"));
  Load_Grade_Scale(Data_Folder + QStringLiteral("arvosana.asr"));
  Build_Exercise_Index();

  // Six courses of three sections, each section named as its exercises' topic;
  // the running numbers are the exercises' numbers and list positions.
  int section = 0;
  // The program's own globals serve as loop variables because Section_Running_Number and
  // Exercise_Running_Number are given just the position and depend on the current course and
  // section. In course 2, section 3, the running section is 3 + 3 = 6 and position 3 has the
  // number 60 + 40 + 3 = 103.
  for (Current_Course = 1; Current_Course <= 6; ++Current_Course) {
    const CourseRecord& c = Course_Table[Current_Course];
    EXPECT_TRUE(c.Name.contains(QStringLiteral("luokka"))) << c.Name.toStdString();
    ASSERT_EQ(c.Section_Count, 3);
    for (Current_Section = 1; Current_Section <= 3; ++Current_Section) {
      EXPECT_EQ(Section_Running_Number(Current_Section), ++section);
      for (std::int16_t p = 1; p <= 20; ++p) {
        const std::int16_t n = Exercise_Running_Number(p);
        const ExerciseEntry& e = Exercise_List[Exercise_Index[n]];
        EXPECT_EQ(Exercise_Index[n], n);
        EXPECT_EQ(e.Name, Course_Exercise_Array(Current_Course, Current_Section, p).Name);
        EXPECT_TRUE(e.Name.startsWith(c.Section_Names[Current_Section] + QStringLiteral(" – "))) << n;
      }
    }
  }
  EXPECT_EQ(Course_Table[1].Name, QStringLiteral("3. luokka, syksy"));
  EXPECT_EQ(Course_Table[6].Section_Names[3], QStringLiteral("Kesälomalla Ruotsissa"));

  // All eighteen types, each course table type among the listed names.
  ASSERT_EQ(Exercise_Type_Table.UBound(), 17);
  // Table rows count from 0 but type numbers from 1, so row 2 must dispatch to type 3.
  for (int j = 0; j <= 17; ++j) EXPECT_EQ(Exercise_Type_Number(Exercise_Type_Table[j].Dispatch_Name), j + 1);
  for (int n = 1; n <= 360; ++n)
    EXPECT_GE(Exercise_Type_Row_By_Listed_Name(Exercise_List[n].Type_Name), 0) << n;

  // The pairs sit on both sides of a step, where being off by one would change the grade: 39 is
  // still "4" and 40 is "5", 89 is "9" and 90 is "10". A value past 100 gets an empty label.
  const std::pair<int, const char*> grades[] = {{0, "4"}, {39, "4"}, {40, "5"}, {69, "7"}, {70, "8"},
                                                {89, "9"}, {90, "10"}, {100, "10"}, {101, ""}};
  for (const auto& [value, label] : grades) EXPECT_EQ(Grade_For_Value(value), QString::fromUtf8(label)) << value;
}

TEST_F(SampleMenu, DefaultStyleAndCourseLayoutsLoad) {
  Load_Menu_Style(Data_Folder + QStringLiteral("Oletus.mtk"), 0);
  const MenuStyle& s = Menu_Styles[0];
  // The trailing space belongs to the stored name and must survive the reading.
  EXPECT_EQ(s.Name, QStringLiteral("Oletus "));
  EXPECT_EQ(s.Menu_Colour, Rgb(190, 220, 245));
  EXPECT_EQ(s.Active_Exercise_Colour, Rgb(35, 95, 165));
  EXPECT_EQ(s.Menu_Text.Size, 12);
  EXPECT_TRUE(s.Active_Menu_Text.Bold);
  EXPECT_NE(s.Exercise_Colours[2], QStringLiteral("-1"));

  for (int c = 1; c <= 6; ++c) {
    platform::VbArray<Tree_Point> points;
    ASSERT_TRUE(Read_Layout_File(Data_Folder + QStringLiteral("L%1.ppd").arg(c), points));
    // A layout holds nine points, but a course has three sections, so points 4 to 9 must be all
    // zero. X and Y are a point's centre: half the size is added or taken off to reach its edge.
    for (int k = 1; k <= 9; ++k) {
      const Tree_Point& p = points[k];
      if (k <= 3) {
        // Right of the course buttons, inside the picture.
        EXPECT_GT(p.X, 0.25) << c << " " << k;
        EXPECT_LT(p.X + p.Size / 2, 1.0);
        EXPECT_GT(p.Y - p.Size / 2, 0.0);
        EXPECT_LT(p.Y + p.Size / 2, 1.0);
      } else {
        EXPECT_EQ(p, Tree_Point{});
      }
    }
  }
  // A short layout file reads zeros past its end.
  platform::VbArray<Tree_Point> points(1, 9);
  points[1] = {0.5, 0.25, 0.125};
  // A file cut to 30 bytes still loads: point 1 keeps its Y of 0.25 and the missing points read as
  // zero. A file that does not exist is refused instead.
  dir.Write(QStringLiteral("lyhyt.ppd"), Layout_File_Bytes(points).left(30));
  platform::VbArray<Tree_Point> back;
  ASSERT_TRUE(Read_Layout_File(dir.File(QStringLiteral("lyhyt.ppd")), back));
  EXPECT_EQ(back[1].Y, 0.25);
  EXPECT_EQ(back[2], Tree_Point{});
  EXPECT_FALSE(Read_Layout_File(dir.File(QStringLiteral("puuttuu.ppd")), back));

  // Numbers that are none, endless or far beyond a picture: damaged, all points zero.
  for (double bad : {std::nan(""), HUGE_VAL, -1e300, 101.0}) {
    // The bad value sits in point 4, which no sample course uses, yet the whole file is refused
    // and even the valid point 1 comes back zero, so a caller gets no half-read layout. 101.0 is
    // an ordinary number and fails by its size alone.
    points[4] = {0.5, bad, 0.1};
    dir.Write(QStringLiteral("paha.ppd"), Layout_File_Bytes(points));
    EXPECT_FALSE(Read_Layout_File(dir.File(QStringLiteral("paha.ppd")), back)) << bad;
    EXPECT_EQ(back[1], Tree_Point{}) << bad;
  }
}

TEST_F(SampleMenu, ASampleDictationOpensThroughTheLauncher) {
  Load_Exercise_List();
  Load_Course_Sections();
  Load_Exercise_Types(Data_Folder + QStringLiteral("ht.ht"));
  Build_Exercise_Index();
  QString shown;
  // The factory's plain widget takes the place of the dictation screen. Its zero timer fires once
  // Open_Exercise lets events run, notes the titles while the exercise is open and closes the
  // widget, so that the call can return. With w as the timer's context, the callback is dropped if
  // the widget dies first.
  Register_Exercise_Screen(QStringLiteral("frmSanelu"), [&shown] {
    auto* w = new QWidget;
    QTimer::singleShot(0, w, [w, &shown] {
      shown = Window_Title + QStringLiteral(" | ") + Current_Exercise_Header.Title;
      w->close();
    });
    return w;
  });
  Current_Course = 1;
  Current_Section = 1;
  Open_Exercise(Exercise_Running_Number(3));
  EXPECT_EQ(Current_Exercise_Type, 3);
  EXPECT_EQ(Dictation_Exercise_Number, 3);
  EXPECT_EQ(Exercise_Source_Kind, 2);
  EXPECT_GE(Current_Exercise_Header.Items.UBound(), 1);
  EXPECT_TRUE(shown.startsWith(QStringLiteral("3. Hej! Tervehdykset – sanasanelu"))) << shown.toStdString();
  // Closing the widget did not unload it, so the test deletes it. The factory is then unregistered
  // because it refers to the local variable shown.
  delete Loaded_Exercise_Screen(QStringLiteral("frmSanelu"));
  Unregister_Exercise_Screen(QStringLiteral("frmSanelu"));
  frmNappikuvat::Unload();
}

TEST_F(SampleMenu, AnExerciseOpenedAndClosedLeavesItsResultInTheLearnersData) {
  Load_Exercise_List();
  Load_Course_Sections();
  Load_Exercise_Types(Data_Folder + QStringLiteral("ht.ht"));
  Build_Exercise_Index();
  ASSERT_TRUE(Read_Learner_File(QStringLiteral("TESTI OPPILAS")));
  Load_Learner_Data();
  ASSERT_FALSE(Learner_Data_Path.isEmpty());

  // The final feedback window comes up once and the child closes it.
  test_support::ModalWindowWatch feedback(QStringLiteral("frmPalaute"));

  // A dictation screen whose learner answers for 85 points and goes back to the menu.
  Register_Exercise_Screen(QStringLiteral("frmSanelu"), [] {
    auto* w = new QWidget;
    // The score has to be in place before Close_Exercise, which stores the result; the screens are
    // unloaded after that.
    QTimer::singleShot(0, w, [] {
      Score_Items[0].Earned = 85;
      Close_Exercise();
      Unload_Exercise_Screens();
    });
    return w;
  });
  // Course 2, section 3, position 3: the dictation numbered 103.
  Current_Course = 2;
  Current_Section = 3;
  const std::int16_t number = Exercise_Running_Number(3);
  ASSERT_EQ(number, 103);
  ASSERT_EQ(Exercise_List[number].Type_Name, QStringLiteral("Sanelu"));
  // The sample course holds the data file of exercise 3; this one reads the same.
  QFile::copy(Exercise_Folder + QStringLiteral("qal003.eat"), Exercise_Folder + QStringLiteral("qal103.eat"));
  Open_Exercise(number);
  // Qt holds deferred deletions back until an event loop handles them, and none is running here.
  // They are carried out by hand so that the screen is really gone when the test looks it up at
  // the end.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  EXPECT_FALSE(Inside_Exercise);
  EXPECT_EQ(feedback.Count(), 1);
  EXPECT_EQ(Current_Exercise_Type, 0);  // the close marks the exercise over
  EXPECT_EQ(Current_Running_Section, 6);
  EXPECT_EQ(Learner_Data.Exercise_Scores[number], 85);
  EXPECT_EQ(Learner_Data.Exercise_Attempts[number], 1);
  EXPECT_EQ(Learner_Data.Section_Done_Counts[6], 1);
  EXPECT_EQ(Learner_Data.Speed_Game_Allowance[6], 3);
  // The learner file is read again from disk, because the globals checked above would look right
  // even if nothing had been saved.
  QFile file(Learner_Data_Path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  LearnerData stored;
  platform::Read_Record(file.readAll(), stored);
  EXPECT_EQ(stored.Exercise_Scores[number], 85);
  EXPECT_EQ(stored.Exercise_Attempts[number], 1);

  // Here the screen was unloaded by the exercise itself, so there is no widget left for the test
  // to delete.
  EXPECT_EQ(Loaded_Exercise_Screen(QStringLiteral("frmSanelu")), nullptr);
  Unregister_Exercise_Screen(QStringLiteral("frmSanelu"));
  frmNappikuvat::Unload();
}
