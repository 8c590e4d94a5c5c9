// The settings button of the bar in the running program: it opens "Asetukset"
// from the main menu, and what the learner applies is in the learner's data
// file at the next sign-in.
#include "app_fixture.h"

#include "app/program_flow.h"
#include "content/sound_queue.h"
#include "core/display_settings.h"
#include "core/exercise_list.h"
#include "core/learner_data.h"
#include "core/menu_data.h"
#include "core/program_settings.h"
#include "frame/bar_input.h"
#include "frame/bar_tables.h"
#include "frame/nappain.h"
#include "login/login_window.h"
#include "menu/main_menu_window.h"
#include "menu/settings_dialog.h"
#include "support/fake_audio.h"
#include "support/fakes.h"
#include "support/modal_window.h"
#include "support/process_end.h"
#include "support/sample_program_test.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTest>

namespace {

class SettingsFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    course = app_test::Build_Sample_Course(dir);
    Program_Main({app_test::Ini_Argument(course)});
    ASSERT_TRUE(Flow_Login_Window());
    // The sample course's test learner, so that the choices go to a data file.
    Sign_In();
  }
  void Sign_In() {
    frmKirjautuminen* login = Flow_Login_Window();
    login->txtNimi->clear();
    login->txtSalasana->clear();
    QTest::keyClicks(login->txtNimi, QStringLiteral("TESTI OPPILAS"));
    QTest::keyClicks(login->txtSalasana, QStringLiteral("KOKEILU"));
    QTest::mouseClick(login->BtnOK, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([] { return Flow_Main_Menu() && Flow_Main_Menu()->isVisible(); }, 5000));
    menu = qobject_cast<frmPaavalikko*>(Flow_Main_Menu());
    ASSERT_TRUE(menu);
  }
  void Sign_Out() {
    menu->PalaaPopUp_Click();
    ASSERT_TRUE(QTest::qWaitFor([] { return Flow_Login_Window() && !Flow_Main_Menu(); }, 5000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    menu = nullptr;
  }
  // Picks the named menu background in the dialog and presses OK.
  void Choose(const QString& background) {
    test_support::ModalWindowWatch watch(QStringLiteral("frmAsetukset"), [&](QWidget& w) {
      auto& d = static_cast<frmAsetukset&>(w);
      d.ComboValikkoTausta->setCurrentIndex(d.ComboValikkoTausta->findText(background));
      d.BtnOK->click();
    });
    Bar_Command(QStringLiteral("palkki"), 3, *menu);
    EXPECT_EQ(watch.Count(), 1);
  }
  // The section page's text: its grades as the loaded scale names them.
  QString Section_Page() {
    menu->Nappain_MouseReleased(5);
    EXPECT_EQ(Menu_State, 2);
    return menu->rtTietoisku->toPlainText();
  }
  // The sea background is blue at the foot of the menu area; the course
  // picture and the section board are not.
  bool Sea_Behind_The_Menu() const {
    const QImage& area = menu->aluePic->Image();
    const QColor c = area.pixelColor(area.width() - 3, area.height() - 3);
    return c.blue() > c.red() + 60 && c.blue() > c.green();
  }
  void TearDown() override {
    test_support::End_Program();
  }

  test_support::TempFolder dir;
  test_support::ScriptedDialogs dialogs;
  test_support::CatchProcessEnd ends;
  test_support::FakeVoiceRecorder recorder;
  QString course;
  frmPaavalikko* menu = nullptr;
};

}  // namespace

TEST_F(SettingsFlow, TheSettingsButtonOpensTheDialogAndTheChoicesAreStored) {
  EXPECT_EQ(Bar_Buttons[3].State, 0);
  EXPECT_EQ(Bar_Buttons[3].Tip_Title, QStringLiteral("Asetukset"));
  bool barEmptyWhileOpen = false;
  test_support::ModalWindowWatch watch(QStringLiteral("frmAsetukset"), [&](QWidget& w) {
    auto& d = static_cast<frmAsetukset&>(w);
    barEmptyWhileOpen = Bar_Buttons[3].State == -1;
    d.Box(Settings_Check::ChkValikonTilarivi)->click();
    d.Option(Settings_Options::OptTulos, 1)->click();
    d.ComboValikkoTausta->setCurrentIndex(1);
    d.BtnOK->click();
  });
  Bar_Command(QStringLiteral("palkki"), 3, *menu);
  EXPECT_EQ(watch.Count(), 1);
  EXPECT_TRUE(barEmptyWhileOpen);
  EXPECT_EQ(Bar_Buttons[3].State, 0);  // the menu's preset is back
  EXPECT_EQ(Result_Draw_Mode, 5);

  // The learner's data file holds the choices.
  Display_Settings = DisplaySettings{};
  Load_Learner_Data();
  const Menu_Settings_Group& m = Display_Settings.Menu_Settings;
  EXPECT_EQ(m.Show_Status_Row, 0);
  EXPECT_EQ(m.Result_Display, 1);
  EXPECT_EQ(m.Menu_Background, QStringLiteral("Meri"));
}

