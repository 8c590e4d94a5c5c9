// The main menu window on the sample course: course menu, section menu, an
// exercise there and back, the hover texts, the trophies, the side panel, the
// info flash and the ways out. Screenshots go to LUMORA_MENU_SHOTS when it names a folder.
#include "menu/main_menu_window.h"

#include "content/clip_tables.h"
#include "content/sound_queue.h"
#include "core/current_exercise.h"
#include "core/exercise_list.h"
#include "core/fatal_road.h"
#include "core/general_routines.h"
#include "core/ini_settings.h"
#include "core/learner_account.h"
#include "core/learner_data.h"
#include "core/message_table.h"
#include "core/program_settings.h"
#include "course_builder.h"
#include "menu_writers.h"
#include "core/display_settings.h"
#include "exercise/exercise_loaders.h"
#include "core/exercise_screens.h"
#include "menu/main_menu_seams.h"
#include "core/menu_data.h"
#include "frame/bar_tables.h"
#include "frame/info_line.h"
#include "platform/record_io.h"
#include "support/fake_audio.h"
#include "support/fakes.h"
#include "support/pointer.h"
#include "support/process_end.h"
#include "sample_learner.h"
#include "support/sample_course.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTextEdit>
#include <QTimer>
#include <QtTest/QTest>

#include <vector>

namespace {



// Fixture that gives each test a fresh menu window over the sample course. The tests call the
// window's handlers directly or send pointer events, then read its controls and the program's
// globals such as Menu_State and Learner_Data. Those globals outlive the window, so what a test
// changes must be reset by SetUp, TearDown or the test itself.
class MainMenu : public ::testing::Test {
 protected:
  // The course and learner are started before the window is built, because the menu opens on their
  // data. If that start fails, the assertion leaves menu null, and the delete in TearDown then
  // does nothing.
  void SetUp() override {
    // The learner's files are this test's own.
    ASSERT_TRUE(Start_Sample_Course_As_Test_Learner(dir));

    // The login screen and the speed game are replaced by counters, so a test can tell that the
    // menu asked for them without either one opening.
    Main_Menu_Seams seams;
    seams.return_to_login = [this] { ++returns; };
    seams.show_speed_game = [this] { ++games; };
    oldSeams = Set_Main_Menu_Seams(seams);

    menu = new frmPaavalikko;
    // The tests measure the menu at 1024 x 768, not at the test screen's size.
    menu->setWindowState(menu->windowState() & ~Qt::WindowFullScreen);
    menu->resize(1024, 768);
    menu->show();
  }
  // The window goes first, while the seams and course tables it was built with are still in place.
  // The seams must then be put back, since the test's lambdas hold a pointer to this fixture,
  // which is about to be destroyed.
  void TearDown() override {
    delete menu;
    Set_Main_Menu_Seams(oldSeams);
    Exercise_List.Erase();
    Exercise_Index.Erase();
    frmNappikuvat::Unload();
  }

  // Saves nothing unless the environment variable is set. The result of the save is not checked,
  // so a folder that cannot be written to does not fail a test.
  void Shot(const char* name) {
    const QString folder = qEnvironmentVariable("LUMORA_MENU_SHOTS");
    if (!folder.isEmpty()) menu->grab().save(folder + u'/' + QString::fromLatin1(name) + QStringLiteral(".png"));
  }
  // Returns a reference, so a test writes straight into the learner's data. Scores are kept by the
  // exercise's running number, not by its place: position 3 of section 1 in course 1 is slot 3,
  // and position 1 of section 2 is slot 21.
  double& Score(int course, int section, int position) {
    return Learner_Data.Exercise_Scores[Course_Exercise_Array(course, section, position).Number];
  }
  // Takes a point in the picture area's own coordinates, the same ones Centre returns. A window
  // point would first need the area's position subtracted.
  QColor Area_Pixel(QPoint at) { return menu->aluePic->Image().pixelColor(at); }
  QPoint Centre(int n) { return menu->Nappaimet[n]->geometry().center(); }

