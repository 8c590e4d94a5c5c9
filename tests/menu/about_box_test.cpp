/*
 * Checks the about box and the two functions under it, one reading an entry from a package and one
 * keeping a dragged window on the screen. The fixture points Picture_Folder at a temporary folder,
 * where Write_Package puts a small package for Form_Load to read. Most tests then call the box's
 * mouse handlers directly, so that exact edge pixels can be tried. The last test stands outside
 * the fixture: it installs the program seams over the sample course and opens the box twice
 * through About_Command.
 */
#include "menu/about_box.h"

#include "app/program_flow.h"
#include "content/package_writer.h"
#include "core/learner_data.h"
#include "core/package_file_names.h"
#include "core/program_settings.h"
#include "frame/bar_commands.h"
#include "frame/bar_state.h"
#include "frame/bar_tables.h"
#include "platform/cipher.h"
#include "support/fakes.h"
#include "support/modal_window.h"
#include "support/sample_course.h"
#include "support/temp_folder.h"
#include "support/picture_file.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QKeyEvent>
#include <QtTest/QTest>

#include <optional>

namespace {

// The picture has the full size of the box because the buttons take their faces from pictures of
// that size.
QByteArray Jpeg(QColor colour) {
  return test_support::Solid_Picture_File(About_Width, About_Height, colour, "JPEG", 95);
}

// SalaaTeksti changes the bytes in place, so it is given a copy.
QByteArray Enciphered(const QByteArray& text) {
  QByteArray bytes = text;
  platform::SalaaTeksti(bytes);
  return bytes;
}

class AboutBox : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is set before the file names are built, so that they point into it.
    Picture_Folder = dir.Path();
    Build_Package_File_Names();
  }
  void TearDown() override { Unload_About_Box(); }
  // The package with every text but those left out.
  void Write_Package(const QStringList& leftOut = {}) {
    // Blue is the plain picture and yellow the highlighted one. The red channel separates them,
    // near 0 against near 255.
    QVector<Package_Source_Entry> entries{{QStringLiteral("kuvat\\tietoja\\tietoja_a.jpg"), Jpeg(Qt::blue)},
                                         {QStringLiteral("kuvat\\tietoja\\tietoja_b.jpg"), Jpeg(Qt::yellow)}};
    // Each text contains its own file name, so a test can see which file ended up in which
    // section.
    for (const char* name : About_Text_Files)
      if (!leftOut.contains(QString::fromLatin1(name)))
        entries.push_back({QStringLiteral("kuvat\\tietoja\\") + QString::fromLatin1(name),
                           Enciphered(QByteArray("{\\rtf1 Teksti ") + name + "}")});
    dir.Write(QStringLiteral("Tietoja.KIZ"), Build_Package(entries));
  }
  test_support::TempFolder dir;
};

TEST_F(AboutBox, AnEntryIsReadWithExactlyItsOwnBytes) {
  // Three entries, the middle one between two others, and an empty slot after the first.
  const QVector<std::optional<Package_Source_Entry>> slotList{
      Package_Source_Entry{QStringLiteral("a\\eka.sal"), QByteArray("ABC")}, std::nullopt,
      Package_Source_Entry{QStringLiteral("a\\Keski.SAL"), QByteArray("middle")},
      Package_Source_Entry{QStringLiteral("a\\vika.sal"), QByteArray("XYZ!")}};
  dir.Write(QStringLiteral("p.kiz"), Build_Package(slotList));
  const QString path = dir.File(QStringLiteral("p.kiz"));
  // Slots count from 1 and the empty one keeps its number, so the entries are 1, 3 and 4. Names
  // match in any letter case.
  struct Case {
    QString name;
    std::int16_t number;
    QByteArray bytes;
  } cases[] = {{"eka.sal", 1, "ABC"},  {"keski.sal", 3, "middle"}, {"VIKA.sal", 4, "XYZ!"},
               {"puuttuu.sal", 0, ""}, {"", 2, ""},                {"", 9, ""}};
  for (const Case& c : cases) {
    // The number works both ways. With a name it starts at 0 and the call fills in the slot found;
    // with an empty name it selects the slot. Slot 2 is empty and 9 is past the end, so both give
    // no bytes.
    std::int16_t number = c.name.isEmpty() ? c.number : 0;
    EXPECT_EQ(Lue_tiedosto_paketista(number, c.name, path), c.bytes) << c.name.toStdString();
    if (!c.bytes.isEmpty()) {
      EXPECT_EQ(number, c.number);
    }
  }
  // A package file that does not exist gives empty bytes as well.
  std::int16_t number = 0;
  EXPECT_TRUE(Lue_tiedosto_paketista(number, QStringLiteral("eka.sal"), dir.File(QStringLiteral("ei.kiz"))).isEmpty());
}

