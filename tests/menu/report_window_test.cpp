/*
 * Tests the diploma window frmRaportti against global state that the fixture sets up: a picture
 * package in a temporary folder, a filled course exercise table, the learner's arrays, scripted
 * dialogs and menu seams. A test adjusts these globals first and then calls Form_Load, since the
 * count, texts and drawn page it checks come from that call. Printing runs through the scripted
 * dialog, which points the printer at a PDF in the same folder, so the result can be read back
 * from disk.
 */
#include "menu/report_window.h"

#include "content/package_writer.h"
#include "course_builder.h"
#include "core/current_exercise.h"
#include "core/exercise_list.h"
#include "core/learner_data.h"
#include "core/program_settings.h"
#include "menu/menu_window_seams.h"
#include "platform/colour.h"
#include "support/fakes.h"
#include "support/temp_folder.h"
#include "image_bytes.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QtTest/QTest>

#include <vector>

namespace {

const QColor Diploma_Ground(250, 240, 200);

QByteArray Jpeg(const QImage& image) { return mkcourse::Image_Bytes(image, "JPEG", 95); }

// Answers the printer dialog: confirm (pointing the printer at a file) or cancel.
class PrintDialogs : public test_support::ScriptedDialogs {
 public:
  bool confirm = true;
  QString file;
  QStringList titles;
  QString jobName;  // the document name the dialog found on the printer
  // Title and document name are recorded before the confirm check, so a cancelled dialog can still
  // be counted. The job name has to be on the printer before the dialog opens, or jobName will not
  // show it.
  bool Print_Dialog(QPrinter& printer, const QString& title, QWidget*) override {
    titles << title;
    jobName = printer.docName();
    if (!confirm) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    return true;
  }
};

struct Frame_Call {
  int close, print;
};

class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Set_Dialogs(&dialogs);
    dialogs.file = dir.File(QStringLiteral("diplomi.pdf"));
    Picture_Folder = dir.Path();
    QImage ground(300, 420, QImage::Format_RGB32);
    ground.fill(Diploma_Ground);
    dir.Write(QStringLiteral("muu.kiz"), Build_Package(QVector<Package_Source_Entry>{
                                             {QStringLiteral("muu\\Diplomi1.jpg"), Jpeg(ground)}}));
    Ini_Printing = 1;
    Current_Course = 2;
    Course_Exercise_Array.Clear();
    // Numbers run on across sections and courses: course 2 starts at 60 + 0 + 1 = 61 and ends at
    // 60 + 40 + 20 = 120. The tests pick exercises inside or outside the current course by this
    // range.
    for (int c = 1; c <= 6; ++c)
      for (int s = 1; s <= 3; ++s)
        for (int q = 1; q <= 20; ++q) Course_Exercise_Array(c, s, q).Number = (c - 1) * 60 + (s - 1) * 20 + q;
    Learner_Data = LearnerData{};
    Learner_Data.Learner_Name = QStringLiteral("Anna");
    Learner_Data.Exercise_Scores.ReDim(0, 400);
    Learner_Data.Exercise_Attempts.ReDim(0, 400);
    // A scale where a mean of 70 and one of 71 differ.
    Menu_Window_Seams seams;
    // Takes the first step whose upper limit is not below the value, so the steps must stay in
    // rising order: 47 gives "4", 70 gives "7", 71 gives "8". Above 100 no step fits and the label
    // is empty.
    seams.grade_for_value = [](std::int32_t v) {
      const std::vector<std::pair<int, QString>> scale{{49, "4"}, {59, "5"}, {69, "6"}, {70, "7"}, {100, "8"}};
      for (const auto& [t, label] : scale)
        if (t >= v) return label;
      return QString();
    };
    seams.draw_dialog_frame = [this](int close, int back, int play, int fourth, QWidget& w, int print) {
      EXPECT_EQ(back, 2);
      EXPECT_EQ(play, 2);
      EXPECT_EQ(fourth, 0);
      frames.push_back({close, print});
      Seam_Draw_Dialog_Frame_Default(w, close, print);
    };
    old = Set_Menu_Window_Seams(seams);
  }
  void TearDown() override {
    // The installed seam holds a pointer to this fixture, and dialogs is one of its members, so
    // both must leave the globals before the fixture is destroyed.
    Set_Menu_Window_Seams(std::move(old));
    platform::Set_Dialogs(nullptr);
  }
  // Swaps in an empty set of seams for the length of one call, so that Seam_Draw_Dialog_Frame does
  // its own drawing and does not come back into the recording lambda, which would recurse without
  // end. The test's set is put back right after, so that the next frame is recorded again.
  static void Seam_Draw_Dialog_Frame_Default(QWidget& w, int close, int print) {
    Menu_Window_Seams none;
    Menu_Window_Seams mine = Set_Menu_Window_Seams(std::move(none));
    Seam_Draw_Dialog_Frame(close, 2, 2, 0, w, print);
    Set_Menu_Window_Seams(std::move(mine));
  }
  // Both arrays are written because the attempt marks the exercise as done, not the score: a score
  // of 0 with an attempt counts, a score of 99 without one does not.
  void Finish(int exercise, double score) {
    Learner_Data.Exercise_Attempts[exercise] = 1;
    Learner_Data.Exercise_Scores[exercise] = score;
  }

  test_support::TempFolder dir;
  PrintDialogs dialogs;
  Menu_Window_Seams old;
  std::vector<Frame_Call> frames;
};

