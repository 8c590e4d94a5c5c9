// The progress tree and the section info page: the level counts and the
// creature's place at the thresholds, the page filled from a small template,
// and both in the section menu of the sample course.
#include "menu/progress_tree.h"
#include "menu/section_info_page.h"

#include "core/current_exercise.h"
#include "core/exercise_list.h"
#include "core/general_routines.h"
#include "core/ini_settings.h"
#include "core/learner_account.h"
#include "core/learner_data.h"
#include "core/message_table.h"
#include "core/program_settings.h"
#include "course_builder.h"
#include "menu/main_menu_seams.h"
#include "menu/main_menu_window.h"
#include "core/menu_data.h"
#include "menu_writers.h"
#include "content/sound_queue.h"
#include "platform/ansi.h"
#include "platform/rtf.h"
#include "support/fakes.h"
#include "support/process_end.h"
#include "sample_learner.h"
#include "support/sample_course.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// Scores of the twenty exercises: `n50` at 50, then `n60` at 60, then `n70` at 70 (the rest 0).
std::array<std::int32_t, 20> Scores(int n70, int n60 = 0, int n50 = 0) {
  std::array<std::int32_t, 20> s{};
  int k = 0;
  for (int i = 0; i < n70; ++i) s[k++] = 70;
  for (int i = 0; i < n60; ++i) s[k++] = 60;
  for (int i = 0; i < n50; ++i) s[k++] = 50;
  return s;
}

class Tree : public ::testing::Test {
 protected:
  void SetUp() override {
    Set_Progress_Tree_Limits();
    points = platform::VbArray<Tree_Point>(1, kLayoutPoints);
    points[1] = {100, 300, 100};
    points[2] = {60, 200, 80};
    points[3] = {80, 120, 60};
    points[4] = {90, 40, 40};
    points[8] = {20, 320, 0};
    points[9] = {70, 10, 50};
  }
  platform::VbArray<Tree_Point> points;
};

TEST_F(Tree, LevelCountsFlagsAndProgress) {
  const struct { std::array<std::int32_t, 20> s; int a, b, c; bool f1, f2; double P; } rows[] = {
      {Scores(0), 0, -1, 0, false, false, 0},
      {Scores(0, 0, 3), 3, -4, 0, false, false, 50},
      {Scores(0, 0, 4), 4, -5, 0, true, false, 0},
      {Scores(0, 4), 4, -1, -4, true, false, 80},
      {Scores(0, 10), 4, 5, -10, true, true, 100},
      {Scores(19), 4, 5, 9, true, true, 290},
      {Scores(20), 4, 5, 10, true, true, 300},
  };
  for (const auto& r : rows) {
    const Tree_Counts t = Count_Tree_Levels(r.s);
    EXPECT_EQ(t.a, r.a);
    EXPECT_EQ(t.b, r.b);
    EXPECT_EQ(t.c, r.c);
    EXPECT_EQ(t.Unlock[1], r.f1);
    EXPECT_EQ(t.Unlock[2], r.f2);
    EXPECT_EQ(t.Unlock[3], r.f2);  // the trophy click follows the speed game
    if (r.c < 10) {
      EXPECT_DOUBLE_EQ(Tree_Progress(t), r.P) << r.a << "/" << r.b << "/" << r.c;
    }
  }
}

