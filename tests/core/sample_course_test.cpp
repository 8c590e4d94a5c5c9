// The sample course that mkcourse writes is read by the program's own readers.
#include "core/exercise_list.h"
#include "core/extra_ini.h"
#include "core/general_routines.h"
#include "core/message_table.h"
#include "core/program_settings.h"
#include "core/text_files.h"
#include "exercise/exercise_loaders.h"
#include "core/ini_settings.h"
#include "course_builder.h"
#include "support/fakes.h"
#include "support/process_end.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

namespace {

// Compared letter for letter with the table's entries, so capitals count here, unlike in the
// header check further down.
const QStringList kTypes = {QStringLiteral("Aukko"),     QStringLiteral("Cloze"),         QStringLiteral("Valinta"),
                            QStringLiteral("Muunnos"),   QStringLiteral("Sääntö"),        QStringLiteral("Sanelu"),
                            QStringLiteral("Yhdistely"), QStringLiteral("Kuvasana"),      QStringLiteral("Ristikko"),
                            QStringLiteral("Piilosana"), QStringLiteral("Kumman kuulet"), QStringLiteral("L/K ymmärtäminen"),
                            QStringLiteral("Isokuva"),   QStringLiteral("Dialogi")};

// The steps build on one another: the ini file sets the folders, and the exercise list is loaded
// after that. The results land in globals, which the checks read.
TEST(SampleCourse, IniFileAndExerciseTableReadAsWritten) {
  test_support::TempFolder tmp;
  test_support::ScriptedDialogs dialogs;  // any box would fail the test
  test_support::CatchProcessEnd ends;
  const QString course = tmp.File(QStringLiteral("course/"));
  mkcourse::Build_Course(mkcourse::Default_Sample_Dir(), course);

  Init_Program_Defaults();
  Program_Folder = tmp.Path();
  Read_Ini_File(QStringList{QStringLiteral("/INI:") + course + QStringLiteral("lumora.ini")});
  Read_Extra_Ini();
  EXPECT_EQ(Ini_Path, course + QStringLiteral("lumora.ini"));
  EXPECT_EQ(Data_Folder, course + QStringLiteral("data/"));
  EXPECT_EQ(Exercise_Folder, course + QStringLiteral("tehtavat/"));
  EXPECT_EQ(Picture_Folder, course + QStringLiteral("kuvat/"));
  EXPECT_EQ(Sound_Folder, course + QStringLiteral("aanet/"));
  EXPECT_EQ(Sound_Folder_2, course + QStringLiteral("aanet2/"));
  EXPECT_EQ(Learner_Folder, course + QStringLiteral("oppilaat/"));
  EXPECT_EQ(Ini_Login, 1);
  EXPECT_EQ(Ini_Sound, 1);
  EXPECT_EQ(Ini_Help_View, 1);
  EXPECT_EQ(Ini_Register, 1);
  EXPECT_EQ(Ini_Print_Mode, 2);
  EXPECT_EQ(Pale_Choice_Allowed, -1);
  EXPECT_EQ(Silent_Load, 0);

  Load_Exercise_List();
  ASSERT_EQ(Exercise_List_Count, 360);
  // Every exercise carries its running number, so the file's record order shows in the numbers.
  const QByteArray bytes = [&] {
    QFile f(Data_Folder + QStringLiteral("qal.KT"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }();
  // The reader moves on with each entry, so the records have to be taken in file order, and
  // nothing may remain after the 360th.
  platform::RecordReader reader(bytes);
  for (int record = 0; record < 360; ++record) {
    ExerciseEntry e;
    visit(reader, e);
    // In the file the course changes fastest, then the section, then the position, while the
    // number counts positions first. Record 1 is course 2, section 1, position 1, number 61;
    // record 6 is course 1, section 2, position 1, number 21; record 359 is number 5 * 60 + 2 * 20
    // + 20 = 360.
    const int c = record % 6 + 1, s = record / 6 % 3 + 1, x = record / 18 + 1;
    EXPECT_EQ(e.Number, (c - 1) * 60 + (s - 1) * 20 + x) << record;
  }
  EXPECT_EQ(reader.Remaining(), 0);

  QSet<QString> names;
  for (int i = 1; i <= 360; ++i) {
    const ExerciseEntry& e = Exercise_List[i];
    EXPECT_EQ(e.Number, i);
    EXPECT_TRUE(kTypes.contains(e.Type_Name)) << e.Type_Name.toStdString();
    EXPECT_TRUE(QStringList({"A", "AK", "K", "KE", "E"}).contains(e.Level_Letters)) << i;
    names.insert(e.Name);
  }
  EXPECT_EQ(names.size(), 360);  // every exercise has a name of its own
  EXPECT_EQ(Course_Exercise_Array(1, 2, 5).Name, QStringLiteral("Perheeni – aukkotehtävä"));
  // The exercises fill slots 1 to 360; the slots on either side can be read and hold no exercise.
  EXPECT_EQ(Exercise_List[0].Number, 0);
  EXPECT_EQ(Exercise_List[361].Number, 0);

  // Every exercise file of the course stands where the table puts an exercise of its type.
  const QStringList gapFamily = {"Aukko", "Cloze", "Valinta", "Muunnos", "Sääntö"};
  int checked = 0;
  for (int n = 1; n <= 360; ++n) {
    // The number is padded to three digits, so 7 gives qal007. A .tht file is checked by its type
    // family alone, an .eat file by the type in its own header.
    const QString stem = Exercise_Folder + QStringLiteral("qal") + QString::number(n).rightJustified(3, u'0');
    if (QFile::exists(stem + ".tht")) {
      EXPECT_TRUE(gapFamily.contains(Exercise_List[n].Type_Name)) << n;
      ++checked;
    } else if (QFile::exists(stem + ".eat")) {
      // A failed load has to stop the test, since the next line reads a global header that this
      // file would not have filled.
      ASSERT_TRUE(Load_Exercise_File(QString::number(n).rightJustified(3, u'0') + ".eat")) << n;
      EXPECT_EQ(Current_Exercise_Header.Type_Name.toLower(), Exercise_List[n].Type_Name.toLower()) << n;
      ++checked;
    }
  }
  // Without a lower bound the loop would also pass on a folder that holds no exercise files.
  EXPECT_GE(checked, 9);
}

TEST(SampleCourse, MessageTableAndExcludedWordsLoad) {
  test_support::TempFolder dir;
  const QString out = dir.Path() + QStringLiteral("course/");
  mkcourse::Build_Course(mkcourse::Default_Sample_Dir(), out);
  // No ini file is read here, so the folder and the product code behind the loaders' paths are set
  // by hand.
  Data_Folder = out + QStringLiteral("data/");
  Product_Code = QStringLiteral("qal");

  Load_Message_Table();
  EXPECT_EQ(Get_Message_Text(1), QStringLiteral("Tervetuloa Kivo-Lumoraan!"));

  Load_Excluded_Words();
  EXPECT_TRUE(Excluded_Words.startsWith(QStringLiteral("\r\nen\r\nett\r\n")));
  EXPECT_EQ(Strip_Leading_Article(QStringLiteral("Ett par skor"), 50), QStringLiteral("skor"));
  EXPECT_EQ(Strip_Leading_Article(QStringLiteral("att springa"), 50), QStringLiteral("springa"));
  // An article with no word after it is the whole answer, so it is kept.
  EXPECT_EQ(Strip_Leading_Article(QStringLiteral("de"), 50), QStringLiteral("de"));
}

}  // namespace
