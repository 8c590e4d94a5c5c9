// The learner's settings dialog over the sample course's lists and its test
// learner: the state it opens in, the boxes that follow each other, the
// gap-screen preview, and what "&Käytä", "&OK" and "&Peruuta" keep.
#include "menu/settings_dialog.h"

#include "core/current_exercise.h"
#include "core/exercise_screens.h"
#include "core/look_lists.h"
#include "platform/picture_box.h"
#include "sample_learner.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QTextEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

using C = Settings_Check;

// A gap-fill screen that counts its layout calls.
class Counting_Gap_Screen : public QWidget {
  Q_OBJECT
 public:
  // Starts at zero and is read after the OK and apply clicks to tell how often the dialog reached
  // the screen.
  int layouts = 0;
  // Q_INVOKABLE puts the method in the class's meta-object, so it can be called by its name on a
  // plain QWidget pointer. Renaming it breaks such a call without a compile error.
  Q_INVOKABLE void Skaalaa_AukkoNaytto() { ++layouts; }
};

// Each test starts from the sample course with default display settings. The settings are globals,
// so whatever a test changes has to be put back here or it reaches the next test.
class SettingsDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed assertion here makes GoogleTest skip the test body, but TearDown still runs.
    ASSERT_TRUE(Start_Sample_Course_As_Test_Learner(dir));
    Reload_Look_Lists();
    // Comes after the learner's start, so the defaults stand whatever that start left in the
    // settings.
    Reset_Display_Settings();
    Pale_Backgrounds_On = 1;
  }
  void TearDown() override {
    // The gap-screen test registers a function that returns a captured raw pointer. Removing it
    // here also covers a test that stopped early at an ASSERT.
    Unregister_Exercise_Screen(QStringLiteral("FrmAukko"));
    Inside_Exercise = 0;
    Exercise_Source_Kind = 0;
    Ini_Sound = 1;
    Ini_Menu_Picture = QStringLiteral("oletus");
  }
  std::unique_ptr<frmAsetukset> Open() {
    auto dialog = std::make_unique<frmAsetukset>();
    // Nothing here shows the dialog, so the tests ask isHidden() about its labels: isVisible() is
    // false for every child of a window that is not shown.
    dialog->Form_Load();
    return dialog;
  }
  // The expected positions in these tests count 15 units to a pixel: 300 is x = 20, and a gap of
  // 30 is 2 pixels.
  static int Left(const QWidget* w) { return w->x() * 15; }

  test_support::TempFolder dir;
  test_support::ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(SettingsDialog, OpensWithTheDefaultsAndTheSampleLists) {
  auto d = Open();
  EXPECT_EQ(d->Check_Value(C::ChkNumeroiAukko), 1);
  EXPECT_EQ(d->Numbering_State, 1);
  EXPECT_FALSE(d->LblAukkoText[1]->isHidden());
  EXPECT_EQ(d->Check_Value(C::ChkTXAB), 2);  // grey
  for (C box : {C::ChkÄänetKäytössä, C::ChkPalauteÄänet, C::ChkKuunteleVastaus, C::ChkKuunteleKonteksti}) {
    EXPECT_EQ(d->Check_Value(box), 1);
    EXPECT_TRUE(d->Box(box)->isEnabled());
  }
  EXPECT_TRUE(d->Option_Value(Settings_Options::OptTulos, 4));
  // The grade list belongs to result option 5, and the dialog opens on option 4.
  EXPECT_FALSE(d->ListTuloksenEsitystapa->isEnabled());
  // Filling the boxes on loading must not count as a change by the learner.
  EXPECT_FALSE(d->BtnKaytta->isEnabled());
  EXPECT_EQ(d->ListTuloksenEsitystapa->count(), 2);
  EXPECT_EQ(d->ComboValikkotyyli->count(), 2);
  ASSERT_EQ(d->ComboValikkoTausta->count(), 3);
  EXPECT_EQ(d->ComboValikkoTausta->itemText(2), QStringLiteral("Metsä"));
  // The stored background's picture from its look's own package.
  EXPECT_FALSE(d->ImgValikkoTausta->Picture().isNull());
  EXPECT_FALSE(d->RtfInfo->toPlainText().isEmpty());
  EXPECT_EQ(d->TabAsetukset->count(), 3);
}