TEST_F(Tree, CreatureAtTheThresholds) {
  const double u = 100, left = 400, top = 50;
  // Sizes: width = sz / 100 x 40, height = sz / 100 x 55.56.
  {  // nothing done: at point 8 with the size of point 1, turned along 1 -> 2 (to the left)
    const Tree_Figure f = Place_Tree_Figure(Count_Tree_Levels(Scores(0)), points, u, left, top);
    EXPECT_FALSE(f.Trophy);
    EXPECT_DOUBLE_EQ(f.Width, 40);
    EXPECT_NEAR(f.Height, 55.556, 1e-3);
    EXPECT_DOUBLE_EQ(f.Left, left + 20 - 20);
    EXPECT_NEAR(f.Top, top + 320 - 55.556 / 2, 1e-3);
    EXPECT_TRUE(f.Faces_Left);
  }
  {  // three at 50: halfway from point 1 to point 2, size 90
    const Tree_Figure f = Place_Tree_Figure(Count_Tree_Levels(Scores(0, 0, 3)), points, u, left, top);
    EXPECT_DOUBLE_EQ(f.Width, 36);
    EXPECT_DOUBLE_EQ(f.Left, left + 80 - 18);
    EXPECT_DOUBLE_EQ(f.Top, top + 250 - 25);  // 250 - 25.0 exactly
  }
  {  // ten at 60: at point 2, turned along 2 -> 3 (to the right)
    const Tree_Figure f = Place_Tree_Figure(Count_Tree_Levels(Scores(0, 10)), points, u, left, top);
    EXPECT_DOUBLE_EQ(f.Width, 32);
    EXPECT_DOUBLE_EQ(f.Left, left + 60 - 16);
    EXPECT_FALSE(f.Faces_Left);
  }
  {  // nineteen at 70: nine tenths from point 3 to point 4; size 42
    const Tree_Figure f = Place_Tree_Figure(Count_Tree_Levels(Scores(19)), points, u, left, top);
    EXPECT_NEAR(f.Width, 16.8, 1e-9);
    EXPECT_DOUBLE_EQ(f.Left, left + 81);  // 89 - 8.4 = 80.6 -> 81
    EXPECT_DOUBLE_EQ(f.Top, top + 36);    // 48 - 11.67 = 36.3 -> 36
  }
  {  // all twenty: the trophy at point 9, its height the point's size
    const Tree_Figure f = Place_Tree_Figure(Count_Tree_Levels(Scores(20)), points, u, left, top);
    EXPECT_TRUE(f.Trophy);
    EXPECT_EQ(QRectF(f.Left, f.Top, f.Width, f.Height), QRectF(left + 70 - 20, top + 10 - 25, 40, 50));
  }
}

// ------------------------------------------------------------------ the info page

void Write_Text_File(const QString& path, const QStringList& lines) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(mkcourse::Menu_Text_File(lines));
}

class InfoPage : public ::testing::Test {
 protected:
  void SetUp() override {
    keepData = Data_Folder;
    Data_Folder = dir.Path();
    keepScores = Learner_Data.Exercise_Scores;
    Learner_Data.Exercise_Scores = platform::VbArray<double>(0, 400);
    keepCourse = Course_Table[2];
    Course_Table[2].Name = u"4. luokka, kevät"_qs;
    Course_Table[2].Section_Names[3] = u"Koulu, kirjat {ja} \\kynät"_qs;
    for (int n = 1; n <= 20; ++n) {
      keepEntries[n] = Course_Exercise_Array(2, 3, n);
      Course_Exercise_Array(2, 3, n).Number = static_cast<std::int16_t>(100 + n);
      Course_Exercise_Array(2, 3, n).Name = QStringLiteral("Harjoitus %1").arg(n);
    }
    keepThresholds = Grade_Thresholds;
    keepLabels = Grade_Labels;
    Set_Scale({{0, u"-"_qs}, {50, u"5"_qs}, {69, u"hyv"_qs}, {89, u"K+"_qs}, {100, u"10"_qs}});
    Write_Text_File(dir.File(u"23.jku"_qs), {u"3 kissaa ja ensimmäinen rivi."_qs, u"2 {toinen} \\rivi."_qs});
  }
  void TearDown() override {
    Data_Folder = keepData;
    Learner_Data.Exercise_Scores = keepScores;
    Course_Table[2] = keepCourse;
    for (int n = 1; n <= 20; ++n) Course_Exercise_Array(2, 3, n) = keepEntries[n];
    Grade_Thresholds = keepThresholds;
    Grade_Labels = keepLabels;
  }
  void Set_Scale(const QList<std::pair<int, QString>>& rows) {
    Grade_Thresholds = platform::VbArray<std::int16_t>(1, static_cast<int>(rows.size()));
    Grade_Labels = platform::VbArray<QString>(1, static_cast<int>(rows.size()));
    for (int k = 0; k < rows.size(); ++k) {
      Grade_Thresholds[k + 1] = static_cast<std::int16_t>(rows[k].first);
      Grade_Labels[k + 1] = rows[k].second;
    }
  }
  void Template(const QStringList& lines) { Write_Text_File(dir.File(u"jksoinfo.poh"_qs), lines); }
  double& Score(int n) { return Learner_Data.Exercise_Scores[100 + n]; }
  // The page as the rich-text box shows it.
  QString Shown() {
    QTextDocument doc;
    platform::Read_Rtf(platform::Text_To_Ansi(Section_Info_Page(2, 3)), doc);
    return doc.toPlainText();
  }

  test_support::TempFolder dir;
  test_support::ScriptedDialogs dialogs;
  QString keepData;
  platform::VbArray<double> keepScores;
  CourseRecord keepCourse;
  ExerciseEntry keepEntries[21];
  platform::VbArray<std::int16_t> keepThresholds;
  platform::VbArray<QString> keepLabels;
};

