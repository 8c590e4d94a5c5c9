/*
 * Builds a small course in a temporary folder and sets the program's global login state to known
 * values for each test. The picture packages are built once for a suite and written into each
 * test's folder, after which Reset_Course remakes the learner folder and can be called again in
 * the middle of a test. Open and Reopen put the login window on those files, and the sign-in hook
 * notes who came in through signIns and signedInAs.
 */
#pragma once
// A course folder of the test's own with the login pictures, two learners
// ("Matti" with KALA, "Liisa" with OMENA) and the login window on it.
#include "content/package_writer.h"
#include "core/current_exercise.h"
#include "core/display_settings.h"
#include "core/exercise_list.h"
#include "core/learner_account.h"
#include "core/learner_data.h"
#include "core/program_settings.h"
#include "learner_step.h"
#include "core/learner_code.h"
#include "login/login_support.h"
#include "login/login_window.h"
#include "login_pictures.h"
#include "platform/vb_timer.h"
#include "support/fakes.h"
#include "support/process_end.h"
#include "support/temp_folder.h"
#include "tool_window_access.h"
#include "support/picture_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <ostream>

// It stands in the global namespace, where QString lives, because GoogleTest finds a printer by
// the type's namespace; failures then show the text itself.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace login_test {

// Missing folders are made first and an old file is replaced. The bytes come back so that a test
// can write a changed file and keep its content for comparison in one step.
inline QByteArray Write_File(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
  return bytes;
}

class LoginTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Drawn once: the packages are the same for every test.
    login_package_ = new QByteArray(Build_Package(mkcourse::Sample_Login_Package(QStringLiteral("qal")).entries));
    const QByteArray jpeg = test_support::Solid_Picture_File(64, 64, QColor(250, 240, 200), "JPEG");
    surface_package_ = new QByteArray(Build_Package(QVector<Package_Source_Entry>{{QStringLiteral("kuvat\\pinnat\\pin001.jpg"), jpeg}}));
  }
  static void TearDownTestSuite() {
    delete login_package_;
    delete surface_package_;
  }

  void SetUp() override {
    // The count is a global that outlives the test, so the old value is kept for TearDown.
    oldIterations_ = Password_Iterations;
    Password_Iterations = 10;
    clock.Set_Now(QDateTime(QDate(2024, 5, 10), QTime(10, 0)));
    Picture_Folder = dir.Path() + QStringLiteral("kuvat/");
    Learner_Folder = dir.Path() + QStringLiteral("oppilaat/");
    Program_Folder = dir.Path();
    Write_File(Picture_Folder + QStringLiteral("Lqal.KIZ"), *login_package_);
    Write_File(Picture_Folder + QStringLiteral("pin.kiz"), *surface_package_);
    Reset_Course();
  }

  // The learner folder with its two learners and the program's login globals as at start.
  void Reset_Course() {
    // Renamed records, new learners and set-aside copies from an earlier scenario go with the
    // folder, so names such as Pekka are unknown again.
    QDir(Learner_Folder).removeRecursively();
    QDir().mkpath(Learner_Folder);
    Product_Code = QStringLiteral("qal");
    Program_Level_Text = QStringLiteral("1");
    Language_Section = QStringLiteral("ruotsi");
    Register_Slot_Number = 1;
    Ini_Register = Ini_Register_Read = 1;
    Ini_Login = 1;
    Ini_Default_Save = 1;
    Ini_Sound = 1;
    Pale_Choice_Allowed = -1;
    Ini_Pale_Backgrounds = 1;
    Login_Loaded_Before = 0;
    Saving_Disabled = 0;
    Learner_Session_Open = false;
    Save_Failure_Told = false;
    Session_Pending = 0;
    Session_Learner_Name.clear();
    Session_Learner_Password.clear();
    Learner_Account = LearnerAccount{};
    Learner_Data = LearnerData{};
    Learner_Data_Path.clear();
    Current_Look_Packages = Look_Packages{};
    Exercise_List.ReDim(0, 21);
    for (int i = 1; i <= 20; ++i) Exercise_List[i].Number = static_cast<std::int16_t>(i);
    Login_Screen_Size = [] { return QSize(1024, 768); };
    // The name is copied at the moment of signing in, since the global learner data may change
    // later. The hook holds this fixture's address, which is why TearDown clears it.
    Login_Succeeded = [this](frmKirjautuminen&) {
      ++signIns;
      signedInAs = Learner_Data.Learner_Name;
    };
    Add_Learner(QStringLiteral("Matti"), QStringLiteral("KALA"));
    Add_Learner(QStringLiteral("Liisa"), QStringLiteral("OMENA"));
  }

  void TearDown() override {
    // The window goes first, while the hooks and globals it worked with still stand.
    window.reset();
    Login_Succeeded = nullptr;
    Login_Screen_Size = nullptr;
    Password_Iterations = oldIterations_;
    Ini_Login = 1;
    Unload_Tool_Window();
  }

  void Add_Learner(const QString& name, const QString& password) {
    mkcourse::Write_Test_Learner(Learner_Folder, {name, password, 20, 3});
  }

  frmKirjautuminen& Open() {
    window = std::make_unique<frmKirjautuminen>();
    window->show();
    return *window;
  }
  // A fresh window, as when the learner comes back to the login.
  frmKirjautuminen& Reopen() {
    // The old window has to be gone before the new one is built: closing a window empties the
    // shared picture stores, and a plain assignment would do that after the new window had filled
    // them.
    window.reset();
    return Open();
  }

  // Whether the register record of the name holds the password.
  bool Record_Holds(const QString& name, const QString& password) {
    // Reading a record overwrites the global account, which an open window also works with, so the
    // account is put back before returning.
    const LearnerAccount kept = Learner_Account;
    const bool found = Read_Learner_File(name);
    const bool holds = found && Password_Matches(password, Learner_Account.Account_Password) &&
                       Learner_Account.Account_Name == Sala_salasana(name);
    Learner_Account = kept;
    return holds;
  }
  bool Register_File_Of(const QString& name) const { return QFileInfo::exists(Learner_File_Path(name)); }

  test_support::TempFolder dir;
  test_support::FakeClock clock;
  test_support::ScriptedDialogs dialogs;
  std::unique_ptr<frmKirjautuminen> window;
  int signIns = 0;
  QString signedInAs;

 private:
  int oldIterations_ = 0;
  static inline QByteArray* login_package_ = nullptr;
  static inline QByteArray* surface_package_ = nullptr;
};

}  // namespace login_test