  test_support::TempFolder dir;
  test_support::ScriptedDialogs dialogs;  // any box fails the test
  test_support::CatchProcessEnd ends;
  Main_Menu_Seams oldSeams;
  frmPaavalikko* menu = nullptr;
  // The caption bar's close button hints, as the bar shows them.
  static QString Hints() { return Caption_Objects[3].Tip_Title + u'|' + Caption_Objects[3].Tip_Text; }
  // Raised by the seams set in SetUp: returns for the login screen, games for the speed game.
  int returns = 0, games = 0;
};

TEST_F(MainMenu, OpensOnTheCourseMenuWithItsSectionsAtTheirPlaces) {
  EXPECT_EQ(Menu_State, 1);
  EXPECT_EQ(Menu_Form, menu);
  EXPECT_EQ(Result_Draw_Mode, 0) << "the learner's kept result display, the cut bar";
  // The area lies between a 40 pixel strip above and a 94 pixel strip below, which leaves 634 of
  // the 768 pixels. The section buttons below are measured against that height.
  EXPECT_EQ(menu->aluePic->geometry(), QRect(0, 40, 1024, 768 - 40 - 94));
  platform::VbArray<Tree_Point> points;
  ASSERT_TRUE(Read_Layout_File(Data_Folder + QStringLiteral("L1.ppd"), points));
  // In the course menu section s sits on button s + 4, so sections 1 to 3 use buttons 5 to 7. The
  // layout file holds fractions of the area, and two pixels of slack allow for rounding to whole
  // pixels.
  for (int s = 1; s <= 3; ++s) {
    Nappain* b = menu->Nappaimet[s + 4];
    ASSERT_TRUE(b->isVisible()) << s;
    EXPECT_NEAR(b->geometry().center().x(), points[s].X * 1024, 2) << s;
    EXPECT_NEAR(b->geometry().center().y(), points[s].Y * 634, 2) << s;
    EXPECT_EQ(b->BallText(), QString::number(s));
    EXPECT_TRUE(b->ballVisible());
  }
  // The section menu uses these same buttons for exercises, so here those without a section must
  // be hidden.
  for (int k : {1, 2, 3, 4, 8}) EXPECT_FALSE(menu->Nappaimet[k]->isVisible()) << k;
  for (int c = 1; c <= 6; ++c) {
    EXPECT_TRUE(menu->btnLuokka[c]->isVisible());
    EXPECT_FALSE(menu->btnLuokka[c]->icon().isNull());
    EXPECT_EQ(menu->btnLuokka[c]->toolTip(), Get_Message_Text(8));
  }
  EXPECT_TRUE(menu->picSelite->isVisible());
  EXPECT_EQ(menu->picSelite->x(), menu->btnLuokka[1]->x());
  EXPECT_GT(menu->picSelite->y(), menu->btnLuokka[6]->geometry().bottom());
  Shot("kurssivalikko");
}

TEST_F(MainMenu, CourseButtonsSwitchTheCourseAndKeepItInTheLearnersData) {
  const QImage before = menu->aluePic->Image();
  // Choosing the course that is already open must leave the picture unchanged. The copy in before
  // keeps its pixels when the area is painted again.
  menu->btnLuokka_Click(1);
  EXPECT_EQ(menu->aluePic->Image(), before);
  menu->btnLuokka[4]->click();
  EXPECT_EQ(Current_Course, 4);
  EXPECT_EQ(menu->Menu_Course, 4);
  EXPECT_EQ(menu->Menu_Section, 1);
  EXPECT_EQ(Current_Section, 1);
  EXPECT_EQ(Learner_Data.Learner_Course, 4);
  EXPECT_NE(menu->aluePic->Image(), before);
}

// Halves round to the even number, so 2.5 counts as 2 and 0.5 as 0. An exercise is done when its
// rounded score is above zero, which makes positions 1, 2 and 4 done and leaves a gap at 3.
TEST_F(MainMenu, SectionMenuRingPicturesAndLinks) {
  Score(1, 2, 1) = 80;
  Score(1, 2, 2) = 2.5;  // rounds to 2: done
  Score(1, 2, 3) = 0.5;  // rounds to 0: not done
  Score(1, 2, 4) = 60;
  // Button 6 is section 2 in the course menu. After this call the same button stands for exercise
  // 6.
  menu->Nappain_MouseReleased(6);
  ASSERT_EQ(Menu_State, 2);
  EXPECT_EQ(menu->Menu_Section, 2);
  EXPECT_EQ(Current_Section, 2);
  for (int c = 1; c <= 6; ++c) EXPECT_FALSE(menu->btnLuokka[c]->isVisible());
  EXPECT_FALSE(menu->picSelite->isVisible());

  // The twenty buttons form a ring, checked here at its corners: 6 stands above 7, 10 and 11 share
  // the right column, and 16 and 20 share the left column with 1.
  auto& b = menu->Nappaimet;
  EXPECT_EQ(b[7]->x(), b[6]->x());
  EXPECT_GT(b[7]->y(), b[6]->y());
  EXPECT_EQ(b[11]->x(), b[10]->x());
  EXPECT_EQ(b[16]->x(), b[1]->x());
  EXPECT_EQ(b[20]->x(), b[1]->x());
  EXPECT_GT(b[20]->y(), b[1]->y());

  // With course 1 and section 2 this is 4 * 20 + 1 - 60 = 21, which is also the number of the
  // first picture expected below.
  const int first = (3 + 2 - 1) * 20 + 1 - 60;  // running number of position 1 of course 1, section 2
  ASSERT_EQ(first, 21);
  // Pictures are handed out in turn to the done exercises only. Position 3 takes none, so position
  // 4 gets 23.jpg and not 24.jpg, while the exercises not done share one picture from paitau.kiz.
  const struct {
    int n;
    bool done;
    const char* picture;
  } cases[] = {{1, true, "21.jpg"}, {2, true, "22.jpg"}, {3, false, ""}, {4, true, "23.jpg"}, {5, false, ""}};
  for (const auto& c : cases) {
    // These colours keep red in the lowest byte: 0xC000 is green at 192 and 255 is full red, the
    // same two colours the line between the buttons is checked for below.
    EXPECT_EQ(b[c.n]->frameColor(), c.done ? 0xC000u : 255u) << c.n;
    EXPECT_EQ(b[c.n]->ProgressBarVisible(), c.done) << c.n;
    EXPECT_EQ(b[c.n]->TopFileName().contains(c.done ? QStringLiteral("jvpkuvat.qal; ") + QString::fromLatin1(c.picture)
                                                     : QStringLiteral("paitau.kiz;")),
              true)
        << c.n << " " << b[c.n]->TopFileName().toStdString();
    EXPECT_EQ(b[c.n]->ToolTipTeksti(), QStringLiteral("Harjoitus %1").arg(c.n));
  }
  EXPECT_EQ(b[1]->ProgressBarValue(), 80);
  EXPECT_EQ(b[2]->ProgressBarValue(), 2);
  // Green up to the first exercise not done, red from there on.
  auto middle = [&](int n) { return (Centre(n - 1) + Centre(n)) / 2; };
  auto panel = menu->picKehys->geometry();
  // Each entry is the stretch from button n - 1 to button n. Exercise 3 is not done, so the
  // stretch from 3 to 4 is red too, although exercise 4 has a score of 60.
  for (const auto& [n, colour] : {std::pair{2, QColor(0, 192, 0)}, {3, QColor(255, 0, 0)}, {4, QColor(255, 0, 0)}}) {
    const QPoint at = middle(n);
    if (!panel.contains(at)) {
      // Between two neighbours of the top row the line runs under neither button.
      QPoint gap = at;
      // Halfway between the facing edges of the two buttons, so the pixel read belongs to the line
      // and not to a spot a button covers.
      gap.setX((b[n - 1]->geometry().right() + b[n]->geometry().left()) / 2);
      EXPECT_EQ(Area_Pixel(gap), colour) << n;
    }
  }
  EXPECT_TRUE(menu->picKehys->isVisible());
  Shot("jaksovalikko");
}

TEST_F(MainMenu, AnExerciseOpenedFromItsButtonComesBackWithItsResult) {
  bool shown = false;
  Register_Exercise_Screen(QStringLiteral("frmSanelu"), [&shown] {
    auto* w = new QWidget;
    QTimer::singleShot(0, w, [w, &shown] {
      shown = true;
      Learner_Data.Exercise_Scores[Current_Exercise_Number] = 90;
      w->close();
    });
    return w;
  });
  menu->Nappain_MouseReleased(5);  // section 1
  ASSERT_EQ(Menu_State, 2);
  EXPECT_EQ(menu->Nappaimet[3]->frameColor(), 255u);
  // Set to another course on purpose: opening the exercise must bring Current_Course back to the
  // menu's own course, 1.
  Current_Course = 5;  // the exercise starts in the menu's course
  menu->Nappain_MouseReleased(3);
  EXPECT_TRUE(shown);
  EXPECT_EQ(Current_Course, 1);
  EXPECT_EQ(Current_Exercise_Number, 3);
  EXPECT_FALSE(Inside_Exercise);
  Nappain* b = menu->Nappaimet[3];
  EXPECT_EQ(b->frameColor(), 0xC000u);
  EXPECT_TRUE(b->ProgressBarVisible());
  EXPECT_EQ(b->ProgressBarValue(), 90);
  // Position 3 is the only exercise done in section 1, so it gets that section's first picture,
  // 1.jpg, and not 3.jpg.
  EXPECT_TRUE(b->TopFileName().contains(QStringLiteral("jvpkuvat.qal; 1.jpg"))) << b->TopFileName().toStdString();
  EXPECT_EQ(Menu_State, 2);
  // Closing the screen did not delete it, so the test does. The registration must go as well,
  // because its lambda refers to a local variable of this test.
  delete Loaded_Exercise_Screen(QStringLiteral("frmSanelu"));
  Unregister_Exercise_Screen(QStringLiteral("frmSanelu"));
}

TEST_F(MainMenu, HoverTextsAndTheSectionSummary) {
  Score(1, 1, 1) = 80;
  Score(1, 1, 2) = 60;
  Score(1, 1, 3) = 0;
  Learner_Data.Section_Done_Counts[1] = 2;
  // Entering a section button works out the section's summary, and moving over it writes the text
  // from that summary. The zero at position 3 is left out of the average: (80 + 60) / 2 = 70.
  menu->Nappain_MouseEnter(5);
  EXPECT_EQ(Section_Done_Count, 2);
  EXPECT_EQ(Section_Average, 70);
  EXPECT_EQ(Section_Grade_Text, Grade_For_Value(70));
  menu->Nappain_MouseMove(5);
  // The # codes are formatting marks inside the text. The run #v1002 is the code #v100 followed by
  // the done count 2.
  EXPECT_EQ(menu->Info_Line_Text, QStringLiteral("#n000Valikko: #o100¤Jakso 1¤#n000   Arvosana: #v100") +
                                      Grade_For_Value(70) +
                                      QStringLiteral("#n000   Tehty: #v1002#n000 / 20 harjoitusta."));
  // The count is read again on each move, without a new enter. With none done the grade shown is
  // 0, although the scores themselves have not changed.
  Learner_Data.Section_Done_Counts[1] = 0;
  menu->Nappain_MouseMove(5);
  EXPECT_TRUE(menu->Info_Line_Text.contains(QStringLiteral("Arvosana: #v1000#n000"))) << menu->Info_Line_Text.toStdString();

  Score(1, 1, 1) = 45.5;
  Score(1, 1, 2) = 46.5;
  // The average comes from the scores and not from the stored count, which was just set to 0:
  // (45.5 + 46.5) / 2 = 46.
  menu->Nappain_MouseEnter(5);
  EXPECT_EQ(Section_Average, 46);

  menu->Nappain_MouseReleased(5);
  // The hover text drops the part up to the slash and its word, and starts what is left with a
  // capital: L/K ymmärtäminen becomes Ymmärtäminen. Exercise 4 has no score, so its grade is a
  // dash.
  Course_Exercise_Array(1, 1, 4).Type_Name = QStringLiteral("L/K ymmärtäminen");
  menu->Nappain_MouseMove(4);
  const ExerciseEntry& e = Course_Exercise_Array(1, 1, 4);
  EXPECT_EQ(menu->Info_Line_Text, QStringLiteral("#n000Harjoitus: #K100¤") + e.Name +
                                      QStringLiteral("¤#n000   Tyyppi: #o100Ymmärtäminen#n000   Arvosana: #v100-"));
  // Exercise 1 still has 45.5, which is rounded to 46 before its grade is looked up.
  menu->Nappain_MouseMove(1);
  EXPECT_TRUE(menu->Info_Line_Text.endsWith(QStringLiteral("#v100") + Grade_For_Value(46)));

  const std::pair<std::function<void()>, QString> others[] = {
      {[&] { menu->nBox_MouseMove(4); }, QStringLiteral("#c000") + Get_Message_Text(472)},
      {[&] { menu->nBox_MouseMove(1); }, QString()},
      {[&] { menu->imPuuEsine_MouseMove(4); }, QStringLiteral("Örlökki!")},
      {[&] { menu->btnLuokka_MouseMove(2); }, QStringLiteral("#c000") + Get_Message_Text(9)},
      {[&] { menu->aluePic_MouseMove(); }, QString()},
  };
  for (const auto& [move, text] : others) {
    // A filler text, so that an expected empty text proves the handler cleared the line and did
    // not merely leave it alone.
    menu->Info_Line_Text = QStringLiteral("x");
    move();
    EXPECT_EQ(menu->Info_Line_Text, text);
  }
}

// The pointer as a child moves it: one move to the window's point, delivered to
// the control that lies there as the window system delivers it.
void Move_Pointer(QWidget& window, QPoint at) {
  QTest::mouseMove(&window, at);
  // Runs whatever the move has queued, so the caller reads the text after the controls have
  // reacted.
  QApplication::processEvents();
}

// The enter of the new button must be handled before its move. In the other order the line would
// name the new section but still carry the grade of the one just left.
TEST_F(MainMenu, OneQuickMoveOntoASectionShowsThatSectionsGrade) {
  const std::int16_t sections[] = {1, 2};
  const double scores[] = {95, 45};
  for (int k = 0; k < 2; ++k) {
    for (int p = 1; p <= 3; ++p) Score(1, sections[k], p) = scores[k];
    // The done count is needed as well as the scores, since a section with a count of 0 shows the
    // grade 0 whatever its scores are.
    Learner_Data.Section_Done_Counts[Section_Running_Number(sections[k])] = 3;
  }
  // If both scores gave the same grade, a grade left over from the other section would pass
  // unnoticed.
  ASSERT_NE(Grade_For_Value(95), Grade_For_Value(45));
  ASSERT_EQ(Menu_State, 1);
  auto grade_shown = [&](int section) {
    return menu->Info_Line_Text.contains(QStringLiteral("Jakso %1¤").arg(section)) &&
           menu->Info_Line_Text.contains(QStringLiteral("Arvosana: #v100") +
                                         Grade_For_Value(static_cast<int>(scores[section - 1])) +
                                         QStringLiteral("#n000"));
  };
  // Straight from one section's button onto the other's, and back.
  for (const int section : {2, 1, 2}) {
    // Button positions are relative to the picture area, so the area's own position is added to
    // get a point in the window.
    Move_Pointer(*menu, menu->Nappaimet[section + 4]->geometry().center() + menu->aluePic->pos());
    EXPECT_TRUE(grade_shown(section)) << section << ": " << menu->Info_Line_Text.toStdString();
  }
}

TEST_F(MainMenu, ThePointerAtRestOnAPictureOrACourseButtonShowsItsText) {
  struct Case {
    const char* what;
    QPoint at;
    QString text;
  };
  // The pointer is moved for real here instead of calling the handlers, so the test also covers
  // which control lies on top at each point.
  auto check = [&](const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      menu->Info_Line_Text = QStringLiteral("x");
      Move_Pointer(*menu, c.at);
      EXPECT_EQ(menu->Info_Line_Text, c.text) << c.what;
    }
  };
  const QPoint area = menu->aluePic->pos();
  ASSERT_EQ(Menu_State, 1);
  QPushButton* course = menu->btnLuokka[2];
  ASSERT_TRUE(course->isVisible());
  ASSERT_TRUE(menu->picSelite->isVisible());
  check({{"course button", course->geometry().translated(area).center(), QStringLiteral("#c000") + Get_Message_Text(9)},
         {"legend", menu->picSelite->geometry().translated(area).center(), QStringLiteral("#c000") + Get_Message_Text(10)}});