// Dark pixels (the drawn text) in a band of rows of the diploma.
int Dark_Pixels(const QImage& image, double fromRow, double toRow) {
  int dark = 0;
  // Rows run from fromRow up to but not including toRow, so adjoining bands share no row. The
  // ground colour has a grey value of about 237, far above the limit of 80, and is not counted.
  for (int y = int(image.height() * fromRow); y < int(image.height() * toRow); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 80) ++dark;
  return dark;
}

// The mean is rounded to a whole number before it is graded, with a half going to the even
// neighbour: 141 / 2 = 70.5 becomes 70 and earns "7", where 71 would earn "8". A third finish with
// score 0 gives 141 / 3 = 47 and grade "4".
TEST_F(ReportTest, CountsTheFinishedExercisesOfTheCurrentCourseAndGradesTheirMean) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, double>> finished;
    int count;
    double sum;
    QString grade;
  };
  const std::vector<Case> cases{
      {"nothing finished: no grade", {}, 0, 0, ""},
      {"80 and 61: mean 70.5 goes to the even 70", {{61, 80}, {95, 61}}, 2, 141, "7"},
      {"a finish with score 0 counts and lowers the mean", {{61, 80}, {95, 61}, {120, 0}}, 3, 141, "4"},
      {"exercises of other courses do not count", {{60, 100}, {121, 100}, {62, 71}}, 1, 71, "8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Learner_Data.Exercise_Scores.ReDim(0, 400);
    Learner_Data.Exercise_Attempts.ReDim(0, 400);
    for (const auto& [n, score] : c.finished) Finish(n, score);
    // A score without a finished attempt is not a done exercise.
    Learner_Data.Exercise_Scores[70] = 99;
    frmRaportti window;
    window.Form_Load();
    EXPECT_EQ(window.Done_Count(), c.count);
    EXPECT_DOUBLE_EQ(window.Score_Sum(), c.sum);
    const QStringList expected =
        c.count == 0 ? QStringList{"ei ole vielä tehnyt", "Kivo-Lumora", "ohjelmasta 2. kurssista", "yhtään harjoitusta."}
                     : QStringList{"on suorittanut", "Kivo-Lumora", "ohjelmasta 2. kurssista",
                                   QString::number(c.count) + " harjoitusta ja saanut ", "arvosanan", c.grade};
    EXPECT_EQ(window.Diploma_Lines(), expected);
  }
}

TEST_F(ReportTest, ExerciseNumbersBeyondTheLearnersArraysCountAsNotDone) {
  // With an upper bound of 70, the course's numbers 71 to 120 have no element. Form_Load must pass
  // over them instead of indexing past the arrays, and still count exercise 65.
  Learner_Data.Exercise_Attempts.ReDim(0, 70);  // shorter than course 2's numbers
  Learner_Data.Exercise_Scores.ReDim(0, 70);
  Finish(65, 90);
  frmRaportti window;
  window.Form_Load();
  EXPECT_EQ(window.Done_Count(), 1);
  EXPECT_DOUBLE_EQ(window.Score_Sum(), 90);
}