TEST_F(AboutBox, DraggingStopsAtEachEdgeOfTheScreen) {
  // The furthest left edge is 1000 - 480 = 520 and the furthest top is 800 - 359 = 441. A drag of
  // -500, 900 would reach -400, 1000 and is held at 0, 441.
  const QRect screen(0, 0, 1000, 800), window(100, 100, 480, 359);
  struct Case {
    int dx, dy;
    QPoint at;
  } cases[] = {{50, 30, {150, 130}},    {0, 500, {100, 441}}, {0, -500, {100, 0}},
               {600, 0, {520, 100}},    {-500, 0, {0, 100}},  {-500, 900, {0, 441}}};
  for (const Case& c : cases) EXPECT_EQ(Tutki_formin_sijainti(window, screen, c.dx, c.dy), c.at) << c.dx << "," << c.dy;
  // A window larger than the screen keeps its top left at the screen's.
  EXPECT_EQ(Tutki_formin_sijainti(QRect(0, 0, 1200, 900), screen, 10, 10), QPoint(0, 0));
}

TEST_F(AboutBox, TheBoxShowsTheFirstSectionAndSwitchesByItsButtons) {
  Write_Package();
  frmTietoja_ohjelmasta box;
  ASSERT_TRUE(box.Form_Load());
  box.show();
  EXPECT_EQ(box.Selected_Section(), 0);
  for (int i = 0; i < 4; ++i) ASSERT_NE(box.TX[i], nullptr);
  EXPECT_TRUE(box.TX[0]->isVisible());
  // The markup is gone from the text, which shows that it was deciphered and read as RTF.
  EXPECT_EQ(box.TX[3]->Text().trimmed(), QStringLiteral("Teksti tekqalr.sal"));
  EXPECT_EQ(box.TX[0]->EditMode(), 2);
  EXPECT_EQ(box.TX[0]->PageMarginB(), 850.5);
  // The chosen button takes its face from the highlighted picture.
  const QColor lit = box.PicNappi[0]->Image().pixelColor(5, 5);
  EXPECT_GT(lit.red(), 200);
  // The second press lands on the section already chosen and must leave it chosen.
  box.PicNappi_MouseDown(2, 1, 0, 0, 0);
  box.PicNappi_MouseDown(2, 1, 0, 0, 0);
  EXPECT_EQ(box.Selected_Section(), 2);
  EXPECT_TRUE(box.TX[2]->isVisible());
  EXPECT_FALSE(box.TX[0]->isVisible());
  EXPECT_GT(box.PicNappi[2]->Image().pixelColor(5, 5).red(), 200);
  // The button left behind gets its plain blue face back.
  EXPECT_LT(box.PicNappi[0]->Image().pixelColor(5, 5).red(), 60);
}

TEST_F(AboutBox, TheExitButtonAndTheThreeKeysClose) {
  Write_Package();
  frmTietoja_ohjelmasta box;
  ASSERT_TRUE(box.Form_Load());
  const int w = box.PicExit->width(), h = box.PicExit->height();
  box.show();
  // The two limits differ: x counts as inside from 0 to w - 1, but y from 0 to h.
  box.PicExit_MouseUp(1, 0, w, 0);  // the right edge is outside
  EXPECT_TRUE(box.isVisible());
  box.PicExit_MouseUp(1, 0, 0, h + 1);
  EXPECT_TRUE(box.isVisible());
  box.PicExit_MouseUp(1, 0, w - 1, h);  // the bottom edge is inside
  EXPECT_FALSE(box.isVisible());
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape}) {
    box.show();
    // Another key is sent first and must leave the box open, so the closing below is due to the
    // key under test.
    QTest::keyClick(&box, Qt::Key_A);
    EXPECT_TRUE(box.isVisible());
    QTest::keyClick(&box, key);
    EXPECT_FALSE(box.isVisible()) << key;
  }
}