TEST_F(InfoPage, NamesGradesAndTheSectionText) {
  Template({u"{\\rtf1\\ansi <luokka>|<jakso>, "_qs, u"arvo=<arvosana>\\par "_qs,
            u"[<harjoitusarvosana9>][<numero9>][<harjoitusnimi9>]\\par "_qs,
            u"[<harjoitusarvosana10>][<numero10>]\\par "_qs, u"[<harjoitusarvosana12>][<numero12>]\\par "_qs,
            u"[<numero1>][<numero2>][<numero3>]\\par "_qs, u"{\\b <jaksoinfo>}}"_qs});
  Score(1) = 49.5;  // 50, label "5"
  Score(2) = 50.5;  // 50 (half to even), still "5"
  Score(3) = 90;    // label "10"; the mean of 50, 50 and 90 is 63: "hyv"
  Score(12) = 0.4;  // 0: left out of the mean, label "-"
  const QString page = Shown();
  // The course name's comma is changed, the section name's and its braces and backslash kept.
  EXPECT_TRUE(page.startsWith(u"4. luokka  -  kevät|Koulu, kirjat {ja} \\kynät  -  arvo=hyv\n"_qs)) << page.toStdString();
  EXPECT_TRUE(page.contains(u"[ 9.][ - ][Harjoitus 9]\n[10.][ - ]\n[12.][ - ]\n[ 5 ][ 5 ][ 10]\n"_qs))
      << page.toStdString();
  // The section text keeps its lines, its leading digit and its braces and backslash.
  EXPECT_TRUE(page.contains(u"[ 5 ][ 5 ][ 10]\n3 kissaa ja ensimmäinen rivi.\n2 {toinen} \\rivi.\n"_qs))
      << page.toStdString();
  EXPECT_EQ(Section_Info_Page(2, 3), Section_Info_Page(2, 3));  // rebuilt the same
}

TEST_F(InfoPage, SectionGradeIsTheMeanOfTheDoneExercises) {
  Template({u"{\\rtf1 [<arvosana>][<numero4>][<numero5>]}"_qs});
  EXPECT_EQ(Shown(), u"[-][ - ][ - ]"_qs);  // nothing done: the label for 0
  Score(4) = 70;
  EXPECT_EQ(Shown(), u"[K+][ K+][ - ]"_qs);  // 70 alone: the zeros stay out of the mean
  Score(5) = 89;  // the mean 79.5 becomes 80
  EXPECT_EQ(Shown(), u"[K+][ K+][ K+]"_qs);
  Set_Scale({{49, u"5"_qs}, {69, u"7"_qs}});
  EXPECT_EQ(Shown(), u"[][   ][   ]"_qs);  // no grade reaches the mean: empty, three spaces
}

TEST_F(InfoPage, AMissingFileEndsTheProgramWithItsName) {
  Template({u"{\\rtf1 x}"_qs});
  QFile::remove(dir.File(u"23.jku"_qs));
  test_support::CatchProcessEnd ends;
  dialogs.Answer(platform::MsgResult::Ok);
  EXPECT_THROW(Section_Info_Page(2, 3), test_support::Process_Ended);
  ASSERT_EQ(dialogs.Shown_Boxes().size(), 1u);
  EXPECT_TRUE(dialogs.Shown_Boxes()[0].text.contains(u"23.jku"_qs));
}

// ------------------------------------------------------------------ the sample course


class SamplePanel : public ::testing::Test {
 protected:
  void SetUp() override {
    // The learner's files are this test's own.
    ASSERT_TRUE(Start_Sample_Course_As_Test_Learner(dir));
    oldSeams = Set_Main_Menu_Seams({});
    menu = new frmPaavalikko;
    menu->resize(1024, 768);
    menu->show();
  }
  void TearDown() override {
    delete menu;
    Set_Main_Menu_Seams(oldSeams);
    Exercise_List.Erase();
    Exercise_Index.Erase();
    frmNappikuvat::Unload();
  }
  double& Score(int position) {
    return Learner_Data.Exercise_Scores[Course_Exercise_Array(1, 1, position).Number];
  }
  // The picture shown at a point of the picture area.
  bool Drawn(const platform::ImageControl* c) {
    const QImage& p = c->Picture();
    if (p.isNull()) return false;
    return p.pixel(p.width() / 2, p.height() / 2) != p.pixel(0, 0);  // the figure stands out of its ground
  }

  test_support::TempFolder dir;
  test_support::ScriptedDialogs dialogs;
  test_support::CatchProcessEnd ends;
  Main_Menu_Seams oldSeams;
  frmPaavalikko* menu = nullptr;
};