TEST_F(ReportTest, DrawsTheNameAboveTheMarkExceptForTheDefaultLearner) {
  // The default learner is matched by exact case: "Oletus" gets no name on the page, while
  // "oletus" is an ordinary learner and does.
  for (const QString& name : {QStringLiteral("Oletus"), QStringLiteral("oletus"), QStringLiteral("Anna")}) {
    SCOPED_TRACE(name.toStdString());
    Learner_Data.Learner_Name = name;
    frmRaportti window;
    window.Form_Load();
    const QImage& page = window.picTausta->Image();
    const bool drawn = name != u"Oletus";
    EXPECT_EQ(window.Name_Font_Size() > 0, drawn);
    EXPECT_EQ(Dark_Pixels(page, 0.3, 0.46) > 0, drawn);
    // The lines stand below the mark, within the middle of the page.
    EXPECT_GT(Dark_Pixels(page, 0.46, 0.72), 0);
    EXPECT_EQ(Dark_Pixels(page, 0.0, 0.25), 0);
    EXPECT_EQ(Dark_Pixels(page, 0.75, 1.0), 0);
    // The diploma picture lies under the text.
    EXPECT_NEAR(qRed(page.pixel(5, page.height() / 2)), Diploma_Ground.red(), 8);
  }
}

TEST_F(ReportTest, ThePrintJobIsNamedForTheDiplomaAndItsLearner) {
  const std::pair<QString, QString> cases[] = {
      {QStringLiteral("Oletus"), QStringLiteral("Kivo-Lumora diplomi")},
      {QStringLiteral("oletus"), QStringLiteral("Kivo-Lumora diplomi \u2013 oletus")},
      {QStringLiteral("Äijä Öberg"), QStringLiteral("Kivo-Lumora diplomi \u2013 Äijä Öberg")},
  };
  for (const auto& [learner, job] : cases) {
    SCOPED_TRACE(learner.toStdString());
    Learner_Data.Learner_Name = learner;
    frmRaportti window;
    window.Form_Load();
    window.Im_Tulosta_MouseUp(1, 0, 0, 0);
    EXPECT_EQ(dialogs.jobName, job);
    EXPECT_EQ(window.Printer().docName(), job);
    EXPECT_TRUE(QFile::exists(dialogs.file));
  }
}

TEST_F(ReportTest, ALongNameShrinksOnItsOwnAndAnEndlessOneStopsAtTheFloor) {
  auto load = [](const QString& name, double& nameSize, double& linesSize) {
    Learner_Data.Learner_Name = name;
    frmRaportti window;
    window.Form_Load();
    nameSize = window.Name_Font_Size();
    linesSize = window.Lines_Font_Size();
  };
  double shortName, shortLines, longName, longLines, endlessName, endlessLines;
  load(QStringLiteral("Ida"), shortName, shortLines);
  load(QStringLiteral("Maria-Kristiina Virtanen-Lindqvist"), longName, longLines);
  load(QString(400, u'W'), endlessName, endlessLines);
  // Just the name's font gives way to the width; the other lines keep the size they have beside a
  // short name. With 400 letters the shrinking ends exactly at Diploma_Font_Floor, so the search
  // for a size stops even when nothing fits.
  EXPECT_LT(longName, shortName);
  EXPECT_EQ(longLines, shortLines);
  EXPECT_EQ(endlessLines, shortLines);
  EXPECT_EQ(endlessName, Diploma_Font_Floor);
  EXPECT_LE(shortLines, 36);
}

TEST_F(ReportTest, PrintsTheDiplomaOnOnePortraitPageOfAPdf) {
  Finish(61, 80);
  frmRaportti window;
  window.Form_Load();
  const QImage shown = window.picTausta->Image().copy();
  window.Im_Tulosta_MouseDown(1, 0, 0, 0);
  window.Im_Tulosta_MouseUp(1, 0, 0, 0);
  ASSERT_EQ(dialogs.titles, QStringList{"Tulosta"});
  EXPECT_TRUE(dialogs.Shown_Boxes().empty());

  const QByteArray pdf = dir.Read(QStringLiteral("diplomi.pdf"));
  ASSERT_TRUE(pdf.startsWith("%PDF"));
  // The byte after /Page is part of each pattern to keep out the /Type /Pages node of the page
  // tree, which is not a page of its own.
  EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 1);
  // Portrait: the page box is taller than wide.
  const QRegularExpressionMatch box =
      QRegularExpression(QStringLiteral("/MediaBox \\[\\s*0 0 ([0-9.]+) ([0-9.]+)")).match(QString::fromLatin1(pdf));
  ASSERT_TRUE(box.hasMatch());
  EXPECT_GT(box.captured(2).toDouble(), box.captured(1).toDouble());
  // The page holds the diploma as drawn: one picture of the box's size.
  EXPECT_TRUE(pdf.contains(QStringLiteral("/Width %1").arg(shown.width()).toLatin1()));
  EXPECT_TRUE(pdf.contains(QStringLiteral("/Height %1").arg(shown.height()).toLatin1()));
  // The window keeps the diploma, and the snapshot of the print is held until the close button.
  EXPECT_EQ(window.picTausta->Image(), shown);
  EXPECT_EQ(window.Print_Copy(), shown);
  window.IM_poistu_MouseDown(1, 0, 0, 0);
  EXPECT_TRUE(window.Print_Copy().isNull());
}

