// Exercise 5 of the sample course from the main menu through the program's
// own wiring: the gap-fill screen opens, the child types every answer, Enter
// judges them, the deferred close stores the result and the menu is back.
#include "app/app_fixture.h"
#include "app/program_flow.h"
#include "content/sound_queue.h"
#include "core/current_exercise.h"
#include "core/exercise_screens.h"
#include "core/learner_data.h"
#include "core/program_settings.h"
#include "exercises/gapfill/gapfill_data.h"
#include "gap_keys.h"
#include "exercises/gapfill/gapfill_screen.h"
#include "login/login_window.h"
#include "menu/main_menu_window.h"
#include "platform/label.h"
#include "platform/services.h"
#include "platform/text_control.h"
#include "exercises/gapfill/option_labels.h"
#include "exercises/gapfill/gap_text.h"
#include "exercise/aid_window.h"
#include "frame/bar_tables.h"
#include "frame/info_line.h"

#include <QMouseEvent>
#include "support/fakes.h"
#include "support/modal_window.h"
#include "support/pointer.h"
#include "support/process_end.h"
#include "support/sample_program_test.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// The screen takes the child's input: its first activation is over and the text is open.
bool Takes_Input(FrmAukko& s) { return s.Screen_Activated == -1 && s.TXa->isEnabled(); }

// The right option's clip key ends in 001 (alternative 1).
bool Option_Tag_Is_Right(const platform::Label& o) { return o.Tag.section(u';', 1).endsWith(QStringLiteral("001")); }

// The program on its own copy of the sample course, section menus reached by the login's OK.
class GapScreenMainRoad : public test_support::Sample_Program_Test {};

TEST_F(GapScreenMainRoad, ExerciseFiveIsTypedJudgedAndItsResultStored) {
  frmPaavalikko* menu = Start_At_Section_One();
  ASSERT_TRUE(menu);
  ASSERT_EQ(Menu_State, 2);

  // The child's turn comes from the screen's own event loop, once the screen
  // help has come and gone.
  const Screen_Run run = Play_Screen_After_Help<FrmAukko>(*menu, 5, QStringLiteral("FrmAukko"), [&](FrmAukko* s) {
    EXPECT_TRUE(s->TXa->Text().contains(QString(" (1)") + Gap_Mark + Gap_Mark));
    const QStringList answers{"heter", "är", "bor", "pappa", "har", "tycker"};
    for (int k = 1; k <= 6; ++k) {
      if (k > 1) QTest::keyClick(s->TXa, Qt::Key_Tab);
      gap_test::Type_Text(s->TXa, answers[k - 1]);
    }
    QTest::keyClick(s->TXa, Qt::Key_Return);
    EXPECT_EQ(Solved_Gap_Count, -1);  // the deferred close takes it from here
  }, Takes_Input);
  EXPECT_GE(run.shown, 1);
  EXPECT_GE(run.messages, 2);  // the screen help, then the final feedback
  EXPECT_FALSE(Inside_Exercise);
  EXPECT_GT(Learner_Data.Exercise_Scores[5], 99.0);
  EXPECT_EQ(Learner_Data.Exercise_Attempts[5], 1);
}

TEST_F(GapScreenMainRoad, ExerciseSixIsChosenInBracketsWithKeysAndItsResultStored) {
  frmPaavalikko* menu = Start_At_Section_One();
  ASSERT_TRUE(menu);
  ASSERT_EQ(Menu_State, 2);

  int wrongTries = 0;
  // The choices' order is drawn at random; one pinned draw keeps every run on
  // an order in which a wrong choice is met before the last group.
  platform::Generator().Seed(20261227);
  const Screen_Run run = Play_Screen_After_Help<FrmAukko>(*menu, 6, QStringLiteral("FrmAukko"), [&](FrmAukko* s) {
    ASSERT_EQ(Gap_Mode, 5);
    EXPECT_TRUE(s->TXa->Text().contains(QString("(") + Gap_Mark)) << s->TXa->Text().toStdString();
    // Right steps to the next choice; Enter takes the right one. The first
    // wrong choice met is tried once.
    for (int step = 0; step < 60 && Solved_Gap_Count != -1; ++step) {
      const bool right = Gap_Fields[Active_Gap].Code.startsWith(u'O');
      if (right || wrongTries == 0) {
        if (!right) ++wrongTries;
        QTest::keyClick(s->TXa, Qt::Key_Return);
        // The result line counts a right choice at once.
        if (right && Solved_Gap_Count != -1) {
          const QString line = Strip_Format_Codes(Base_Info_Text);
          EXPECT_TRUE(line.contains(QStringLiteral("Ratkaistu: %1 / %2").arg(Solved_Gap_Count).arg(Gap_Count)))
              << line.toStdString();
        }
      } else {
        QTest::keyClick(s->TXa, Qt::Key_Right);
      }
    }
    EXPECT_EQ(Solved_Gap_Count, -1);
    // Every group became its green answer: no bracket is left.
    EXPECT_FALSE(s->TXa->Text().contains(QString("(") + Gap_Mark)) << s->TXa->Text().toStdString();
  }, Takes_Input);
  EXPECT_TRUE(run.played);
  EXPECT_EQ(wrongTries, 1);
  EXPECT_GE(run.messages, 2);
  EXPECT_FALSE(Inside_Exercise);
  EXPECT_GT(Learner_Data.Exercise_Scores[6], 50.0);
  EXPECT_LT(Learner_Data.Exercise_Scores[6], 99.0);  // the wrong try cost points
  EXPECT_EQ(Learner_Data.Exercise_Attempts[6], 1);
}

