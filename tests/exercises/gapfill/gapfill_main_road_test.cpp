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
#include "frame/bar_tables.h"
#include "frame/info_line.h"

#include <QMouseEvent>
#include "support/fakes.h"
#include "support/process_end.h"
#include "support/sample_program_test.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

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

}  // namespace