TEST_F(ReportTest, CancelOrPrintingSwitchedOffPrintsNothing) {
  dialogs.confirm = false;
  {
    frmRaportti window;
    window.Form_Load();
    window.Im_Tulosta_MouseDown(1, 0, 0, 0);
    window.Im_Tulosta_MouseUp(1, 0, 0, 0);
    EXPECT_EQ(dialogs.titles.size(), 1);
  }
  Ini_Printing = 0;
  // Drops the frames of the first window, which was drawn with printing on. The check for an empty
  // list further down keeps the loop from passing with nothing to look at.
  frames.clear();
  {
    frmRaportti window;
    window.Form_Load();
    window.Im_Tulosta_MouseDown(1, 0, 0, 0);
    window.Im_Tulosta_MouseUp(1, 0, 0, 0);
    EXPECT_EQ(dialogs.titles.size(), 1);
    ASSERT_FALSE(frames.empty());
    for (const Frame_Call& f : frames) EXPECT_EQ(f.print, 2);
    EXPECT_TRUE(window.Im_Tulosta->isHidden());
  }
  Ini_Printing = 1;
  EXPECT_FALSE(QFile::exists(dialogs.file));
  EXPECT_TRUE(dialogs.Shown_Boxes().empty());
}

TEST_F(ReportTest, APrinterThatCannotStartShowsThePrinterErrorAndKeepsTheDiploma) {
  // The folders in this path do not exist, so the PDF cannot be created and printing fails after
  // the dialog was confirmed. The Ok answer is queued beforehand for the error box that follows.
  dialogs.file = dir.File(QStringLiteral("no folder/deeper/diplomi.pdf"));
  dialogs.Answer(platform::MsgResult::Ok);
  frmRaportti window;
  window.Form_Load();
  const QImage shown = window.picTausta->Image().copy();
  window.Im_Tulosta_MouseUp(1, 0, 0, 0);
  ASSERT_EQ(dialogs.Shown_Boxes().size(), 1u);
  EXPECT_EQ(dialogs.Shown_Boxes()[0].title, "Printer Error!");
  EXPECT_EQ(dialogs.Shown_Boxes()[0].buttons, platform::MsgButtons::Ok);
  EXPECT_EQ(window.picTausta->Image(), shown);
}

TEST_F(ReportTest, TheCloseButtonUnloadsOnlyOnAReleaseInsideIt) {
  frmRaportti window;
  window.Form_Load();
  window.show();
  int finished = 0;
  QObject::connect(&window, &QDialog::finished, [&] { ++finished; });
  ASSERT_FALSE(window.IM_poistu->isHidden());
  // Five pixels past the button's right edge. The release is still delivered to the button, so its
  // handler has to compare the position with its bounds itself to tell the two cases apart.
  const QPoint outside(window.IM_poistu->width() + 5, 2);
  QTest::mousePress(window.IM_poistu, Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(frames.back().close, 1);
  QTest::mouseRelease(window.IM_poistu, Qt::LeftButton, {}, outside);
  EXPECT_EQ(frames.back().close, 0);
  EXPECT_EQ(finished, 0);
  QTest::mousePress(window.IM_poistu, Qt::LeftButton, {}, QPoint(2, 2));
  QTest::mouseRelease(window.IM_poistu, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(finished, 1);
}

}  // namespace

namespace {

TEST_F(ReportTest, TheSampleDiplomaLiesUnderTheText) {
  test_support::TempFolder built;
  mkcourse::Build_Course(mkcourse::Default_Sample_Dir(), built.Path());
  // Replaces the folder chosen in SetUp, and must do so before Form_Load, or the plain test ground
  // would be drawn.
  Picture_Folder = built.Path() + QStringLiteral("kuvat/");
  frmRaportti window;
  window.Form_Load();
  const QImage& page = window.picTausta->Image();
  // Not the red ground of a missing picture: the parchment.
  const QRgb middle = page.pixel(page.width() / 2, int(page.height() * 0.4));
  EXPECT_GT(qGreen(middle), 200);
  EXPECT_GT(window.Name_Font_Size(), Diploma_Font_Floor);
}

}  // namespace