TEST_F(SamplePanel, SectionMenuShowsTheTreeTheCreatureAndTheInfoPage) {
  EXPECT_EQ(Tree_Levels[3].Threshold, 70);
  for (int n = 1; n <= 20; ++n) Score(n) = 0;
  menu->Nappain_MouseReleased(5);  // section 1
  ASSERT_EQ(Menu_State, 2);
  EXPECT_TRUE(menu->imPuupohja->isVisible());
  EXPECT_FALSE(menu->imPuupohja->Picture().isNull());
  const platform::ImageControl* creature = menu->imPuuEsine[4];
  EXPECT_TRUE(creature->isVisible());
  EXPECT_TRUE(Drawn(creature));
  // At its waiting place, inside the tree picture.
  EXPECT_TRUE(menu->imPuupohja->geometry().contains(creature->geometry().center()));
  const QString page = menu->rtTietoisku->toPlainText();
  EXPECT_TRUE(page.contains(u"3. luokka  -  syksy"_qs)) << page.toStdString();
  EXPECT_TRUE(page.contains(u"Hej! Tervehdykset"_qs));
  EXPECT_TRUE(page.contains(u"Tässä jaksossa opit tervehtimään ruotsiksi."_qs));
  EXPECT_TRUE(page.contains(u"Jakson arvosana: 4\n"_qs));
  EXPECT_FALSE(menu->Tree_Unlock_Flags[1]);
  // The page opens at its top, every time the section is entered.
  for (int entry = 1; entry <= 2; ++entry) {
    QCoreApplication::processEvents();
    EXPECT_GT(menu->rtTietoisku->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(menu->rtTietoisku->verticalScrollBar()->value(), 0) << entry;
    EXPECT_EQ(menu->rtTietoisku->textCursor().position(), 0) << entry;
    menu->rtTietoisku->verticalScrollBar()->setValue(menu->rtTietoisku->verticalScrollBar()->maximum());
    menu->Refresh_Exercise_Button();
  }

  // Every exercise done well: the trophy stands at the top and the page shows the grades.
  for (int n = 1; n <= 20; ++n) Score(n) = 95;
  menu->Refresh_Exercise_Button();
  EXPECT_FALSE(menu->imPuuEsine[4]->isVisible());
  const platform::ImageControl* trophy = menu->imPuuEsine[3];
  EXPECT_TRUE(trophy->isVisible());
  EXPECT_TRUE(Drawn(trophy));
  EXPECT_LT(trophy->geometry().center().y(), menu->imPuupohja->geometry().center().y());
  EXPECT_TRUE(menu->Tree_Unlock_Flags[1] && menu->Tree_Unlock_Flags[2] && menu->Tree_Unlock_Flags[3]);
  EXPECT_TRUE(menu->rtTietoisku->toPlainText().contains(u"Jakson arvosana: 10\n"_qs));
  const QString shots = qEnvironmentVariable("LUMORA_MENU_SHOTS");
  if (!shots.isEmpty()) menu->grab().save(shots + QStringLiteral("/section_panel.png"));
}

// The tree picture takes the same share of the picture area at every screen
// size, beside the info page, with its creature standing on it.
TEST_F(SamplePanel, TheTreeScalesWithTheScreenAndItsCreatureStaysOnIt) {
  for (int n = 1; n <= 20; ++n) Score(n) = 0;
  for (const QSize screen : {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)}) {
    SCOPED_TRACE(screen.width());
    menu->resize(screen);
    QCoreApplication::processEvents();
    menu->Nappain_MouseReleased(5);  // section 1
    ASSERT_EQ(Menu_State, 2);
    const QRect area = menu->aluePic->rect();
    const QRect tree = menu->imPuupohja->geometry();
    EXPECT_NEAR(double(tree.width()) / area.width(), 2.16 / 8, 0.01);
    EXPECT_NEAR(double(tree.height()) / area.height(), 4.54 / 8, 0.01);
    EXPECT_TRUE(area.contains(tree));
    EXPECT_FALSE(tree.intersects(menu->rtTietoisku->geometry().translated(menu->picKehys->pos())));
    const platform::ImageControl* creature = menu->imPuuEsine[4];
    ASSERT_TRUE(creature->isVisible());
    // Its size follows the tree's height and the area's width, so it may reach over the tree's edge.
    EXPECT_TRUE(tree.contains(creature->geometry().center()));
    EXPECT_TRUE(area.contains(creature->geometry()));
    menu->ppPalaa();  // back to the course menu
  }
}

}  // namespace