TEST_F(SettingsDialog, TheNumberingBoxKeepsItsOwnOrderFromEveryLoadedValue) {
  struct Row { std::int16_t loaded; std::int16_t after[3]; };
  // The clicks run 0, 2, 1 and back to 0. Each row enters that ring at another place, so its third
  // click returns to the loaded value: from 2 come 1, 0, 2.
  const Row rows[] = {{0, {2, 1, 0}}, {2, {1, 0, 2}}, {1, {0, 2, 1}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.loaded);
    // Has to be set before Open(), which reads it into the box and Numbering_State.
    Display_Settings.Number_Items = r.loaded;
    auto d = Open();
    EXPECT_EQ(d->Numbering_State, r.loaded);
    for (std::int16_t want : r.after) {
      d->Box(C::ChkNumeroiAukko)->click();
      EXPECT_EQ(d->Check_Value(C::ChkNumeroiAukko), want);
      EXPECT_EQ(d->Numbering_State, want);
      // Both 1 and 2 show the number; only 0 hides it.
      EXPECT_EQ(d->LblAukkoText[1]->isHidden(), want == 0);
      // Without the number the gap follows the first word directly.
      const QWidget* before = want == 0 ? d->LblAukkoText[0] : d->LblAukkoText[1];
      EXPECT_EQ(Left(d->LblAukkoText[2]), Left(before) + before->width() * 15);
    }
    // The box is back at its loaded value after three clicks, yet the button stays enabled: a
    // click counts as a change even when the end value is the same.
    EXPECT_TRUE(d->BtnKaytta->isEnabled());
  }
}

TEST_F(SettingsDialog, TheSoundBoxesFollowEachOther) {
  auto d = Open();
  d->Box(C::ChkÄänetKäytössä)->click();
  for (C box : {C::ChkPalauteÄänet, C::ChkKuunteleVastaus, C::ChkKuunteleKonteksti})
    EXPECT_FALSE(d->Box(box)->isEnabled());
  // click() does nothing on a disabled button, so the box is enabled by hand to get it cleared
  // while the main sound box is off.
  d->Box(C::ChkPalauteÄänet)->setEnabled(true);
  d->Box(C::ChkPalauteÄänet)->click();  // cleared while the sounds are off
  d->Box(C::ChkÄänetKäytössä)->click();
  EXPECT_TRUE(d->Box(C::ChkPalauteÄänet)->isEnabled());
  // Turning the sounds on again frees the feedback box, but the answer box also depends on
  // feedback, which is now cleared.
  EXPECT_FALSE(d->Box(C::ChkKuunteleVastaus)->isEnabled());
  d->Box(C::ChkPalauteÄänet)->click();
  EXPECT_TRUE(d->Box(C::ChkKuunteleVastaus)->isEnabled());
  EXPECT_TRUE(d->Box(C::ChkKuunteleKonteksti)->isEnabled());
}

TEST_F(SettingsDialog, WithoutSoundInTheIniTheSoundFrameIsOffAndTheSettingsZero) {
  Ini_Sound = 0;
  auto d = Open();
  EXPECT_FALSE(d->FrmAanet->isEnabled());
  const auto& s = Display_Settings.Sound_Settings;
  // Opening the dialog is enough to zero the stored settings; neither OK nor apply has been
  // clicked.
  EXPECT_EQ(s.Sounds_On + s.Feedback_Sounds + s.Play_Answer + s.Play_Context, 0);
  EXPECT_EQ(d->Check_Value(C::ChkÄänetKäytössä), 0);
}

TEST_F(SettingsDialog, OnlyTheGradeDisplayEnablesTheGradeList) {
  auto d = Open();
  d->Option(Settings_Options::OptTulos, 5)->click();
  EXPECT_TRUE(d->ListTuloksenEsitystapa->isEnabled());
  d->Option(Settings_Options::OptTulos, 1)->click();
  EXPECT_FALSE(d->ListTuloksenEsitystapa->isEnabled());
  EXPECT_TRUE(d->BtnKaytta->isEnabled());
}

TEST_F(SettingsDialog, ThePreviewSwapsItsColumnsAndCentresTheHint) {
  auto d = Open();
  // The box opens grey at 2. Setting it to 1 gives the click below a known start, from which it
  // goes to 0 and swaps the columns.
  d->Set_Check_Value(C::ChkTXAB, 1);
  EXPECT_EQ(Left(d->ShpAukkoA), 300);
  EXPECT_EQ(Left(d->ShpAukkoB), 300 + d->ShpAukkoA->width() * 15 + 30);
  EXPECT_EQ(Left(d->LblAukkoText[0]), 300 + 120);
  d->Box(C::ChkTXAB)->click();
  EXPECT_EQ(Left(d->ShpAukkoB), 300);
  EXPECT_EQ(Left(d->ShpAukkoA), 300 + d->ShpAukkoB->width() * 15 + 30);
  EXPECT_EQ(Left(d->LblAukkoText[0]), Left(d->ShpAukkoA) + 120);
  const int centre = Left(d->LblAukkoA) + d->LblAukkoA->width() * 15 / 2;
  // The tolerance of 15 is one pixel, since halving an odd width cannot land on a whole pixel.
  EXPECT_NEAR(centre, Left(d->ShpAukkoA) + d->ShpAukkoA->width() * 15 / 2, 15);

  const QLabel* gap = d->LblAukkoText[2];
  const QLabel* hint = d->LblAukkoVihje;
  EXPECT_NEAR(Left(hint) + hint->width() * 15 / 2, Left(gap) + gap->width() * 15 / 2, 15);  // centred
  d->Box(C::ChkAukkoVihje)->click();
  // The click turns centring off, and the hint then starts at the gap's left edge.
  EXPECT_EQ(Left(hint), Left(gap));
}

