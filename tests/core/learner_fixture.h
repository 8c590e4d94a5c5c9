#pragma once
#include "core/exercise_list.h"
// A learner folder of the test's own with the program's learner globals set
// to a known state and put back afterwards.
#include "core/current_exercise.h"
#include "core/display_settings.h"
#include "core/learner_account.h"
#include "core/learner_data.h"
#include "core/program_settings.h"
#include "core/learner_code.h"
#include "platform/services.h"
#include "support/fakes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

class LearnerFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldIterations_ = Password_Iterations;
    Password_Iterations = 10;  // fast forms; a check reads the count from the form itself
    Learner_Folder = dir.Path();
    Program_Folder = dir.Path();
    Ini_Register = 1;
    Ini_Error_Log = 1;
    Ini_Sound = 1;
    Program_Level_Text = QStringLiteral("1");
    Language_Section = QStringLiteral("ruotsi");
    Register_Slot_Number = 1;
    Current_Course = 3;
    Learner_Account = LearnerAccount{};
    Learner_Data = LearnerData{};
    Learner_Data_Path.clear();
    Session_Pending = 0;
    Saving_Disabled = 0;
    Learner_Session_Open = true;  // as after a sign-in
    Save_Failure_Told = false;
    Session_Learner_Name.clear();
    Reset_Display_Settings();
    platform::Generator().Seed(7);
    Set_Largest_Exercise(20);
    hooks.login_name_text = [this] { return typedName; };
    hooks.login_password_text = [this] { return typedPassword; };
    oldHooks_ = Set_Learner_Data_Hooks(hooks);
  }
  void TearDown() override {
    Learner_Session_Open = false;
    Set_Learner_Data_Hooks(oldHooks_);
    Password_Iterations = oldIterations_;
  }
  // Puts the hooks of the fixture back after a test changed them.
  void Apply_Hooks() { Set_Learner_Data_Hooks(hooks); }

  QByteArray File_Bytes(const QString& path) const {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QStringList Files_In_Learner_Folder(const QString& pattern) const {
    return QDir(dir.Path()).entryList({pattern}, QDir::Files, QDir::Name);
  }
  QString Run_Log() const { return QString::fromLatin1(File_Bytes(dir.File(QStringLiteral("virheet.log")))); }

  test_support::TempFolder dir;
  test_support::FakeClock clock;
  test_support::ScriptedDialogs dialogs;
  Learner_Data_Hooks hooks;
  // A course exercise list whose exercises are numbered 1 to the largest.
  static void Set_Largest_Exercise(int largest) {
    Exercise_List.ReDim(0, largest + 1);
    for (int i = 1; i <= largest; ++i) Exercise_List[i].Number = static_cast<std::int16_t>(i);
  }
  QString typedName, typedPassword;

 private:
  int oldIterations_ = 0;
  Learner_Data_Hooks oldHooks_;
};