  menu->Nappain_MouseReleased(5);
  ASSERT_EQ(Menu_State, 2);
  platform::ImageControl* creature = menu->imPuuEsine[4];
  ASSERT_TRUE(creature->isVisible());
  const QRect tree = menu->imPuupohja->geometry().translated(area);
  const QRect onCreature = creature->geometry().translated(area);
  const QPoint treeOnly = tree.topLeft() + QPoint(2, 2);
  // The tree's corner must lie outside the creature, or the tree case below would hover the
  // creature instead.
  ASSERT_FALSE(onCreature.contains(treeOnly));
  // The order matters: the pointer goes from the creature to the bare tree and back to the
  // creature's corner, so each text has to replace the one before. The corner shows that the whole
  // rectangle answers, not just its middle.
  check({{"creature", onCreature.center(), QStringLiteral("Örlökki!")},
         {"tree", treeOnly, QString()},
         {"creature's corner", onCreature.topLeft() + QPoint(1, 1), QStringLiteral("Örlökki!")},
         {"empty area", menu->aluePic->rect().bottomRight() + area - QPoint(3, 3), QString()}});
}

TEST_F(MainMenu, TheInfoLineComesBackEmptyAfterTheSpeedGameAndAfterAnExercise) {
  ASSERT_EQ(Display_Settings.Menu_Settings.Show_Status_Row, 1);
  // Starts from the seams in force, so only the speed game is replaced and the login counter
  // stays.
  Main_Menu_Seams seams = Current_Main_Menu_Seams();
  QString hintInGame;
  seams.show_speed_game = [&] {
    // The game's hint over a ball, on the bars' shared info line.
    Set_Info_Text(QStringLiteral("#c000") + Get_Message_Text(461), *menu);
    hintInGame = Info_Text;
  };
  Set_Main_Menu_Seams(seams);
  Register_Exercise_Screen(QStringLiteral("frmSanelu"), [] {
    auto* w = new QWidget;
    QTimer::singleShot(0, w, [w] { w->close(); });
    return w;
  });
  menu->Nappain_MouseReleased(5);
  Learner_Data.Speed_Game_Allowance[Section_Running_Number(1)] = 2;
  const std::function<void()> screens[] = {[&] { menu->Open_Speed_Game(); },
                                           [&] {
                                             // The hover first puts the exercise's name on the
                                             // info line, as a pointer would before the click, so
                                             // there is a text for the return to clear.
                                             menu->Nappain_MouseMove(3);
                                             menu->Nappain_MouseReleased(3);
                                           }};
  for (const auto& open : screens) {
    // Leaves a text on the line before each screen opens. Both the shown text and the base text
    // must be empty afterwards.
    Set_Info_Text(QStringLiteral("#c000") + Get_Message_Text(10), *menu);
    open();
    EXPECT_EQ(Info_Text, QString());
    EXPECT_EQ(Base_Info_Text, QString());
  }
  // Proves that the game's hint really was on the line, so the empty text found after it came from
  // the return to the menu.
  EXPECT_FALSE(hintInGame.isEmpty());
  delete Loaded_Exercise_Screen(QStringLiteral("frmSanelu"));
  Unregister_Exercise_Screen(QStringLiteral("frmSanelu"));
}

