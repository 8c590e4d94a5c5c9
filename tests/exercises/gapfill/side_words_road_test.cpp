// Exercises 18 and 19 of the sample course from the main menu: the word bank
// played by dragging and by the arrow keys and Enter, and the hint labels
// beside the gaps while the answers are typed; both to their stored results.
#include "content/sound_queue.h"
#include "core/exercise_screens.h"
#include "core/learner_data.h"
#include "exercise/score_items.h"
#include "exercises/gapfill/gap_text.h"
#include "exercises/gapfill/gapfill_screen.h"
#include "exercises/gapfill/word_bank.h"
#include "gap_keys.h"
#include "menu/main_menu_window.h"
#include "platform/label.h"
#include "platform/picture_box.h"
#include "platform/services.h"
#include "platform/text_control.h"
#include "support/sample_program_test.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using test_support::Flush_Deletes;

class SideWords : public test_support::Sample_Program_Test {};

// The screen takes the child's input: its first activation is over and the text is open.
bool Takes_Input(FrmAukko& s) { return s.Screen_Activated == -1 && s.TXa->isEnabled(); }

// The bank label showing a gap's word, or one of the wrong words; 0 none.
int Label_For(const FrmAukko& s, const QString& tag) {
  for (int i = 1; i < s.SANA.Count(); ++i)
    if (s.SANA[i]->Visible() && s.SANA[i]->Tag == tag && !s.SANA[i]->Caption().isEmpty()) return i;
  return 0;
}

void Drag_To_Gap(FrmAukko& s, platform::Label* word, int gap) {
  const long x = Gap_Screen_Position(*s.TXa, gap, 1) / 15 + 4;
  const long y = (Gap_Screen_Position(*s.TXa, gap, 2) + Gap_Screen_Position(*s.TXa, gap, 3)) / 30;
  QTest::mousePress(word, Qt::LeftButton, {}, QPoint(3, 3));
  ASSERT_TRUE(s.Drag.Dragging());
  const QPoint drop = s.TXa->mapTo(&s, QPoint(int(x), int(y)));
  QMouseEvent move(QEvent::MouseMove, QPointF(drop), s.mapToGlobal(QPointF(drop)), Qt::NoButton, Qt::LeftButton, {});
  QCoreApplication::sendEvent(&s, &move);
  QMouseEvent up(QEvent::MouseButtonRelease, QPointF(drop), s.mapToGlobal(QPointF(drop)), Qt::LeftButton, {}, {});
  QCoreApplication::sendEvent(&s, &up);
}

TEST_F(SideWords, ExerciseEighteenIsDoneFromTheWordBankByDraggingAndByKeys) {
  frmPaavalikko* menu = Start_At_Section_One();
  ASSERT_TRUE(menu);
  platform::Generator().Seed(20261227);
  const Screen_Run run = Play_Screen_After_Help<FrmAukko>(*menu, 18, QStringLiteral("FrmAukko"), [&](FrmAukko* s) {
    ASSERT_EQ(Gap_Mode, 3);
    ASSERT_EQ(Gap_Count, 14);
    const int slotCount = Bank_Slot_Count;
    EXPECT_LT(slotCount, 18) << "the bank shows fewer words than the gaps and wrong words together";
    // The words of the gaps on the text's first line are in the bank, the active gap's among them.
    ASSERT_EQ(Active_Gap, Open_Gap_List[1]);
    EXPECT_NE(Label_For(*s, QString::number(Open_Gap_List[1])), 0) << "måndag";
    EXPECT_NE(Label_For(*s, QString::number(Open_Gap_List[2])), 0) << "går";
    // Scrolling to the end deals the bank anew with the words down there.
    const int lastGap = Open_Gap_List[Open_Gap_List.UBound()];
    if (s->TXa->TextHeight() > s->TXa->height() * 15) {
      EXPECT_EQ(Label_For(*s, QString::number(lastGap)), 0) << "the last gap is out of view and out of the bank";
      s->TXa->SetScrollPosY(s->TXa->TextHeight());
      EXPECT_TRUE(QTest::qWaitFor([&] { return Label_For(*s, QString::number(lastGap)) != 0; }, 3000));
      s->TXa->SetScrollPosY(0);
    }

    // A wrong word flashes in the gap and costs a try; the blank comes back.
    const int g = Active_Gap;
    const int wrong = Label_For(*s, QStringLiteral("Bluffi 1"));
    ASSERT_GT(wrong, 0);
    Drag_To_Gap(*s, s->SANA[wrong], g);
    EXPECT_EQ(Flash_Item, g);
    EXPECT_EQ(s->SANA[wrong]->ForeColor(), std::uint32_t(Wrong_Colour));
    EXPECT_TRUE(s->TXa->Text().mid(Gap_Fields[g].Start, Gap_Fields[g].End - Gap_Fields[g].Start).contains("sover"));
    EXPECT_EQ(Score_Items[Score_Items.LBound()].Wrong_Tries, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Flash_Item == -1; }, 2000));
    EXPECT_EQ(s->TXa->Text().mid(Gap_Fields[g].Start, Gap_Fields[g].End - Gap_Fields[g].Start),
              Gap_Fields[g].Blank_Text);
    EXPECT_NE(s->SANA[wrong]->ForeColor(), std::uint32_t(Wrong_Colour));

    // Half the gaps by dragging their words, the rest by Down and Enter.
    for (int step = 0; step < 40 && Solved_Gap_Count != -1; ++step) {
      // A gap whose word the bank shows is clicked when it is not the active one.
      if (Label_For(*s, QString::number(Active_Gap)) == 0) {
        for (int i = 1; i < s->SANA.Count(); ++i) {
          const int g = s->SANA[i]->Tag.toInt();
          if (!s->SANA[i]->Visible() || g < 1 || Gap_Fields[g].Answered_Right != 0) continue;
          const long x = Gap_Screen_Position(*s->TXa, g, 1) / 15 + 4;
          const long y = (Gap_Screen_Position(*s->TXa, g, 2) + Gap_Screen_Position(*s->TXa, g, 3)) / 30;
          QTest::mouseClick(s->TXa, Qt::LeftButton, {}, QPoint(int(x), int(y)));
          break;
        }
      }
      const QString tag = QString::number(Active_Gap);
      ASSERT_NE(Label_For(*s, tag), 0) << "no word for gap " << Active_Gap;
      const int before = Solved_Gap_Count;
      if (step % 2 == 0) {
        Drag_To_Gap(*s, s->SANA[Label_For(*s, tag)], Active_Gap);
      } else {
        for (int k = 0; k < 40 && s->SANA[Selected_Item]->Tag != tag; ++k) QTest::keyClick(s->TXa, Qt::Key_Down);
        ASSERT_EQ(s->SANA[Selected_Item]->Tag, tag);
        QTest::keyClick(s->TXa, Qt::Key_Return);
      }
      EXPECT_TRUE(Solved_Gap_Count == -1 || Solved_Gap_Count == before + 1) << "step " << step;
    }
    EXPECT_EQ(Solved_Gap_Count, -1);
    EXPECT_EQ(Score_Items[Score_Items.LBound()].Wrong_Tries, 1);
  }, [](FrmAukko& s) { return Takes_Input(s) && Bank_View_Last > 0; });
  EXPECT_TRUE(run.played);
  Flush_Deletes();
  EXPECT_FALSE(Loaded_Exercise_Screen(QStringLiteral("FrmAukko")));
  EXPECT_GE(run.messages, 2) << "the screen help, then the final feedback";
  EXPECT_GT(Learner_Data.Exercise_Scores[18], 50.0);
  EXPECT_LT(Learner_Data.Exercise_Scores[18], 99.0) << "the wrong word cost points";
  EXPECT_EQ(Learner_Data.Exercise_Attempts[18], 1);
}