TEST_F(SettingsFlow, TheChosenBackgroundHoldsInTheMenusAndAtTheNextSignIn) {
  EXPECT_FALSE(Sea_Behind_The_Menu()) << "the default look shows the course picture";
  Choose(QStringLiteral("Meri"));
  EXPECT_TRUE(Sea_Behind_The_Menu()) << "course menu after the choice";
  menu->Nappain_MouseReleased(5);
  ASSERT_EQ(Menu_State, 2);
  EXPECT_TRUE(Sea_Behind_The_Menu()) << "section menu";

  Sign_Out();
  Sign_In();
  EXPECT_EQ(Menu_State, 1);
  EXPECT_TRUE(Sea_Behind_The_Menu()) << "course menu at the next sign-in";

  // The default look gives the menus their own pictures back.
  Choose(QStringLiteral("Oletus"));
  EXPECT_FALSE(Sea_Behind_The_Menu());
}

TEST_F(SettingsFlow, StarsAndTheBackgroundChosenHoldAtTheNextSignInAndTheNextStart) {
  // A result of 95 in the first exercise of the learner's course: "10" in
  // school grades, five stars in the other scale.
  Learner_Data.Exercise_Scores[Course_Exercise_Array(menu->Menu_Course, 1, 1).Number] = 95;
  EXPECT_TRUE(Section_Page().contains(QStringLiteral(" 10 "))) << "the school grades before the choice";
  menu->ppPalaa();
  test_support::ModalWindowWatch watch(QStringLiteral("frmAsetukset"), [&](QWidget& w) {
    auto& d = static_cast<frmAsetukset&>(w);
    d.Option(Settings_Options::OptTulos, 5)->click();
    const QList<QListWidgetItem*> stars = d.ListTuloksenEsitystapa->findItems(QStringLiteral("Tähdet"), Qt::MatchExactly);
    ASSERT_EQ(stars.size(), 1);
    d.ListTuloksenEsitystapa->setCurrentItem(stars[0]);
    d.ComboValikkoTausta->setCurrentIndex(d.ComboValikkoTausta->findText(QStringLiteral("Meri")));
    d.BtnOK->click();
  });
  Bar_Command(QStringLiteral("palkki"), 3, *menu);
  ASSERT_EQ(watch.Count(), 1);
  ASSERT_EQ(Display_Settings.Menu_Settings.Grade_Scale_Name, QStringLiteral("Tähdet"));

  // What the menu shows after OK, after signing in again, and after a new start
  // of the program that reads the learner's data from the disk.
  const auto expectStars = [&](const char* when) {
    EXPECT_EQ(Result_Draw_Mode, 10) << when;
    EXPECT_EQ(Grade_For_Value(95), QStringLiteral("*****")) << when;
    EXPECT_TRUE(Sea_Behind_The_Menu()) << when;
    const QString page = Section_Page();
    EXPECT_TRUE(page.contains(QStringLiteral("*****"))) << when << ": " << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral(" 10 "))) << when;
    menu->ppPalaa();
  };
  expectStars("after OK");
  Sign_Out();
  Sign_In();
  expectStars("at the next sign-in");

  Sign_Out();
  test_support::End_Program();
  Display_Settings = DisplaySettings{};
  Result_Draw_Mode = 0;
  Menu_Background_Name.clear();
  Program_Main({app_test::Ini_Argument(course)});
  ASSERT_TRUE(Flow_Login_Window());
  Sign_In();
  expectStars("at the next start");
}

TEST_F(SettingsFlow, TheResultDisplayKeptHoldsFromTheSignIn) {
  // The stored choice of percentages: no grade in the final feedback, as after OK.
  test_support::ModalWindowWatch watch(QStringLiteral("frmAsetukset"), [&](QWidget& w) {
    auto& d = static_cast<frmAsetukset&>(w);
    d.Option(Settings_Options::OptTulos, 1)->click();
    d.BtnOK->click();
  });
  Bar_Command(QStringLiteral("palkki"), 3, *menu);
  ASSERT_EQ(watch.Count(), 1);
  EXPECT_EQ(Result_Draw_Mode, 5);
  Sign_Out();
  Sign_In();
  EXPECT_EQ(Result_Draw_Mode, 5);
}