TEST_F(MainMenu, TrophiesForSectionsDoneWell) {
  // The limits are 90, 80 and 70, each tried on the value itself and one below it. All twenty
  // exercises must be done as well: nineteen perfect scores still give no trophy.
  const struct {
    int average;
    int done;
    const char* trophy;
  } cases[] = {{90, 20, "Pokaali1.jpg"}, {89, 20, "Pokaali2.jpg"}, {80, 20, "Pokaali2.jpg"},
               {79, 20, "Pokaali3.jpg"}, {70, 20, "Pokaali3.jpg"}, {69, 20, nullptr},
               {100, 19, nullptr}};
  for (const auto& c : cases) {
    for (int p = 1; p <= 20; ++p) Score(1, 2, p) = p <= c.done ? c.average : 0;
    menu->Show_Course_Menu();
    Nappain* b = menu->Nappaimet[6];
    // A trophy takes the place of both the section's usual picture and its numbered ball, so the
    // ball must come back when the average falls below the limit.
    if (c.trophy) {
      EXPECT_TRUE(b->TopFileName().contains(QString::fromLatin1(c.trophy))) << c.average << " " << b->TopFileName().toStdString();
      EXPECT_FALSE(b->ballVisible());
    } else {
      EXPECT_TRUE(b->TopFileName().contains(QStringLiteral("paitau.kiz"))) << c.average;
      EXPECT_TRUE(b->ballVisible());
    }
  }
}

