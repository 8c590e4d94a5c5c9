// The sample course's penalty table, feedback texts and screen helps read back
// with the program's own readers.
#include "core/current_exercise.h"
#include "core/program_settings.h"
#include "core/text_files.h"
#include "course_builder.h"
#include "exercise/final_feedback.h"
#include "exercise/scoring.h"
#include "support/fakes.h"
#include "support/process_end.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(SampleScoring, TablesAndHelpsLoad) {
  test_support::TempFolder tmp;
  test_support::ScriptedDialogs dialogs;  // any box fails the test
  test_support::CatchProcessEnd ends;
  const QString course = tmp.File(QStringLiteral("course/"));
  mkcourse::Build_Course(mkcourse::Default_Sample_Dir(), course);
  Data_Folder = course + QStringLiteral("data/");
  Exercise_Folder = course + QStringLiteral("tehtavat/");
  Product_Code = QStringLiteral("qal");

  Load_Score_Table(Data_Folder + QStringLiteral("Pisteet.khk"));
  // The dictation of section 1 (type 3, sub-type 1, level A).
  Current_Exercise_Type = 3;
  Current_Exercise_Subtype = 1;
  Current_Exercise_Variant = 1;
  EXPECT_FLOAT_EQ(Penalty_Factor(3), 0.20f);
  EXPECT_FLOAT_EQ(Penalty_Factor(6), 0.05f);

  Load_Cumulative_Feedback();
  Count_Feedback_Categories();
  EXPECT_EQ(Feedback_Category_Total, 6);
  Load_Feedback_Texts();
  ASSERT_GE(Feedback_Texts.UBound(), 1);
  EXPECT_EQ(Feedback_Texts[7].Text_1, QStringLiteral("Hienoa! Kaikki oikein."));

  QString help;
  ASSERT_TRUE(Read_Exercise_Extra_Text(5, help, QStringLiteral(".sa2")));
  EXPECT_TRUE(help.contains(QStringLiteral("Kirjoita puuttuvat sanat aukkoihin.")));
  Penalty_Table = {};
  Feedback_Texts = {};
}

}  // namespace