TEST_F(SideWords, ExerciseNineteenIsTypedWithItsHintsBesideTheGaps) {
  frmPaavalikko* menu = Start_At_Section_One();
  ASSERT_TRUE(menu);
  const Screen_Run run = Play_Screen_After_Help<FrmAukko>(*menu, 19, QStringLiteral("FrmAukko"), [&](FrmAukko* s) {
    ASSERT_EQ(Gap_Mode, 1);
    ASSERT_EQ(s->SANA.Count(), 9);
    // Numbered hints, level with their gaps; the spaces inside the brackets do not break.
    EXPECT_EQ(s->SANA[1]->Caption(), "(1) nimeni on");
    EXPECT_EQ(s->SANA[3]->Caption(), QString("(3) (") + QChar(0xA0) + "veljeni" + QChar(0xA0) + ")");
    for (int i = 1; i < s->SANA.Count(); ++i) {
      const int g = s->SANA[i]->Tag.toInt();
      const long line = Gap_Screen_Position(*s->TXa, g, 2);
      EXPECT_TRUE(s->SANA[i]->Top() == line || s->SANA[i]->Top() > line) << i;
      EXPECT_TRUE(s->SANA[i]->Visible());
    }

    // A right click speaks the answer and counts as listening while the gap is open.
    const int row = Score_Items.LBound();
    QTest::mousePress(s->SANA[1], Qt::RightButton, {}, QPoint(2, 2));
    EXPECT_EQ(Score_Items[row].Listen_Uses, 1);

    // A left click on a hint takes the caret into its gap.
    QTest::mousePress(s->SANA[4], Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(Active_Gap, s->SANA[4]->Tag.toInt());
    QTest::mousePress(s->SANA[1], Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_EQ(Active_Gap, s->SANA[1]->Tag.toInt());

    const QStringList answers{"heter", "bor", "bror", "har", "sover", "God morgon", "mår", "bra"};
    for (int k = 0; k < answers.size(); ++k) {
      if (k > 0) QTest::keyClick(s->TXa, Qt::Key_Tab);
      gap_test::Type_Text(s->TXa, answers[k]);
    }
    // The labels follow the text as it scrolls.
    s->TXa->SetScrollPosY(300);
    for (int i = 1; i < s->SANA.Count(); ++i) {
      const long line = Gap_Screen_Position(*s->TXa, s->SANA[i]->Tag.toInt(), 2);
      if (line >= 0) {
        EXPECT_TRUE(s->SANA[i]->Top() == line || s->SANA[i]->Top() > line) << i;
      }
    }
    s->TXa->SetScrollPosY(0);
    QTest::keyClick(s->TXa, Qt::Key_Return);
    EXPECT_EQ(Solved_Gap_Count, -1);
  }, Takes_Input);
  EXPECT_TRUE(run.played);
  Flush_Deletes();
  EXPECT_GE(run.messages, 2);
  EXPECT_GT(Learner_Data.Exercise_Scores[19], 50.0);
  EXPECT_LT(Learner_Data.Exercise_Scores[19], 100.0) << "listening cost a little";
  EXPECT_EQ(Learner_Data.Exercise_Attempts[19], 1);
}

}  // namespace