TEST_F(MainMenu, BackGoesUpALevelAndClearsTheExerciseTips) {
  menu->Nappain_MouseReleased(7);
  ASSERT_EQ(Menu_State, 2);
  menu->ppPalaa();
  EXPECT_EQ(Menu_State, 1);
  EXPECT_EQ(Hints(), Get_Message_Text(67) + u'|' + Get_Message_Text(68));
  // The same buttons carry the sections in the course menu, so a tip such as Harjoitus 7 left over
  // from the section menu would be wrong there.
  for (int n = 1; n <= 20; ++n) EXPECT_TRUE(menu->Nappaimet[n]->ToolTipTeksti().isEmpty());
  EXPECT_TRUE(menu->btnLuokka[1]->isVisible());
  EXPECT_TRUE(menu->Nappaimet[7]->isVisible());

  // Back from the flash ends, as every way back, with the main menu's bar preset and its hints.
  Menu_State = 3;
  // The state is set by hand and no flash was opened, so this checks only the step back: from 3 to
  // 2, not straight to the course menu.
  menu->ppPalaa();
  EXPECT_EQ(Menu_State, 2);
  EXPECT_EQ(Hints(), Get_Message_Text(67) + u'|' + Get_Message_Text(68));
}

TEST_F(MainMenu, TheInfoFlashButtonOpensTheFlashWhosePlayerPlaysAndBackReturnsToTheSection) {
  test_support::FakeAudioEngine audio;
  Load_Sound_Clip_Tables(1);
  // The click is sent to the picture inside the button, which is the widget that takes the mouse.
  auto click = [](Nappain* b) { QTest::mouseClick(b->kuva, Qt::LeftButton, {}, b->kuva->rect().center()); };
  menu->Nappain_MouseReleased(5);  // section 1
  ASSERT_EQ(Menu_State, 2);
  // Flag 1 unlocks the info flash. The page must be shown again, because the button's visibility
  // is settled when the page is laid out.
  menu->Tree_Unlock_Flags = {false, true, false, false};
  menu->Show_Section_Page();
  Nappain* button = menu->nBox[1];
  ASSERT_TRUE(button->isVisible());

  click(button);
  Info_Flash_View& flash = *menu->Info_Flash;
  ASSERT_EQ(Menu_State, 3);
  EXPECT_EQ(Hints(), QStringLiteral("Poistu tietoiskusta|Siirry takaisin harjoitusten valintaan."));
  EXPECT_TRUE(flash.txTietoisku->Text().contains(u"Hej! Jag heter Lisa.")) << flash.txTietoisku->Text().toStdString();
  EXPECT_TRUE(flash.txEnglish->Text().contains(u"Hei! Minun nimeni on Lisa.")) << flash.txEnglish->Text().toStdString();
  EXPECT_TRUE(flash.txTietoisku->isVisible());
  EXPECT_TRUE(flash.tiKuva->isVisible());
  EXPECT_TRUE(flash.nBox_4->isVisible());
  EXPECT_TRUE(flash.slKohta->isVisible());
  // Nothing of the section menu stays over the flash.
  for (int n = 1; n <= 20; ++n) EXPECT_FALSE(menu->Nappaimet[n]->isVisible()) << n;
  EXPECT_FALSE(button->isVisible());
  EXPECT_FALSE(menu->rtTietoisku->isVisible());
  Shot("tietoisku");

  const ClipTableFile* table = Clip_Table(3);
  ASSERT_NE(table, nullptr);
  const ClipRange range = table->Exercise_Ranges[361];
  // Earlier calls are dropped, so the play command found below can only come from this click. One
  // command must span from the start of the range's first clip to the end of its last.
  audio.calls.clear();
  click(flash.nBox_4);
  // From the first sentence the reading plays to the flash's end.
  EXPECT_EQ(audio.Plays().filter(QStringLiteral("play ")),
            QStringList{QStringLiteral("play %1 %2")
                            .arg(table->Clips[range.First_Clip].Start)
                            .arg(table->Clips[range.Last_Clip].End)})
      << audio.calls.join(u';').toStdString();
  EXPECT_TRUE(flash.timerMCI.Enabled());
  // The player's buttons hint on the menu's own info line.
  QTest::mouseMove(flash.nBox_5->kuva, flash.nBox_5->kuva->rect().center());
  EXPECT_EQ(menu->Info_Line_Text, QStringLiteral("#c000") + Get_Message_Text(474));

  // Cleared again, so the stop found below belongs to the way back and not to the start of the
  // reading.
  audio.calls.clear();
  menu->ppPalaa();
  EXPECT_EQ(Menu_State, 2);
  EXPECT_TRUE(audio.calls.contains(QStringLiteral("stop"))) << audio.calls.join(u';').toStdString();
  EXPECT_FALSE(flash.timerMCI.Enabled());
  // Checks isHidden, which asks about the control itself. A test of isVisible would also be
  // satisfied if only a parent were hidden.
  for (QWidget* w : std::initializer_list<QWidget*>{flash.txTietoisku, flash.txEnglish, flash.tiKuva, flash.TX_Scrolli,
                                                    flash.btn_kuvanäyttö, flash.frameSoitinNapit, flash.nBox_4,
                                                    flash.nBox_5, flash.slKohta})
    EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
  for (int n = 1; n <= 20; ++n) EXPECT_TRUE(menu->Nappaimet[n]->isVisible()) << n;
  // The section menu lays its tree out again: the button stands as the learner's progress says.
  EXPECT_EQ(button->isVisible(), menu->Tree_Unlock_Flags[1]);
  EXPECT_TRUE(menu->rtTietoisku->isVisible());
}

