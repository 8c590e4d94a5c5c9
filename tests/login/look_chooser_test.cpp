/*
 * Exercises the look chooser panel of the login window, partly through real key and mouse events
 * and partly by calling its handlers with chosen coordinates. The fixture writes small one-colour
 * packages and fills the three look lists, so a preview can be recognised by its middle pixel.
 * Tests sign in, open the panel and pick nodes, then compare the window with the global package
 * paths and learner looks. A pick changes those globals at once, before OK is pressed, which is
 * why cancelling has to put them back. They also outlive the window, so the fixture sets them up
 * and resets them around each test.
 */
#include "login_fixture.h"
#include "core/package_file_names.h"
#include "platform/services.h"
#include "support/picture_file.h"

#include <QCheckBox>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace login_test;

namespace {

QByteArray Jpeg(const QColor& colour) { return test_support::Solid_Picture_File(40, 20, colour, "JPEG", 95); }

// The last field, Node_Index, starts at 0, so a later non-zero value shows that the panel filled
// it in.
LookEntry Look(const char* name, const char* group, const char* package) {
  return {QString::fromUtf8(name), QString::fromUtf8(group), QString::fromUtf8(package), 0};
}

// The lists count from 1, so entries[0] lands in list[1]. An empty vector gives the bounds 1 to 0,
// which is how an empty list is written here.
void Set_List(platform::VbArray<LookEntry>& list, const std::vector<LookEntry>& entries) {
  list.ReDim(1, static_cast<int>(entries.size()));
  for (std::size_t i = 0; i < entries.size(); ++i) list[static_cast<int>(i) + 1] = entries[i];
}

class LookChooserTest : public LoginTest {
 protected:
  void SetUp() override {
    LoginTest::SetUp();
    // The file name is joined to Picture_Folder without a separator, so the folder must already
    // end in one.
    auto write = [](const char* file, const QVector<Package_Source_Entry>& entries) {
      Write_File(Picture_Folder + QString::fromUtf8(file), Build_Package(entries));
    };
    // A menu background's picture is named after the look, while a bar package keeps its picture
    // under the fixed name esikatselu.jpg.
    write("taustat1.ppz", {{QStringLiteral("Meri.jpg"), Jpeg(QColor(0, 0, 200))}});
    write("sininen.ppz", {{QStringLiteral("esikatselu.jpg"), Jpeg(QColor(0, 0, 230))}});
    write("vihrea.ppz", {{QStringLiteral("esikatselu.jpg"), Jpeg(QColor(0, 220, 0))}});
    QVector<Package_Source_Entry> theme;
    // The red value tells the pictures apart: t1.jpg has 20, t3.jpg has 60 and t10.jpg has 200.
    for (int i = 1; i <= 10; ++i) theme.push_back({QStringLiteral("t%1.jpg").arg(i), Jpeg(QColor(i * 20, 0, 0))});
    write("talvi.ptz", theme);
    Set_List(Menu_Background_Looks, {Look("Oletus", "", "taustat1.ppz"), Look("Meri", "", "taustat1.ppz")});
    // Two bars share the group Perus, which gives the tree a group node. The third has no group
    // and covers the ungrouped path.
    Set_List(Button_Bar_Looks, {Look("Sininen", "Perus", "sininen.ppz"), Look("Vihreä", "Perus", "vihrea.ppz"),
                                Look("Irrallinen", "", "vihrea.ppz")});
    Set_List(Exercise_Theme_Looks, {Look("Talvi", "", "talvi.ptz"), Look("Hyvin pitkä teeman nimi", "", "talvi.ptz")});
    // "Oletus" in all three ini settings leaves every tab free for the learner to choose from.
    Ini_Menu_Picture = Ini_Button_Bar = Ini_Background_Model = QStringLiteral("Oletus");
    // Neither starting path names a package written above, so a path changed by a pick is easy to
    // tell from an untouched one.
    Bar_Look_Package_Path = Picture_Folder + QStringLiteral("bliukusin.ppz");
    Background_Look_Package_Path = Picture_Folder + QStringLiteral("taustat.ptz");
    Menu_Background_Package_Path.clear();
    Display_Settings = DisplaySettings{};
  }
  void TearDown() override {
    LoginTest::TearDown();
    // The lists, looks and ini names are globals and would otherwise carry over into the next
    // test.
    for (auto* list : {&Menu_Background_Looks, &Button_Bar_Looks, &Exercise_Theme_Looks}) list->ReDim(1, 0);
    Learner_Looks = LearnerLooks{};
    Ini_Menu_Picture = Ini_Button_Bar = Ini_Background_Model = QStringLiteral("Oletus");
  }

