#pragma once
// The menu tests' start: the settings and tables of the shared sample course,
// and its test learner signed in with a learner folder of the test's own.
#include "core/current_exercise.h"
#include "core/general_routines.h"
#include "core/ini_settings.h"
#include "core/learner_account.h"
#include "core/learner_data.h"
#include "core/message_table.h"
#include "core/exercise_list.h"
#include "core/program_settings.h"
#include "core/menu_data.h"
#include "core/package_file_names.h"
#include "frame/bar_state.h"
#include "frame/bar_tables.h"
#include "support/sample_course.h"
#include "support/temp_folder.h"

#include <QStringList>

// The shared sample course's settings read, with a copy of its learner folder
// in the test's own folder as the learner folder.
inline void Read_Sample_Course_With_Own_Learners(const test_support::TempFolder& dir) {
  const QString course = test_support::Shared_Sample_Course();
  Init_Program_Defaults();
  Program_Folder = dir.Path();
  Read_Ini_File(QStringList{QStringLiteral("/INI:") + course + QStringLiteral("lumora.ini")});
  test_support::Copy_Folder(Learner_Folder, dir.Path() + QStringLiteral("oppilaat/"));
  Learner_Folder = dir.Path() + QStringLiteral("oppilaat/");
}

// True when the test learner's files were read.
inline bool Start_Sample_Course_As_Test_Learner(const test_support::TempFolder& dir) {
  Read_Sample_Course_With_Own_Learners(dir);
  Init_Exercise_Types();
  Load_Message_Table();
  Load_Exercise_List();
  Load_Course_Sections();
  Load_Exercise_Types(Data_Folder + QStringLiteral("ht.ht"));
  if (!Read_Learner_File(QStringLiteral("TESTI OPPILAS"))) return false;
  Load_Learner_Data();
  Current_Course = 1;
  // The bars as the program loads them before it shows the main menu.
  Build_Package_File_Names();
  Load_Bar_Graphics();
  Bar_State.Tyhjä();
  Bar_State.Päävalikko();
  return true;
}