TEST_F(MainMenu, TheWaysOutSaveTheLearnersData) {
  // With login on, going back from the course menu offers a choice between the login screen and
  // the end of the program. With it off, further down, the same call ends the program at once.
  Ini_Login = 1;
  menu->ppPalaa();
  ASSERT_TRUE(menu->popUpValikko->isVisible());
  const auto actions = menu->popUpValikko->actions();
  ASSERT_EQ(actions.size(), 3);
  EXPECT_EQ(actions[0]->text(), QStringLiteral("Palaa kirjautumisnäyttöön"));
  EXPECT_TRUE(actions[1]->isSeparator());
  EXPECT_EQ(actions[2]->text(), QStringLiteral("Poistu ohjelmasta"));
  menu->popUpValikko->hide();
  EXPECT_EQ(Menu_State, 1);
  menu->PalaaPopUp_Click();
  EXPECT_EQ(returns, 1);
  EXPECT_TRUE(Leaving_Exercise);

  // The program's end saves the learner's data, the course chosen last included.
  menu->btnLuokka_Click(3);
  // The last hook throws instead of ending the process, so the test can go on and read the saved
  // file. The middle hook does the saving that the final check depends on.
  const Fatal_Road_Hooks old = Set_Fatal_Road_Hooks(
      {{}, [] { Save_Learner_Data(); }, [](int code) { throw test_support::Process_Ended{code}; }});
  Ini_Login = 0;
  EXPECT_THROW(menu->ppPalaa(), test_support::Process_Ended);
  EXPECT_THROW(menu->PoistuPopUp_Click(), test_support::Process_Ended);
  // The hooks are put back before the file is checked, so a failed assertion cannot leave them in
  // place for later tests.
  Set_Fatal_Road_Hooks(old);
  QFile file(Learner_Data_Path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  LearnerData stored;
  platform::Read_Record(file.readAll(), stored);
  EXPECT_EQ(stored.Learner_Course, 3);
}

TEST_F(MainMenu, SidePanelButtonsFollowTheUnlockFlagsAndTheGamesLeft) {
  menu->Nappain_MouseReleased(5);
  auto& box = menu->nBox;
  EXPECT_FALSE(box[1]->isVisible());
  EXPECT_FALSE(box[2]->isVisible());
  // With both side buttons locked, the text box takes the whole height of the panel.
  EXPECT_EQ(menu->rtTietoisku->height(), menu->picKehys->height());

  menu->Tree_Unlock_Flags = {false, false, true, true};  // speed game only
  Learner_Data.Speed_Game_Allowance[1] = 0;
  menu->Show_Section_Page();
  EXPECT_TRUE(box[2]->isVisible());
  // Unlocked but with no games left, the button is shown grey and disabled instead of hidden. None
  // of the ways to press it below may start a game.
  EXPECT_FALSE(box[2]->Enabled());
  EXPECT_EQ(box[2]->frameColor(), 0xC0C0C0u);
  EXPECT_EQ(box[1]->toptext(), QStringLiteral("Tietoisku"));
  EXPECT_EQ(box[1]->toptextFontSize(), box[2]->toptextFontSize());
  // With a button shown, the text box gives up 14 per cent of the height: a panel 500 pixels high
  // would leave it 430.
  EXPECT_EQ(menu->rtTietoisku->height(), static_cast<int>(platform::Round(menu->picKehys->height() * 0.86)));
  menu->nBox_MouseReleased(2);
  menu->imPuuEsine_MouseDown(2);
  menu->imPuuEsine_MouseUp(2);
  EXPECT_EQ(games, 0);

  // Round the circular buttons the panel answers as they do, and only while they would.
  const Panel_Rect r1 = menu->Panel_Rects[1], r2 = menu->Panel_Rects[2];
  EXPECT_EQ(menu->Panel_Hit(0, 0), 0);
  // The hit test looks only at the rectangles, so it answers 1 even while the info flash is
  // locked; the lock is applied when the press is acted on. The right and bottom edges count as
  // inside, as the next line shows.
  EXPECT_EQ(menu->Panel_Hit(r1.Left + 1, r1.Top + 1), 1);
  EXPECT_EQ(menu->Panel_Hit(r2.Left + r2.Width, r2.Top + r2.Height), 2);
  menu->picKehys_MouseDown(r1.Left + 1, r1.Top + 1);
  menu->picKehys_MouseUp(r1.Left + 1, r1.Top + 1);
  // The info flash is locked.
  EXPECT_EQ(Menu_State, 2);
  EXPECT_TRUE(menu->Info_Flash->txTietoisku->isHidden());
  Learner_Data.Speed_Game_Allowance[1] = 2;
  menu->Show_Section_Page();
  EXPECT_TRUE(box[2]->Enabled());
  EXPECT_EQ(box[2]->frameColor(), 0xC000u);
  // Press and release must fall in the same button's rectangle. This pair starts on the speed game
  // and ends on the info flash, so it starts neither.
  menu->picKehys_MouseDown(r2.Left + 1, r2.Top + 1);
  menu->picKehys_MouseUp(r1.Left + 1, r1.Top + 1);  // let go elsewhere: nothing
  EXPECT_EQ(games, 0);
  menu->picKehys_MouseDown(r2.Left + 1, r2.Top + 1);
  menu->picKehys_MouseUp(r2.Left + 1, r2.Top + 1);
  EXPECT_EQ(games, 1);
  EXPECT_EQ(menu->Panel_Mode, 1);
  menu->picKehys_MouseMove(r2.Left + 1, r2.Top + 1);
  EXPECT_EQ(menu->Info_Line_Text, QStringLiteral("Peli"));
}

TEST_F(MainMenu, SectionBackgroundNames) {
  // The number fits three sections to a course: (4 - 1) * 3 + 2 = 11, and course 1, section 1
  // gives 01. A fourth section has no background, hence the empty name.
  EXPECT_EQ(menu->Section_Background_Names(4, 2), QStringLiteral("Ruotsi11.jpg"));
  EXPECT_EQ(menu->Section_Background_Names(1, 1), QStringLiteral("Ruotsi01.jpg"));
  EXPECT_TRUE(menu->Section_Background_Names(3, 4).isEmpty());
  EXPECT_THROW(menu->Read_Tree_Layout(QStringLiteral("abc")), platform::VbError);
  // Sizes are in twips, 15 to the pixel, so the tree is 280 by 360 pixels. It must be sized before
  // the layout is read, because the points are scaled to it: 0.09 * 360 * 15 = 486.
  menu->imPuupohja->Move_Twips(0, 0, 280 * 15, 360 * 15);
  menu->Read_Tree_Layout(QStringLiteral("Ruotsi05.jpg"));
  EXPECT_NEAR(menu->Tree_Layout_Points[9].Y, 0.09 * 360 * 15, 1e-6);
}

}  // namespace