TEST_F(GapScreenMainRoad, ExerciseTwentySixIsAnsweredWithLetteredOptionsAndItsResultStored) {
  frmPaavalikko* menu = Start_At_Section(2);
  ASSERT_TRUE(menu);
  ASSERT_EQ(Menu_State, 2);

  const Screen_Run run = Play_Screen_After_Help<FrmAukko>(*menu, 6, QStringLiteral("FrmAukko"), [&](FrmAukko* s) {
    ASSERT_EQ(Gap_Mode, 6);
    const auto& options = s->Lbl_YOVaihtoehto.Options;
    // Options take the non-empty wrong entries: gap 2 has "pappa", "", "bror".
    int ofGap2 = 0;
    for (const auto* o : options) {
      if (Option_Gap(*o) != 2) continue;
      ++ofGap2;
      EXPECT_FALSE(Option_Text(*o).isEmpty());
      const QString key = o->Tag.section(u';', 1);
      EXPECT_TRUE(key.endsWith("001") || key.endsWith("201") || key.endsWith("203")) << key.toStdString();
    }
    EXPECT_EQ(ofGap2, 3);
    auto right_of = [&](int gap) {
      for (std::size_t i = 0; i < options.size(); ++i)
        if (Option_Gap(*options[i]) == gap && Option_Tag_Is_Right(*options[i])) return int(i);
      return -1;
    };
    auto wrong_of = [&](int gap) {
      for (std::size_t i = 0; i < options.size(); ++i)
        if (Option_Gap(*options[i]) == gap && !Option_Tag_Is_Right(*options[i])) return int(i);
      return -1;
    };
    // Gap 1: a wrong double click costs a try and flashes, then the letter and Enter answer.
    const int wrong = wrong_of(Active_Gap);
    QTest::mouseDClick(options[wrong], Qt::LeftButton);
    EXPECT_EQ(Flash_Item, wrong);
    EXPECT_EQ(options[wrong]->ForeColor(), std::uint32_t(Wrong_Colour));
    EXPECT_EQ(Solved_Gap_Count, 0);
    const int first = right_of(Active_Gap);
    QTest::keyClick(s->TXa, options[first]->Caption().at(0).toUpper().toLatin1());  // an upper-case letter picks too
    EXPECT_EQ(Selected_Item, first);
    QTest::keyClick(s->TXa, Qt::Key_Return);
    EXPECT_EQ(Solved_Gap_Count, 1);
    EXPECT_FALSE(options[first]->isVisible());
    // The others: double clicks, and the last by dragging the option onto its gap.
    for (int step = 0; step < 10 && Solved_Gap_Count != -1 && Solved_Gap_Count < Gap_Count - 1; ++step)
      QTest::mouseDClick(options[right_of(Active_Gap)], Qt::LeftButton);
    ASSERT_EQ(Solved_Gap_Count, Gap_Count - 1);
    const int last = right_of(Active_Gap);
    const long px = Gap_Screen_Position(*s->TXa, Active_Gap, 1) / 15 + 4;
    const long py = (Gap_Screen_Position(*s->TXa, Active_Gap, 2) + Gap_Screen_Position(*s->TXa, Active_Gap, 3)) / 30;
    QTest::mousePress(options[last], Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseMove(options[last], QPoint(5, 4));
    ASSERT_TRUE(s->Drag.Dragging());
    const QPoint drop = s->TXa->mapTo(s, QPoint(int(px), int(py)));
    QMouseEvent move(QEvent::MouseMove, QPointF(drop), s->mapToGlobal(QPointF(drop)), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(s, &move);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(drop), s->mapToGlobal(QPointF(drop)), Qt::LeftButton, {}, {});
    QCoreApplication::sendEvent(s, &up);
    EXPECT_EQ(Solved_Gap_Count, -1);
  }, Takes_Input);
  EXPECT_TRUE(run.played);
  EXPECT_GE(run.messages, 2);
  EXPECT_FALSE(Inside_Exercise);
  EXPECT_GT(Learner_Data.Exercise_Scores[26], 50.0);
  EXPECT_LT(Learner_Data.Exercise_Scores[26], 99.0);
  EXPECT_EQ(Learner_Data.Exercise_Attempts[26], 1);
}

// Exercise 26 with an aid window from the bar after every gap (the screen
// help, the dictionary and the help view in turn), a later gap answered
// first: each time the window has closed, the open gaps' numbers and options
// are there to answer and a solved gap's are gone, also where a double click
// meets the place its option stood; the exercise ends with every gap counted
// once and its result stored.
TEST_F(GapScreenMainRoad, ExerciseTwentySixIsPlayedToTheEndWithAnAidWindowAfterEveryGap) {
  frmPaavalikko* menu = Start_At_Section(2);
  ASSERT_TRUE(menu);
  test_support::ModalWindowWatch dictionary(QStringLiteral("frmSanakirja"));
  test_support::ModalWindowWatch helpView(QStringLiteral("frmApu"));
  int aids = 0;
  const Screen_Run run = Play_Screen_After_Help<FrmAukko>(*menu, 6, QStringLiteral("FrmAukko"), [&](FrmAukko* s) {
    ASSERT_EQ(Gap_Mode, 6);
    const auto& hints = s->Lbl_YOVaihtoehto.Hints;
    const auto& options = s->Lbl_YOVaihtoehto.Options;
    ASSERT_EQ(static_cast<int>(hints.size()), Gap_Count);
    std::set<int> solved;
    auto right_of = [&](int gap) -> platform::Label* {
      for (platform::Label* o : options)
        if (Option_Gap(*o) == gap && Option_Tag_Is_Right(*o)) return o;
      return nullptr;
    };
    // The side column as the learner meets it.
    auto expect_column = [&](const std::string& when) {
      for (const platform::Label* h : hints) {
        const bool open = !solved.count(h->Tag.toInt());
        EXPECT_EQ(h->isEnabled(), open) << when << ": the number of gap " << h->Tag.toStdString();
        EXPECT_EQ(h->isVisible(), open) << when << ": the number of gap " << h->Tag.toStdString();
      }
      for (const platform::Label* o : options) {
        const bool open = !solved.count(Option_Gap(*o));
        EXPECT_EQ(o->isVisible(), open) << when << ": " << o->Caption().toStdString();
        EXPECT_TRUE(o->isEnabled()) << when << ": " << o->Caption().toStdString();
      }
    };
    // Where the label is drawn on the screen, and what a pointer there reaches.
    auto centre = [&](const QWidget* w) { return w->mapTo(s, w->rect().center()); };
    auto double_click_at = [&](QPoint at) {
      QWidget* hit = test_support::Widget_At(*s, at);
      QTest::mouseDClick(hit, Qt::LeftButton, {}, hit->mapFrom(s, at));
    };
    // The bar's aid windows in turn, each closed as soon as it shows.
    const int bar_aids[] = {2, 4, 5};
    auto open_aid = [&] {
      ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == s; }, 2000));
      const int button = bar_aids[aids % 3];
      ASSERT_EQ(Bar_Buttons[button].State, 0) << "the bar offers button " << button;
      test_support::Pointer_Click(*s, test_support::Bar_Button_Point(*s, button));
      ++aids;
      EXPECT_EQ(Aid_Window_Open, 0);
    };

    std::vector<int> order;
    order.push_back(Gap_Count);  // the last gap first
    for (int g = 1; g < Gap_Count; ++g) order.push_back(g);
    for (int g : order) {
      const std::string what = "after gap " + std::to_string(g);
      platform::Label* right = right_of(g);
      ASSERT_TRUE(right);
      const QPoint at = centre(right);
      ASSERT_EQ(test_support::Widget_At(*s, at), right) << "the option is drawn there";
      double_click_at(at);
      solved.insert(g);
      ASSERT_EQ(Solved_Gap_Count == -1 ? Gap_Count : Solved_Gap_Count, int(solved.size())) << what;
      if (Solved_Gap_Count == -1) break;
      open_aid();
      expect_column(what + " and an aid window");
      // Nothing of the solved gap is left to answer where its option stood (an
      // open gap's option may have moved up into the place).
      const auto* there = dynamic_cast<const platform::Label*>(test_support::Widget_At(*s, at));
      const bool option = there && std::find(options.begin(), options.end(), there) != options.end();
      EXPECT_FALSE(option && solved.count(Option_Gap(*there))) << what;
      if (!option) {
        double_click_at(at);
        EXPECT_EQ(Solved_Gap_Count, int(solved.size())) << what;
      }
    }
    EXPECT_EQ(Solved_Gap_Count, -1);
  }, Takes_Input);
  EXPECT_TRUE(run.played);
  EXPECT_EQ(aids, 5);
  EXPECT_EQ(dictionary.Count(), 2);
  EXPECT_EQ(helpView.Count(), 1);
  EXPECT_FALSE(Inside_Exercise);
  // Every gap right at the first try; the help view shown over one of them costs
  // that gap a quarter (the bar's dictionary is no charge).
  const double expected = (5 * 100.0 + 75.0) / 6;
  EXPECT_NEAR(Learner_Data.Exercise_Scores[26], expected, 0.01);
  EXPECT_EQ(Learner_Data.Exercise_Attempts[26], 1);
  EXPECT_NEAR(Stored_Score(26), expected, 0.01);
}

}  // namespace