  // Name and password of Matti typed, then the look button pressed.
  frmKirjautuminen& Open_Chooser() {
    Open();
    QTest::keyClicks(window->txtNimi, QStringLiteral("Matti"));
    QTest::keyClicks(window->txtSalasana, QStringLiteral("KALA"));
    // A disabled button ignores the click below, so this tells a refused sign-in from a panel that
    // fails to open.
    EXPECT_TRUE(window->btnSkini->isEnabled());
    QTest::mouseClick(window->btnSkini, Qt::LeftButton);
    return *window;
  }
  // The iterator also visits child nodes, so looks inside a group are found. A missing text is
  // recorded as a failure under its own name before null is returned.
  QTreeWidgetItem* Node(int tab, const QString& text) {
    for (QTreeWidgetItemIterator it(window->TV_Skinit[tab]); *it; ++it)
      if ((*it)->text(0) == text) return *it;
    ADD_FAILURE() << text.toStdString();
    return nullptr;
  }
  // The tab is brought forward first. setCurrentItem only moves the selection and sends no click,
  // so the node handler is called directly afterwards.
  void Pick(int tab, const char* text) {
    window->btnOlemusValinta_MouseUp(static_cast<std::int16_t>(tab), 1, 0, 0, 0);
    QTreeWidgetItem* node = Node(tab, QString::fromUtf8(text));
    window->TV_Skinit[tab]->setCurrentItem(node);
    window->TV_Skinit_NodeClick(static_cast<std::int16_t>(tab), node);
  }
  // With no picture the colour is invalid and its channels read 0, so the brightness checks in the
  // tests fail cleanly.
  QColor Preview_Colour() const {
    const QImage p = window->picPreview->Picture();
    return p.isNull() ? QColor() : p.pixelColor(p.width() / 2, p.height() / 2);
  }
};

TEST_F(LookChooserTest, OpeningSelectsTheFirstLookThatTheIniLeavesFree) {
  // The expected tab is the first whose ini setting is "Oletus" in any letter case. With "Meri",
  // "OLETUS", "Oletus" the ini fixes the menu background, so tab 1 opens.
  struct Case {
    const char *menu, *bar, *theme;
    int tab;  // -1: none
  } cases[] = {{"Oletus", "Oletus", "Oletus", 0}, {"Meri", "OLETUS", "Oletus", 1}, {"Meri", "Sininen", "oletus", 2},
               {"Meri", "Sininen", "Talvi", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    // The old window goes before the ini names change, so each case opens a window that has seen
    // only its own settings.
    window.reset();
    Ini_Menu_Picture = QString::fromUtf8(c.menu);
    Ini_Button_Bar = QString::fromUtf8(c.bar);
    Ini_Background_Model = QString::fromUtf8(c.theme);
    Open_Chooser();
    EXPECT_TRUE(window->PictureSkini->isVisible());
    EXPECT_FALSE(window->PictureTiedot->isVisible());
    for (int t = 0; t < 3; ++t) {
      // The opened tab and those after it are enabled: for tab 1 that means 1 and 2, but not 0.
      // With -1 all three are off and no list shows, though the panel itself still opens.
      EXPECT_EQ(window->btnOlemusValinta[t]->isEnabled(), c.tab >= 0 && t >= c.tab);
      EXPECT_EQ(window->TV_Skinit[t]->isVisible(), t == c.tab);
    }
    if (c.tab >= 0) {
      EXPECT_EQ(window->Current_Look_Tab, c.tab);
    }
    // The panel is centred across the window at the login panel's height.
    EXPECT_EQ(window->PictureSkini->x(), (window->width() - window->PictureSkini->width()) / 2);
    EXPECT_EQ(window->LineReunaviiva[1]->geometry().topLeft(), window->PictureSkini->geometry().topLeft());
  }
}

TEST_F(LookChooserTest, TabsCountTheirLooksAndAReleaseOutsideGoesBack) {
  Open_Chooser();
  EXPECT_EQ(window->lblSkinit->text(), QStringLiteral("Taustakuvat (2 kpl)"));
  // The bar tree holds four nodes, the group Perus among them, but only the three looks are
  // counted.
  window->btnOlemusValinta_MouseUp(1, 1, 0, 0, 0);
  EXPECT_EQ(window->lblSkinit->text(), QStringLiteral("Painikepalkit (3 kpl)"));  // entries, not nodes
  window->btnOlemusValinta_MouseUp(2, 1, 0, 0, 0);
  EXPECT_EQ(window->lblSkinit->text(), QStringLiteral("Tehtävien teemat (2 kpl)"));
  EXPECT_TRUE(window->chkVaalennetut_taustat->isVisible());
  // Pressed on the bar tab, released beside it: the theme tab is listed again.
  window->btnOlemusValinta_MouseDown(1, 1, 0, 0, 0);
  // The x of -5 lies left of the button, so this release must not choose the bar tab.
  window->btnOlemusValinta_MouseUp(1, 1, 0, -5, 0);
  EXPECT_EQ(window->Current_Look_Tab, 2);
  EXPECT_TRUE(window->TV_Skinit[2]->isVisible());
  EXPECT_FALSE(window->TV_Skinit[1]->isVisible());
  // Going back also restores the tab's face to picture 0 of its store, so it no longer looks
  // pressed.
  EXPECT_EQ(window->btnOlemusValinta[1]->Picture(), Login_Store("PicOlemus_TabPainikepalkki", 0)->Picture());
  window->btnOlemusValinta_MouseUp(0, 1, 0, 0, 0);
  EXPECT_FALSE(window->chkVaalennetut_taustat->isVisible());

  // An empty list counts 0.
  Button_Bar_Looks.ReDim(1, 0);
  // The count is taken when the tab is opened, so the shortened list shows without reopening the
  // panel.
  window->btnOlemusValinta_MouseUp(1, 1, 0, 0, 0);
  EXPECT_EQ(window->lblSkinit->text(), QStringLiteral("Painikepalkit (0 kpl)"));
}

TEST_F(LookChooserTest, NodeClickPreviewsTheLookAndSetsItsPackage) {
  Open_Chooser();
  Pick(0, "Meri");
  EXPECT_EQ(Menu_Background_Package_Path, Picture_Folder + QStringLiteral("taustat1.ppz"));
  // Meri.jpg was written with blue 200. The limit of 150 leaves room for what JPEG compression
  // does to the value.
  EXPECT_GT(Preview_Colour().blue(), 150);
  EXPECT_EQ(Learner_Looks.Menu_Background.Name, QStringLiteral("Meri"));
  EXPECT_EQ(window->picOrig->Picture(), window->picPreview->Picture());

  Pick(1, "Vihreä");
  EXPECT_EQ(Bar_Look_Package_Path, Picture_Folder + QStringLiteral("vihrea.ppz"));
  EXPECT_GT(Preview_Colour().green(), 150);
  EXPECT_EQ(window->lblEsikatselu->text(), QStringLiteral("Esikatselu:  Vihreä"));
  // The expected entry borrows Node_Index from the actual one, so this compares name, group and
  // package. The index gets its own check below.
  EXPECT_EQ(Learner_Looks.Button_Bar, (LookEntry{QStringLiteral("Vihreä"), QStringLiteral("Perus"),
                                                  QStringLiteral("vihrea.ppz"), Learner_Looks.Button_Bar.Node_Index}));
  EXPECT_NE(Learner_Looks.Button_Bar.Node_Index, 0);

  // A group node asks for a look and keeps the choice.
  window->TV_Skinit_NodeClick(1, Node(1, QStringLiteral("Perus")));
  EXPECT_EQ(window->lblEsikatselu->text(), QStringLiteral("Valitse painikepalkki!"));
  EXPECT_TRUE(window->picPreview->Picture().isNull());
  EXPECT_EQ(Learner_Looks.Button_Bar.Name, QStringLiteral("Vihreä"));

  // A bar outside any group shows the bar in use and leaves its path; the entry is still taken.
  Pick(1, "Irrallinen");
  EXPECT_EQ(Bar_Look_Package_Path, Picture_Folder + QStringLiteral("vihrea.ppz"));
  EXPECT_EQ(Learner_Looks.Button_Bar.Name, QStringLiteral("Irrallinen"));

  // A caption of 13 characters whole, one of 14 cut.
  Pick(2, "Hyvin pitkä teeman nimi");
  // The first 13 of the 23 characters stay, "Hyvin pitkä t", followed by three dots.
  EXPECT_EQ(window->lblEsikatselu->text(), QStringLiteral("Esikatselu:  Hyvin pitkä t..."));
  // Only the node's text is changed, to exactly 13 characters. The caption follows the node, while
  // the package still comes from the list entry, as the path below shows.
  Node(2, QStringLiteral("Talvi"))->setText(0, QStringLiteral("Talvi talvi t"));
  Pick(2, "Talvi talvi t");
  EXPECT_EQ(window->lblEsikatselu->text(), QStringLiteral("Esikatselu:  Talvi talvi t"));
  EXPECT_EQ(Background_Look_Package_Path, Picture_Folder + QStringLiteral("talvi.ptz"));
}

TEST_F(LookChooserTest, ThemePreviewIsOneOfTheFirstTenPicturesAtRandom) {
  Open_Chooser();
  QSet<int> seen;
  // A fixed seed makes the random picks the same on every run.
  platform::Generator().Seed(7);
  for (int i = 0; i < 12; ++i) {
    Pick(2, "Talvi");
    const int red = Preview_Colour().red();
    EXPECT_GE(red, 10);
    // Rounds the red value back to the picture number, so small JPEG errors do not matter: 57 to
    // 63 all give 3. The check for at least 10 rules out number 0, which a missing picture would
    // give.
    seen.insert((red + 10) / 20);
  }
  EXPECT_GT(seen.size(), 2);
}

TEST_F(LookChooserTest, MissingPreviewPictureKeepsTheOldOneAndBadKeysCopyNothing) {
  Open_Chooser();
  Pick(0, "Meri");
  Pick(0, "Oletus");  // taustat1.ppz holds no "Oletus.jpg"
  // The blue is still that of Meri, although the choice itself has moved on to Oletus.
  EXPECT_GT(Preview_Colour().blue(), 150);
  EXPECT_EQ(Learner_Looks.Menu_Background.Name, QStringLiteral("Oletus"));
  // A node whose key lies outside its list leaves the path and the choice.
  const QString path = Menu_Background_Package_Path;
  // The key, not the text, links a node to its list entry. The list has two entries, so 9 is out
  // of range, while Pick still finds the node by its text.
  Node(0, QStringLiteral("Meri"))->setData(0, Qt::UserRole, QStringLiteral("key 9"));
  Pick(0, "Meri");
  EXPECT_EQ(Menu_Background_Package_Path, path);
  EXPECT_EQ(Learner_Looks.Menu_Background.Name, QStringLiteral("Oletus"));
}

TEST_F(LookChooserTest, PaleBoxByBoxAndByLabelKeepsThePreview) {
  Open_Chooser();
  Pick(2, "Talvi");
  const QImage shown = window->picPreview->Picture();
  const bool before = window->chkVaalennetut_taustat->isChecked();
  // The label works the box too. This click flips it once and the click on the box flips it back,
  // so the start value is expected at the end.
  QTest::mouseClick(window->lblVaalennetut_taustat, Qt::LeftButton);
  EXPECT_NE(window->chkVaalennetut_taustat->isChecked(), before);
  window->chkVaalennetut_taustat->click();
  EXPECT_EQ(window->chkVaalennetut_taustat->isChecked(), before);
  EXPECT_EQ(window->picPreview->Picture(), shown);
}

TEST_F(LookChooserTest, CancelAndEscapePutBackTheLooksAndThePaths) {
  for (bool escape : {false, true}) {
    SCOPED_TRACE(escape);
    window.reset();
    Open_Chooser();
    // The snapshot is taken after the panel opens and before any pick, which is the state that
    // cancelling must return to.
    const LookEntry bar = Learner_Looks.Button_Bar;
    const QString barPath = Bar_Look_Package_Path, themePath = Background_Look_Package_Path;
    const Look_Packages packages = Current_Look_Packages;
    const DisplaySettings settings = Display_Settings;
    Pick(1, "Vihreä");
    Pick(2, "Talvi");
    // Escape goes to the theme tree because the last pick left that one visible. The other pass
    // uses button 1, cancel; button 0 is OK.
    if (escape) QTest::keyClick(window->TV_Skinit[2], Qt::Key_Escape);
    else window->btnOKP_MouseUp(1, 1, 0, 0, 0);
    EXPECT_FALSE(window->PictureSkini->isVisible());
    EXPECT_TRUE(window->PictureTiedot->isVisible());
    EXPECT_EQ(Learner_Looks.Button_Bar, bar);
    EXPECT_EQ(Bar_Look_Package_Path, barPath);
    EXPECT_EQ(Background_Look_Package_Path, themePath);
    EXPECT_EQ(Current_Look_Packages, packages);
    EXPECT_EQ(Display_Settings, settings);
    EXPECT_EQ(window->Looks_Changed, 0);
  }
}

TEST_F(LookChooserTest, OkNamesTheButtonBarByGroupAndName) {
  // A name that already contains " - " is stored as it is and its group "x" is ignored. Otherwise
  // group and name are joined, so two empty parts leave just the separator.
  struct Case {
    LookEntry bar;
    const char* stored;
  } cases[] = {{Look("perus - harmaa", "x", "a"), "perus - harmaa"},
               {Look("harmaa", "perus", "a"), "perus - harmaa"},
               {Look("", "", ""), " - "}};
  Open_Chooser();
  for (const Case& c : cases) {
    // OK closes the panel, so each pass opens it again.
    window->btnSkini_MouseUp(1, 0, 0, 0);
    // The look is set directly, without a node, so names that are in no list can be tried. It must
    // be in place before OK reads it.
    Learner_Looks.Button_Bar = c.bar;
    window->btnOKP_MouseUp(0, 1, 0, 0, 0);
    EXPECT_EQ(Current_Look_Packages.Bar_Look_Package, QString::fromUtf8(c.stored));
    // OK leaves -1 here, where cancelling leaves 0.
    EXPECT_EQ(window->Looks_Changed, -1);
  }
}

TEST_F(LookChooserTest, OkThenSignInSavesTheBackgroundAndThePaleChoice) {
  Open_Chooser();
  Pick(0, "Meri");
  Pick(1, "Vihreä");
  Pick(2, "Talvi");
  window->chkVaalennetut_taustat->setChecked(false);
  window->btnOKP_MouseUp(0, 1, 0, 0, 0);
  EXPECT_EQ(Current_Look_Packages.Bar_Look_Package, QStringLiteral("Perus - Vihreä"));
  // A theme without a group is stored by its name alone, unlike the bar above.
  EXPECT_EQ(Current_Look_Packages.Background_Look_Package, QStringLiteral("Talvi"));
  EXPECT_EQ(Menu_Background_Name, QStringLiteral("Meri"));
  EXPECT_EQ(Pale_Backgrounds_On, 0);
  EXPECT_TRUE(window->PictureTiedot->isVisible());
  QTest::mouseClick(window->BtnOK, Qt::LeftButton);
  // Stops the test here, since the learner's file is only worth reading after a completed sign-in.
  ASSERT_EQ(signIns, 1);
  EXPECT_EQ(Bar_Look_Package_Path, Picture_Folder + QStringLiteral("vihrea.ppz"));
  // What the learner's file now holds.
  Learner_Data = LearnerData{};
  // Learner_Data was emptied just before, so the values checked below can only come from the file.
  Load_Learner_Data();
  EXPECT_EQ(Learner_Data.Learner_Display_Settings.Menu_Settings.Menu_Background, QStringLiteral("Meri"));
  EXPECT_EQ(Learner_Data.Learner_Display_Settings.Pale_Backgrounds, 0);
  // The fixture's own TearDown does not reset this global, so the test does it.
  Pale_Backgrounds_On = 1;
}

}  // namespace
