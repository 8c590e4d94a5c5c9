/*
 * Checks the contents page of a course, from the filling of its text template to the window that
 * shows, scrolls, prints and closes it. Most tests work on global course and exercise tables
 * filled by hand and on enciphered files in a temp folder, which must be written before the page
 * is filled or loaded. The window tests go through a helper that writes the page file, loads the
 * form and shows it, in that order. The last test uses the sample course instead and opens the
 * page through the program's own command. Dialogs are replaced by a scripted object, and that
 * global pointer is reset at the end of a test.
 */
#include "menu/contents_page.h"

#include "app/program_flow.h"
#include "core/current_exercise.h"
#include "core/exercise_list.h"
#include "core/menu_data.h"
#include "core/program_settings.h"
#include "frame/bar_commands.h"
#include "frame/bar_state.h"
#include "frame/bar_tables.h"
#include "core/package_file_names.h"
#include "platform/ansi.h"
#include "platform/cipher.h"
#include "sample_learner.h"
#include "support/fakes.h"
#include "support/modal_window.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QTest>

namespace {

// The text becomes ANSI bytes before the cipher runs, because SalaaTeksti changes a byte array in
// place. The text files the page reads are written in this form.
QByteArray Enciphered(const QString& text) {
  QByteArray bytes = platform::Text_To_Ansi(text);
  platform::SalaaTeksti(bytes);
  return bytes;
}

// Answers the print dialog by sending the job to a PDF file, so a test can count the pages that
// came out.
class PrintDialogs : public test_support::ScriptedDialogs {
 public:
  bool confirm = true;
  QString file;
  // A first page of 0 leaves the printer's page range untouched.
  int first = 0, last = 0, copies = 1;
  // Counts cancelled dialogs too, so an unchanged value proves that no dialog was opened.
  int asked = 0;
  bool Print_Dialog(QPrinter& printer, const QString& title, QWidget*) override {
    ++asked;
    EXPECT_EQ(title, QStringLiteral("Tulosta"));
    // A printer's queue shows the job by this name.
    EXPECT_EQ(printer.docName(), QStringLiteral("Kivo-Lumora sisältö"));
    // A cancel returns before the printer gets a file name, but after the title and job name have
    // been checked.
    if (!confirm) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    if (first) printer.setFromTo(first, last);
    printer.setCopyCount(copies);
    return true;
  }
};

// Counts page objects in the raw bytes. The line break in the pattern keeps the page tree's "/Type
// /Pages" out of the count. A file that cannot be opened gives -1, which differs from a file with
// no pages.
int Pdf_Pages(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  return static_cast<int>(f.readAll().count("/Type /Page\n") + 0) ;
}

class ContentsPage : public ::testing::Test {
 protected:
  void SetUp() override {
    Data_Folder = dir.Path();
    Course_Table = platform::VbArray<CourseRecord>{1, 6};
    Course_Table[1].Name = QStringLiteral("Kurssi 1");
    // Courses 1 and 2 have 3 + 2 sections of 20 exercises, so 100 running numbers come before
    // course 3.
    Course_Table[1].Section_Count = 3;
    Course_Table[2].Name = QStringLiteral("Kurssi 2");
    Course_Table[2].Section_Count = 2;
    // Braces and the backslash are control characters in RTF, so this name shows whether names are
    // escaped.
    Course_Table[3].Name = QStringLiteral("Kurssi {3}\\");
    Course_Table[3].Section_Count = 2;
    // Courses 2 and 3 get a third name although they have two sections. A section-3 tag left as
    // written therefore shows that the section count decides, not an empty name.
    for (int c = 1; c <= 3; ++c)
      for (int s = 1; s <= 3; ++s) Course_Table[c].Section_Names[s] = QStringLiteral("Jakso %1.%2").arg(c).arg(s);
    Course_Exercise_Array.Clear();
    for (int c = 1; c <= 6; ++c)
      for (int s = 1; s <= 3; ++s)
        for (int e = 1; e <= 20; ++e) {
          ExerciseEntry& entry = Course_Exercise_Array(c, s, e);
          entry.Name = QStringLiteral("H%1-%2-%3").arg(c).arg(s).arg(e);
          entry.Type_Text = QStringLiteral("Aukko");
        }
    // Not 1, so that a fill which walks through the sections and forgets to restore this global is
    // noticed.
    Current_Section = 2;
    Ini_Printing = 1;
  }
  // A test's dialogs object lives on its stack, so the global pointer must not stay for the next
  // test.
  void TearDown() override { platform::Set_Dialogs(nullptr); }
  test_support::TempFolder dir;
};

// In course 1 the second exercise of section 3 has running number 2 x 20 + 2 = 42. The text of
// course 3, section 1 comes from 31.jku, the course digit before the section digit.
TEST_F(ContentsPage, TheTemplateIsFilledSectionBySection) {
  dir.Write(QStringLiteral("31.jku"), Enciphered(QStringLiteral("Alku {a}")));
  struct Case {
    int course;
    QString in, out;
  } cases[] = {
      // Positions in two characters, running numbers in three.
      {1, "<numero1_7>|<juoksevanumero1_7>|<juoksevanumero3_2>|<numero3_20>", " 7|  7| 42|20"},
      // Course 3 follows five sections: section 1's last exercise is 120.
      {3, "<juoksevanumero1_20>|<juoksevanumero2_1>", "120|121"},
      {3, "#,<harjoitusnimi2_3>", "  - H3-2-3 (Aukko)"},
      // Names and texts are escaped; section 2 has no text file of its own.
      {3, "<luokka1>|<jakso2>|<jaksoinfo1>|<jaksoinfo2>", "Kurssi \\{3\\}\\\\|Jakso 3.2|Alku \\{a\\}|"},
      // A two-section course leaves section-3 tags and other tags as written.
      {3, "<jakso3>|<numero3_1>|<jaksoinfo3>|<muu>|<luokka1 >", "<jakso3>|<numero3_1>|<jaksoinfo3>|<muu>|<luokka1 >"},
      // A course outside 1 to 6 shows course 1.
      {9, "<luokka1>|<jakso3>", "Kurssi 1|Jakso 1.3"},
  };
  for (const Case& c : cases) {
    Current_Course = static_cast<std::int16_t>(c.course);
    EXPECT_EQ(Fill_Contents_Template(c.in), c.out) << c.in.toStdString();
    // Both globals must come through unchanged, even for course 9, where the text shows course 1.
    EXPECT_EQ(Current_Section, 2);
    EXPECT_EQ(Current_Course, c.course);
  }
}

// The first line break splits the tag <jakso1>. Replacing line by line would miss it; joining with
// nothing in between makes it whole. The line break at the end of the file disappears as well.
TEST_F(ContentsPage, TheTemplateLinesAreJoinedBeforeAnyReplacement) {
  Current_Course = 2;
  dir.Write(QStringLiteral("rapinfo2.poh"), Enciphered(QStringLiteral("{\\rtf1 <jak\r\nso1>\\par \r\n<luokka1>}\r\n")));
  QString page;
  täytä_ohjelmainfo(page);
  EXPECT_EQ(page, QStringLiteral("{\\rtf1 Jakso 2.1\\par Kurssi 2}"));
}

// A part of a twip too much still fits: half of 12038.4 is 6019.2 and passes for 6019. At 6018 the
// zoom must drop to 49. At 30 even 10 per cent is too wide, but the steps end there.
TEST(ContentsZoom, TheZoomStepsDownUntilThePageFitsOrReachesTen) {
  EXPECT_EQ(Fitted_Zoom(12038, 12038.4, 100), 100);
  EXPECT_EQ(Fitted_Zoom(6019, 12038.4, 100), 50);
  EXPECT_EQ(Fitted_Zoom(6018, 12038.4, 100), 49);
  EXPECT_EQ(Fitted_Zoom(30, 12038.4, 100), 10);
}

class ContentsWindow : public ContentsPage {
 protected:
  // The file name carries the course number, so the course is fixed at 1 here. Form_Load reads the
  // file, which must exist by then.
  void Open(const QString& body) {
    Current_Course = 1;
    dir.Write(QStringLiteral("rapinfo1.poh"), Enciphered(QStringLiteral("{\\rtf1 ") + body + QStringLiteral("}\r\n")));
    window.Form_Load();
    window.show();
  }
  // Gives 3 x 20 = 60 lines, enough to need the scroll bar; the printing test doubles it to get at
  // least two pages.
  QString Long_Body() {
    QString body;
    for (int s = 1; s <= 3; ++s)
      for (int e = 1; e <= 20; ++e) body += QStringLiteral("<numero%1_%2> <harjoitusnimi%1_%2>\\par ").arg(s).arg(e);
    return body;
  }
  // Built with the fixture, before SetUp fills the tables; the page's data is read later, in
  // Form_Load.
  frmOhjelmaInfo window;
};

TEST_F(ContentsWindow, ThePageBeginsWithOneEmptyLineAndFitsTheWidth) {
  Open(QStringLiteral("<luokka1>"));
  EXPECT_TRUE(window.TxInfo->Text().startsWith(QStringLiteral("\nKurssi 1")));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Ohjelman sisältö"));
  EXPECT_EQ(window.TxInfo->EditMode(), 2);
  // Position 0 is the added empty line, so the selection starts at 1 to read the font size of the
  // heading.
  window.TxInfo->SetSelStart(1);
  window.TxInfo->SetSelLength(3);
  EXPECT_EQ(window.TxInfo->FontSize(), 14);
  // The width is in pixels and the page in twips, at 15 twips a pixel.
  EXPECT_GE(window.TxInfo->width() * 15, window.TxInfo->ZoomFactor() / 100.0 * 12038);
  // This text begins with an empty paragraph of its own, and a second one must not be added.
  frmOhjelmaInfo again;
  dir.Write(QStringLiteral("rapinfo1.poh"), Enciphered(QStringLiteral("{\\rtf1 \\par <luokka1>}\r\n")));
  again.Form_Load();
  EXPECT_TRUE(again.TxInfo->Text().startsWith(QStringLiteral("\nKurssi 1")));
  EXPECT_FALSE(again.TxInfo->Text().startsWith(QStringLiteral("\n\n")));
}

TEST_F(ContentsWindow, TheBarScrollsTheTextOnlyBeyondTwoHundredFiftyTwips) {
  Open(Long_Body());
  QScrollBar& bar = *window.VScrollInfo;
  // A scroll bar clamps its value to the maximum, so without this range the steps below would
  // prove nothing.
  ASSERT_GT(bar.maximum(), 10);
  EXPECT_EQ(bar.singleStep(), 10);
  EXPECT_EQ(bar.pageStep(), 100);
  // One step stands for 100 twips: 2 is 200 away from the text's position and is ignored, 3 is 300
  // away and moves it.
  bar.setValue(2);
  EXPECT_EQ(window.TxInfo->ScrollPosY(), 0);
  bar.setValue(3);
  EXPECT_EQ(window.TxInfo->ScrollPosY(), 300);
}

TEST_F(ContentsWindow, PrintingPutsTheChosenPagesAndCopiesIntoOneFileAndRestoresTheScreenPage) {
  PrintDialogs dialogs;
  platform::Set_Dialogs(&dialogs);
  Open(Long_Body() + Long_Body());
  const int pages = window.TxInfo->PageCount();
  ASSERT_GE(pages, 2);
  // Run after a finished, a cancelled and a failed print, since printing must give these margins
  // and the view mode back in each case.
  auto Screen_Page = [&] {
    EXPECT_EQ(window.TxInfo->PageMarginL(), 1152);
    EXPECT_EQ(window.TxInfo->PageMarginT(), 576);
    EXPECT_EQ(window.TxInfo->PageMarginR(), 576);
    EXPECT_EQ(window.TxInfo->PageMarginB(), 576);
    EXPECT_EQ(window.TxInfo->ViewMode(), 0);
  };
  dialogs.file = dir.File(QStringLiteral("sisalto.pdf"));
  dialogs.first = 1, dialogs.last = 2, dialogs.copies = 2;
  window.Im_Tulosta_MouseUp(1, 0, -500, -500);  // a release anywhere prints
  // Pages 1 to 2 in two copies make four pages in one file.
  EXPECT_EQ(Pdf_Pages(dialogs.file), 4);
  EXPECT_EQ(window.Printer().docName(), QStringLiteral("Kivo-Lumora sisältö"));
  Screen_Page();

  dialogs.confirm = false;
  // The file of the first print has to go, or the check after the cancel would find it.
  QFile::remove(dialogs.file);
  window.Im_Tulosta_MouseUp(1, 0, 0, 0);
  EXPECT_FALSE(QFile::exists(dialogs.file));
  Screen_Page();

  // A print that cannot be written still gives the screen page back.
  dialogs.confirm = true;
  // The folder does not exist in the temp folder, so the file cannot be created.
  dialogs.file = dir.Path() + QStringLiteral("puuttuu/sisalto.pdf");
  window.Im_Tulosta_MouseUp(1, 0, 0, 0);
  EXPECT_FALSE(QFile::exists(dialogs.file));
  Screen_Page();

  // Without the print switch the button is not shown and does nothing.
  Ini_Printing = 0;
  const int asked = dialogs.asked;
  window.Im_Tulosta_MouseDown(1, 0, 0, 0);
  window.Im_Tulosta_MouseUp(1, 0, 0, 0);
  EXPECT_EQ(dialogs.asked, asked);
}

TEST_F(ContentsWindow, TheExitButtonClosesOnlyOnAReleaseInsideIt) {
  Open(QStringLiteral("x"));
  // The edge belongs to the button: a release at exactly (w, h) closes, one unit to the right does
  // not. The refused release comes first because the other one hides the window.
  const double w = window.IM_poistu->Width(), h = window.IM_poistu->Height();
  window.IM_poistu_MouseUp(1, 0, w + 1, 0);
  EXPECT_TRUE(window.isVisible());
  window.IM_poistu_MouseUp(1, 0, w, h);
  EXPECT_FALSE(window.isVisible());
}

TEST(ContentsCommand, BarButtonElevenShowsTheSampleCoursesPageAndGivesTheBarBack) {
  test_support::TempFolder dir;
  ASSERT_TRUE(Start_Sample_Course_As_Test_Learner(dir));
  test_support::ScriptedDialogs dialogs;
  platform::Set_Dialogs(&dialogs);
  Build_Package_File_Names();
  Load_Bar_Graphics();
  Bar_State.Päävalikko();
  Install_Program_Seams();
  // A destructor does the clean-up, so it also runs when an assertion leaves the test early.
  struct Put_Back { ~Put_Back() { Remove_Program_Seams(); platform::Set_Dialogs(nullptr); } } putBack;
  Ini_Printing = 1;  // the printer is offered
  QString text;
  int sections = 0;
  bool closedByItsArrow = false;
  // Set up before the command runs, because the checks have to happen while the page is open. The
  // click on the arrow closes it again.
  test_support::ModalWindowWatch watch(QStringLiteral("frmOhjelmaInfo"), [&](QWidget& w) {
    auto& page = static_cast<frmOhjelmaInfo&>(w);
    // Copied out, since the checks on the text run after the command has returned.
    text = page.TxInfo->Text();
    for (int s = 1; s <= Course_Table[1].Section_Count; ++s) sections += text.contains(Course_Table[1].Section_Names[s]);
    // The strip draws the back arrow first and the printer after it; each takes the clicks where it is drawn.
    const int middle = page.height() - Bar_Tile.Height / 2;
    // The arrow's middle is half a button past the strip's left end, the printer's one and a half
    // buttons past it.
    const QPoint arrow(Bar_Left_End.Width + Button_Up_Piece.Width / 2, middle);
    const QPoint printer(Bar_Left_End.Width + Button_Up_Piece.Width * 3 / 2, middle);
    EXPECT_EQ(page.childAt(printer), page.Im_Tulosta);
    ASSERT_EQ(page.childAt(arrow), page.IM_poistu);
    // The click point is in page coordinates and must be turned into the button's own.
    QTest::mouseClick(page.IM_poistu, Qt::LeftButton, {}, page.IM_poistu->mapFrom(&page, arrow));
    closedByItsArrow = !page.isVisible();
  });
  Program_Info_Command();
  EXPECT_EQ(watch.Count(), 1);
  EXPECT_TRUE(closedByItsArrow);
  EXPECT_TRUE(text.contains(Course_Table[1].Name));
  EXPECT_EQ(sections, Course_Table[1].Section_Count) << text.left(400).toStdString() << "/" << Course_Table[1].Section_Names[1].toStdString();
  EXPECT_TRUE(text.contains(Course_Exercise_Array(1, 3, 20).Name));
  // A "<" left in the text would be a tag that was not filled.
  EXPECT_FALSE(text.contains(u'<')) << text.left(600).toStdString();
}

}  // namespace