TEST_F(SettingsDialog, CancelKeepsTheSettingsAndApplyKeepsWhatItApplied) {
  // A full copy, so the comparison after the cancel covers every setting and not just the clicked
  // one.
  const DisplaySettings before = Display_Settings;
  {
    auto d = Open();
    d->Box(C::ChkValikonTilarivi)->click();
    d->BtnPeruuta->click();
  }
  EXPECT_EQ(Display_Settings, before);

  auto d = Open();
  d->Box(C::ChkValikonTilarivi)->click();
  d->Option(Settings_Options::OptTulos, 5)->click();
  d->ListTuloksenEsitystapa->setCurrentRow(1);
  d->ComboValikkoTausta->setCurrentIndex(2);
  d->BtnKaytta->click();
  EXPECT_FALSE(d->BtnKaytta->isEnabled());
  d->Box(C::ChkToolTip)->click();  // changed after the apply, then cancelled
  d->BtnPeruuta->click();
  const Menu_Settings_Group& m = Display_Settings.Menu_Settings;
  EXPECT_EQ(m.Show_Status_Row, 0);
  EXPECT_EQ(m.Result_Display, 5);
  EXPECT_EQ(m.Grade_Scale_Name, QStringLiteral("Tähdet"));
  EXPECT_EQ(m.Menu_Background, QStringLiteral("Metsä"));
  // The tip box was clicked after the apply, so cancelling drops that change alone and the value
  // stays 1.
  EXPECT_EQ(Display_Settings.Show_Button_Tips, 1);
  // Applying also renews the globals worked out from the settings, here the draw mode and the
  // background's package path.
  EXPECT_EQ(Result_Draw_Mode, 10);
  EXPECT_EQ(Menu_Background_Package_Path, Picture_Folder + QStringLiteral("valikkotaustat.kiz"));

  // The applied settings are in the learner's data file.
  Display_Settings = DisplaySettings{};
  // The settings in memory were just blanked, so the values below can only come from what the
  // apply saved.
  Load_Learner_Data();
  EXPECT_EQ(Display_Settings.Menu_Settings.Show_Status_Row, 0);
  EXPECT_EQ(Display_Settings.Menu_Settings.Menu_Background, QStringLiteral("Metsä"));
}

TEST_F(SettingsDialog, OkInsideTheGapScreenLaysItOutAgain) {
  auto* screen = new Counting_Gap_Screen;
  Register_Exercise_Screen(QStringLiteral("FrmAukko"), [screen] { return screen; });
  // Makes sure the name leads to this very object; otherwise the counter below would watch the
  // wrong screen.
  ASSERT_EQ(Get_Exercise_Screen(QStringLiteral("FrmAukko")), screen);
  Inside_Exercise = -1;
  Exercise_Source_Kind = 1;
  auto d = Open();
  d->Box(C::ChkTXAB)->click();
  d->BtnOK->click();
  EXPECT_EQ(screen->layouts, 1);
  // One click takes the box from its grey opening state 2 to 1.
  EXPECT_EQ(Display_Settings.Text_Column_Left, 1);
  EXPECT_EQ(d->result(), QDialog::Accepted);

  Exercise_Source_Kind = 2;  // a screen that does not read its own record
  auto other = Open();
  other->BtnKaytta->click();
  // Still inside an exercise, but with source kind 2 the apply makes no layout call, so the count
  // stays at one.
  EXPECT_EQ(screen->layouts, 1);
  Unload_Exercise_Screens();
}

#include "settings_dialog_test.moc"

// The dialog carries the window manager's frame with its minimise button; the
// dialog and the menu below it stay shown while it is open.
TEST_F(SettingsDialog, MinimisedByTheWindowManagerTheDialogAndTheMenuComeBack) {
  QWidget menu;
  menu.resize(400, 300);
  menu.show();
  QApplication::setActiveWindow(&menu);
  bool dialogBack = false, menuBack = false;
  // Queued before the dialog opens, because Show_Settings_Dialog() returns only once the dialog is
  // closed; the timer fires in the dialog's own event loop.
  QTimer::singleShot(0, [&] {
    auto* d = dynamic_cast<frmAsetukset*>(QApplication::activeModalWidget());
    if (!d) return;
    const auto back = [](QWidget& w) {
      w.setWindowState(w.windowState() | Qt::WindowMinimized);
      // Waits up to two seconds while events are handled, and ends as soon as the window is shown
      // without the minimised flag.
      return QTest::qWaitFor([&] { return !(w.windowState() & Qt::WindowMinimized) && w.isVisible(); }, 2000);
    };
    dialogBack = back(*d);
    menuBack = back(menu);
    // Closes the dialog so that the call below can return and the two flags be checked.
    d->BtnPeruuta->click();
  });
  Show_Settings_Dialog();
  EXPECT_TRUE(dialogBack);
  EXPECT_TRUE(menuBack);
}