// A menu style chosen in the settings that breaks its form is logged and
// changes nothing, whatever row is shown.
TEST_F(MainMenu, ABrokenMenuStyleIsLoggedAndChangesNothing) {
  Menu_Style_File = Data_Folder + QStringLiteral("Oletus.mtk");
  Load_Menu_Style(Menu_Style_File, 0);
  platform::PictureBox& row = *menu->vata[0];
  const QString dataFolder = Data_Folder;
  // The error log is written under the data folder, so that folder is pointed at the test's own
  // and put back before the checks.
  Data_Folder = dir.Path();
  dir.Write(QStringLiteral("Rikki.mtk"), mkcourse::Menu_Text_File({QStringLiteral("VALIKKO = 1 2")}));
  const MenuStyle style = Menu_Styles[0];

  row.show();
  // Bounds of 1 to 0 make an empty list, so the broken style pushed next is its only entry.
  // Apply_Menu_Settings then finds it by the name chosen below.
  Menu_Style_List = platform::VbArray<Named_File>{1, 0};
  Menu_Style_List.Push_Back({QStringLiteral("Rikki"), dir.Path() + QStringLiteral("Rikki.mtk")});
  Display_Settings.Menu_Settings.Menu_Style_Name = QStringLiteral("Rikki");
  Apply_Menu_Settings();
  EXPECT_EQ(Menu_Styles[0].Menu_Colour, style.Menu_Colour);  // the slot as it was
  Data_Folder = dataFolder;
  Menu_Style_List = platform::VbArray<Named_File>{1, 0};
  // A broken style file is reported in the log but must not end the program.
  EXPECT_EQ(ends.exits, 0);
  const QString log = QString::fromLatin1(dir.Read(QStringLiteral("oppilaat/virheet.log")));
  EXPECT_TRUE(log.contains(QStringLiteral("Rikki.mtk"))) << log.toStdString();
}