TEST_F(AboutBox, APressOnTheFirstRowOrColumnStartsNoDrag) {
  Write_Package();
  frmTietoja_ohjelmasta box;
  ASSERT_TRUE(box.Form_Load());
  box.move(200, 200);
  box.show();
  const QPoint start = box.pos();
  // This press is at x = 0, so the move that follows must not shift the box.
  box.picTausta_MouseDown(1, 0, 0, 40);
  box.picTausta_MouseMove(1, 0, 30, 70);
  EXPECT_EQ(box.pos(), start);
  box.picTausta_MouseDown(1, 0, 20, 40);
  // The box follows the distance from the press point: 30 - 20 across and 70 - 40 down give 10,
  // 30. After the release, further moves have no effect.
  box.picTausta_MouseMove(1, 0, 30, 70);
  EXPECT_EQ(box.pos(), start + QPoint(10, 30));
  box.picTausta_MouseUp(1, 0, 30, 70);
  box.picTausta_MouseMove(1, 0, 60, 90);
  EXPECT_EQ(box.pos(), start + QPoint(10, 30));
}

TEST_F(AboutBox, AMissingTextStopsTheReadingAndTheBoxDoesNotOpen) {
  Write_Package({QStringLiteral("lisehdot.sal")});
  frmTietoja_ohjelmasta box;
  // The texts are read in order and the first gap ends the reading. tekqalr.sal is in the package,
  // yet section 3 stays empty, while section 0 was filled before the stop.
  EXPECT_FALSE(box.Form_Load());
  EXPECT_TRUE(box.TX[0]->Text().contains(QStringLiteral("yhtiedot")));
  EXPECT_TRUE(box.TX[2]->Text().trimmed().isEmpty());
  EXPECT_TRUE(box.TX[3]->Text().trimmed().isEmpty());
  EXPECT_FALSE(box.isVisible());
}

TEST(AboutCommand, TheCaptionButtonOpensTheSampleBoxWhichKeepsItsSectionAndPlace) {
  test_support::ScriptedDialogs dialogs;
  platform::Set_Dialogs(&dialogs);
  const QString course = test_support::Shared_Sample_Course();
  Picture_Folder = course + QStringLiteral("kuvat/");
  Build_Package_File_Names();
  Load_Bar_Graphics();
  Bar_State.Päävalikko();
  Install_Program_Seams();
  struct Put_Back {
    // The destructor runs at every exit from the test. putBack is declared after dialogs, so it is
    // destroyed first and the dialogs are detached while they still exist.
    ~Put_Back() {
      Remove_Program_Seams();
      Unload_About_Box();
      platform::Set_Dialogs(nullptr);
    }
  } putBack;
  // Both variables live outside the callback, so the second opening can compare itself with the
  // first.
  QPoint place;
  int shown = 0;
  test_support::ModalWindowWatch watch(QStringLiteral("frmTietoja_ohjelmasta"), [&](QWidget& w) {
    // The cast relies on the class name given to the watch.
    auto& box = static_cast<frmTietoja_ohjelmasta&>(w);
    if (++shown == 1) {
      EXPECT_EQ(box.Selected_Section(), 0);
      EXPECT_TRUE(box.TX[1]->Text().contains(QStringLiteral("Käyttöehdot")));
      box.PicNappi_MouseDown(3, 1, 0, 0, 0);
      box.move(box.pos() + QPoint(-7, 5));
      // The position is read back after the move, so the second opening is compared with where the
      // box really ended up.
      place = box.pos();
    } else {
      EXPECT_EQ(box.Selected_Section(), 3);
      EXPECT_EQ(box.pos(), place);
    }
  });
  // Nothing unloads the box between the two calls, so its section and place can carry over.
  About_Command();
  About_Command();
  // The checks inside the callback run only if the box appears, so the count proves that they ran
  // both times.
  EXPECT_EQ(shown, 2);
}

}  // namespace
