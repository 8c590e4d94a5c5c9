// The look chooser in the running program: the sample course's test learner
// picks the green button bar, a menu background and a theme in "Olemus",
// signs in and meets the green bars at the main menu; the chosen background
// is in the learner's data file.
#include "app_fixture.h"

#include "app/program_flow.h"
#include "content/sound_queue.h"
#include "core/display_settings.h"
#include "core/learner_data.h"
#include "core/package_file_names.h"
#include "core/program_settings.h"
#include "login/login_window.h"
#include "menu/main_menu_window.h"
#include "platform/picture_box.h"
#include "support/fakes.h"
#include "support/process_end.h"
#include "support/sample_program_test.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

class LookChoiceFlow : public ::testing::Test {
 protected:
  void TearDown() override {
    test_support::End_Program();
  }
  static void Pick(frmKirjautuminen& login, int tab, const QString& text) {
    login.btnOlemusValinta_MouseUp(static_cast<std::int16_t>(tab), 1, 0, 0, 0);
    for (QTreeWidgetItemIterator it(login.TV_Skinit[tab]); *it; ++it) {
      if ((*it)->text(0) != text) continue;
      login.TV_Skinit[tab]->setCurrentItem(*it);
      login.TV_Skinit_NodeClick(static_cast<std::int16_t>(tab), *it);
      return;
    }
    ADD_FAILURE() << "no look " << text.toStdString();
  }
  // The button bar's colour halfway along, just above its foot.
  static QColor Bar_Colour(frmPaavalikko& menu) {
    const QImage& bar = menu.picPalkki->Image();
    return bar.pixelColor(bar.width() / 2, bar.height() - 4);
  }

  test_support::TempFolder dir;
  test_support::ScriptedDialogs dialogs;
  test_support::CatchProcessEnd ends;
};

TEST_F(LookChoiceFlow, TheChosenBarIsDrawnAtTheMainMenuAndTheBackgroundIsStored) {
  const QString course = app_test::Build_Sample_Course(dir);
  Program_Main({app_test::Ini_Argument(course)});
  frmKirjautuminen* login = Flow_Login_Window();
  ASSERT_TRUE(login);
  QTest::keyClicks(login->txtNimi, QStringLiteral("TESTI OPPILAS"));
  QTest::keyClicks(login->txtSalasana, QStringLiteral("KOKEILU"));
  ASSERT_TRUE(login->btnSkini->isVisible());
  ASSERT_TRUE(login->btnSkini->isEnabled());
  QTest::mouseClick(login->btnSkini, Qt::LeftButton);
  ASSERT_TRUE(login->PictureSkini->isVisible());
  Pick(*login, 0, QStringLiteral("Metsä"));
  Pick(*login, 1, QStringLiteral("Vihreä"));
  Pick(*login, 2, QStringLiteral("Talvi"));
  login->btnOKP_MouseUp(0, 1, 0, 0, 0);
  QTest::mouseClick(login->BtnOK, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([] { return Flow_Main_Menu() && Flow_Main_Menu()->isVisible(); }, 5000));
  auto* menu = qobject_cast<frmPaavalikko*>(Flow_Main_Menu());
  ASSERT_TRUE(menu);
  EXPECT_EQ(Bar_Look_Package_Path, Picture_Folder + QStringLiteral("bvihrea.ppz"));
  const QColor bar = Bar_Colour(*menu);
  EXPECT_GT(bar.green(), bar.blue()) << bar.name().toStdString();

  Display_Settings = DisplaySettings{};
  Load_Learner_Data();
  EXPECT_EQ(Display_Settings.Menu_Settings.Menu_Background, QStringLiteral("Metsä"));
}

}  // namespace
