// The sample course's message table and excluded words load in the program.
#include "core/general_routines.h"
#include "core/message_table.h"
#include "core/program_settings.h"
#include "core/text_files.h"
#include "course_builder.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

TEST(SampleCourse, MessageTableAndExcludedWordsLoad) {
  test_support::TempFolder dir;
  const QString out = dir.Path() + QStringLiteral("course/");
  mkcourse::Build_Course(mkcourse::Default_Sample_Dir(), out);
  Data_Folder = out + QStringLiteral("data/");
  Product_Code = QStringLiteral("qal");

  Load_Message_Table();
  EXPECT_EQ(Get_Message_Text(1), QStringLiteral("Tervetuloa Kivo-Lumoraan!"));

  Load_Excluded_Words();
  EXPECT_TRUE(Excluded_Words.startsWith(QStringLiteral("\r\nen\r\nett\r\n")));
  EXPECT_EQ(Strip_Leading_Article(QStringLiteral("Ett par skor"), 50), QStringLiteral("skor"));
  EXPECT_EQ(Strip_Leading_Article(QStringLiteral("att springa"), 50), QStringLiteral("springa"));
  EXPECT_EQ(Strip_Leading_Article(QStringLiteral("de"), 50), QStringLiteral("de"));
}
