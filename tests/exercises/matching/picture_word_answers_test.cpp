// The picture-word screen's listening, reveal and typing rounds in the running
// program: exercises 36 (words heard, then matched), 41 (words revealed) and
// 16 (words typed) opened from the sample course's main menu and played on
// virtual time to the deferred close and the stored result.
#include "content/sound_queue.h"
#include "core/current_exercise.h"
#include "core/exercise_screens.h"
#include "core/learner_data.h"
#include "core/message_table.h"
#include "exercise/article_hint.h"
#include "exercise/score_items.h"
#include "exercise/scoring.h"
#include "exercises/matching/picture_word_data.h"
#include "exercises/matching/picture_word_grid.h"
#include "exercises/matching/picture_word_screen.h"
#include "frame/nappain.h"
#include "frame/tooltip.h"
#include "menu/main_menu_window.h"
#include "platform/label.h"
#include "platform/picture_box.h"
#include "platform/record_io.h"
#include "platform/services.h"
#include "platform/text_control.h"
#include "platform/vb_timer.h"
#include "support/fake_audio.h"
#include "picture_word_fixture.h"
#include "support/sample_program_test.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTest>

#include <algorithm>

namespace {

using test_support::Flush_Deletes;

QPoint Centre(QWidget* w) { return QPoint(w->width() / 2, w->height() / 2); }

void Press(QWidget* w) {
  QTest::mousePress(w, Qt::LeftButton, {}, Centre(w));
  QTest::mouseRelease(w, Qt::LeftButton, {}, Centre(w));
}

void Type(QWidget& w, const QString& text) {
  for (QChar c : text) {
    const Qt::Key key = c.isLetter() ? static_cast<Qt::Key>(c.toUpper().unicode()) : static_cast<Qt::Key>(c.unicode());
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(&w, &press);
  }
}

void Enter(QWidget& w) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(&w, &press);
}

int Current_Label() { return Label_Order[Current_Word_Position]; }

class PictureWordAnswers : public Picture_Word_Test {
 protected:
  // The clips heard so far; a queued clip starts at the queue's next tick.
  int Clips(platform::VirtualTime& time) {
    time.Advance(1);
    return static_cast<int>(std::count_if(audio.calls.begin(), audio.calls.end(),
                                          [](const QString& c) {
                                            return c.startsWith(QLatin1String("play")) || c.startsWith(QLatin1String("clip"));
                                          }));
  }
};

TEST_F(PictureWordAnswers, ExerciseThirtySixIsHeardWordByWordThenMatchedToItsStoredResult) {
  platform::VirtualTime time;
  frmPaavalikko* menu = Start_At_Section(2);
  ASSERT_TRUE(menu);
  const Screen_Run run = Play_Screen_After_Help<frmKuvasana>(*menu, 16, QStringLiteral("frmKuvasana"), [&](frmKuvasana* s) {
    ASSERT_EQ(Round_Size, 8);
    EXPECT_EQ(Picture_Word_Match_Phase, 0);
    for (int r = 0; r <= 9; ++r) EXPECT_FLOAT_EQ(Score_Items[r].Available, 6.25f) << r;
    EXPECT_TRUE(s->Kuuntelu_Nappain->isVisible());
    EXPECT_EQ(s->Kuuntelu_Nappain->ToolTipTeksti(), Get_Message_Text(428));
    EXPECT_FALSE(s->kuvaosoitin->isVisible());
    EXPECT_EQ(Shared_Tooltip.ToolText(s->LB_sana[0]), Get_Message_Text(429));
    // The top row of the ring gives way to the listen button, above the words; its first and rightmost pictures stay.
    int hidden = 0, rightmost = 0;
    for (int i = 0; i < 8; ++i) {
      if (!s->Im_kuva[i]->isVisible()) ++hidden;
      rightmost = std::max(rightmost, s->Im_kuva[i]->x());
    }
    EXPECT_GT(hidden, 0);
    EXPECT_TRUE(s->Im_kuva[0]->isVisible());
    for (int i = 0; i < 8; ++i)
      if (s->Im_kuva[i]->x() == rightmost) {
        EXPECT_TRUE(s->Im_kuva[i]->isVisible()) << i;
      }
    EXPECT_LT(s->Kuuntelu_Nappain->y() + s->Kuuntelu_Nappain->height(), Picture_Word_Free_Area.Top / 15 + 1);
    EXPECT_EQ(s->LB_sana[Current_Label()]->ForeColor(), 0u) << "no word is current while listening";

    // The first activation asked a word; it is heard three times, then waits.
    ASSERT_EQ(Clips(time), 1);
    EXPECT_TRUE(s->Lausuntakello.Enabled());
    time.Advance(30000);
    EXPECT_EQ(Clips(time), 3);
    EXPECT_FALSE(s->Lausuntakello.Enabled());

    // A wrong label: red and a wrong try of the asked word; black at the next tick, which asks 3 s later.
    const int asked = Selected_Index;
    const int wrong = (asked + 1) % 8;
    Press(s->LB_sana[wrong]);
    EXPECT_EQ(s->LB_sana[wrong]->ForeColor(), 192u);
    EXPECT_EQ(Wrong_Answer_Count, 1);
    EXPECT_EQ(Score_Items[asked + 1].Wrong_Tries, 1);
    EXPECT_EQ(Score_Items[wrong + 1].Wrong_Tries, 0);
    time.Advance(2998);
    EXPECT_EQ(Clips(time), 3);
    time.Advance(1);
    EXPECT_EQ(Clips(time), 4) << "asked 3 s after the answer";
    EXPECT_EQ(s->LB_sana[wrong]->ForeColor(), 0u);

    // Every word found as it is asked; a found word only plays.
    for (int k = 0; k < 8; ++k) {
      const int w = Selected_Index;
      ASSERT_FALSE(s->Label_Green(w)) << k;
      Press(s->LB_sana[w]);
      EXPECT_EQ(Right_Answer_Count, k + 1);
      EXPECT_GT(Score_Items[w + 1].Earned, 0);
      if (k == 7) break;
      EXPECT_TRUE(s->Label_Green(w));
      EXPECT_EQ(s->LB_sana[w]->ForeColor(), 0xFFFFFFu);
      EXPECT_EQ(Shared_Tooltip.ToolText(s->LB_sana[w]), Get_Message_Text(422));
      const int before = Clips(time);
      Press(s->LB_sana[w]);
      EXPECT_EQ(Clips(time), before + 1);
      EXPECT_EQ(Right_Answer_Count, k + 1);
      time.Advance(3000);
      EXPECT_FALSE(s->Label_Green(Selected_Index)) << "the next word is one not found yet";
    }

    // The switch to the matching.
    EXPECT_EQ(Picture_Word_Match_Phase, -1);
    EXPECT_EQ(Current_Exercise_Subtype, 1);
    EXPECT_EQ(Picture_Word_Variant, 1);
    EXPECT_FALSE(s->Kuuntelu_Nappain->isVisible());
    EXPECT_FALSE(s->Lausuntakello.Enabled());
    EXPECT_TRUE(s->kuvaosoitin->isVisible());
    for (int r = 0; r <= 9; ++r) EXPECT_FLOAT_EQ(Score_Items[r].Available, 6.25f) << r;
    for (int i = 0; i < 8; ++i) {
      EXPECT_TRUE(s->Im_kuva[i]->isVisible()) << i;
      EXPECT_FALSE(s->Label_Green(i)) << i;
      EXPECT_EQ(Shared_Tooltip.ToolText(s->Im_kuva[i]), Get_Message_Text(424));
    }
    EXPECT_EQ(s->LB_sana[Current_Label()]->ForeColor(), 0xFF0000u);
    time.Advance(60000);
    for (int k = 0; k < 8; ++k) {
      const int l = Current_Label();
      Press(s->Im_kuva[l]);
      QTest::keyClick(s, Qt::Key_Return);
      EXPECT_EQ(Right_Answer_Count, 9 + k) << k;
    }
    EXPECT_TRUE(frmNappikuvat::Instance().Lopetuskello.Enabled());
    time.Advance(3100);
  });
  EXPECT_TRUE(run.played);
  Flush_Deletes();
  EXPECT_FALSE(Loaded_Exercise_Screen(QStringLiteral("frmKuvasana")));
  EXPECT_EQ(run.messages, 2);
  EXPECT_EQ(Picture_Word_Match_Phase, 0);
  const double score = Stored_Score(36);
  EXPECT_EQ(score, Learner_Data.Exercise_Scores[36]);
  EXPECT_GT(score, 90);
  EXPECT_LT(score, 100) << "the wrong try costs something";
}

TEST_F(PictureWordAnswers, ExerciseFortyOneIsRevealedByPicturesAndTextsAndClosesOnce) {
  platform::VirtualTime time;
  frmPaavalikko* menu = Start_At_Section(3);
  ASSERT_TRUE(menu);
  long long closedAt = -1;
  long long armedAt = 0;
  const Screen_Run run = Play_Screen_After_Help<frmKuvasana>(*menu, 1, QStringLiteral("frmKuvasana"), [&](frmKuvasana* s) {
    ASSERT_EQ(Round_Size, 28);
    EXPECT_EQ(Picture_Word_Pictured_Count, 20);
    EXPECT_EQ(Picture_Word_Text_Count, 8);
    int rightmostPicture = 0;
    for (int e = 0; e < 20; ++e) {
      EXPECT_TRUE(s->Im_kuva[e]->isVisible()) << e;
      EXPECT_FALSE(s->LB_sana[e]->isVisible()) << e;
      rightmostPicture = std::max(rightmostPicture, s->Im_kuva[e]->x() + s->Im_kuva[e]->width());
    }
    for (int e = 20; e < 28; ++e) {
      EXPECT_FALSE(s->Im_kuva[e]->isVisible()) << e;
      EXPECT_TRUE(s->LB_sana[e]->isVisible()) << e;
      EXPECT_EQ(s->LB_sana[e]->Caption(), QLatin1Char(' ') + Picture_Word_Round[e].Picture_Text);
      EXPECT_GT(s->LB_sana[e]->x(), rightmostPicture) << "the text column stands right of the grid";
    }
    EXPECT_FALSE(s->kuvaosoitin->isVisible());

    // A picture pressed twice counts once and speaks twice.
    const int before = Clips(time);
    Press(s->Im_kuva[0]);
    EXPECT_EQ(Clips(time), before + 1);
    Press(s->Im_kuva[0]);
    EXPECT_EQ(Clips(time), before + 2);
    EXPECT_EQ(Right_Answer_Count, 1);
    const PictureWordRound& first = Picture_Word_Round[0];
    EXPECT_TRUE(s->LB_sana[0]->isVisible());
    EXPECT_EQ(s->LB_sana[0]->Caption(), first.Word + QLatin1Char(' ') + Picture_Word_Items[first.Item_Number].Inflection +
                                            QLatin1Char('\n') + first.Picture_Text);
    EXPECT_EQ(s->LB_sana[0]->BackColor(), 0x8000u);
    EXPECT_EQ(s->LB_sana[0]->ForeColor(), 0xFFFFFFu);

    for (int e = 1; e < 28; ++e) Press(e < 20 ? static_cast<QWidget*>(s->Im_kuva[e]) : s->LB_sana[e]);
    EXPECT_EQ(Right_Answer_Count, 28);
    for (int r = 1; r <= 28; ++r) EXPECT_GT(Score_Items[r].Earned, 0) << r;
    EXPECT_TRUE(frmNappikuvat::Instance().Lopetuskello.Enabled());
    armedAt = time.Now();
    // Presses after the last reveal only speak; they do not put the close off.
    time.Advance(2000);
    Press(s->Im_kuva[3]);
    Press(s->LB_sana[25]);
    EXPECT_EQ(Right_Answer_Count, 28);
    time.Advance(5000);
  }, {}, [&](int message) {
    if (message == 2) closedAt = time.Now();
  });
  EXPECT_TRUE(run.played);
  Flush_Deletes();
  EXPECT_EQ(run.messages, 2);
  EXPECT_GE(closedAt - armedAt, 3000);
  EXPECT_LT(closedAt - armedAt, 4500) << "armed again, the close would have come 5 s after the last reveal";
  EXPECT_FLOAT_EQ(Stored_Score(41), 100);
}

TEST_F(PictureWordAnswers, ExerciseSixteenIsTypedWithColouredLettersToItsStoredResult) {
  platform::VirtualTime time;
  frmPaavalikko* menu = Start_At_Section(1);
  ASSERT_TRUE(menu);
  const Screen_Run run = Play_Screen_After_Help<frmKuvasana>(*menu, 16, QStringLiteral("frmKuvasana"), [&](frmKuvasana* s) {
    ASSERT_EQ(Round_Size, 16);
    EXPECT_EQ(Picture_Word_Pictured_Count, 10);
    EXPECT_EQ(Picture_Word_Text_Count, 6);
    for (int e = 10; e < 16; ++e) {
      const PictureWordRound& entry = Picture_Word_Round[e];
      EXPECT_EQ(s->LB_sana[e]->Caption(), QLatin1Char(' ') + entry.Picture_Text + Article_Hint(entry.Word));
      EXPECT_EQ(s->LB_sana[e]->BackColor(), 0xFFFFFFu);
    }
    platform::TextControl& box = *s->Palaute;
    EXPECT_FALSE(box.isVisible());
    // Listening before any item is open costs nothing.
    QMetaObject::invokeMethod(s, "ppKuuntelu");
    EXPECT_EQ(Score_Items[1].Listen_Uses, 0);

    // A picture opens the box over its hidden word strip.
    Press(s->Im_kuva[0]);
    ASSERT_TRUE(box.isVisible());
    EXPECT_EQ(box.geometry(), s->LB_sana[0]->geometry());
    EXPECT_EQ(box.property("Tag").toString(), QStringLiteral("0"));
    // A missing last letter: the letters back coloured with a red "*"; Enter again counts nothing.
    const QString word = Picture_Word_Round[0].Word;
    Enter(box);
    EXPECT_EQ(Wrong_Answer_Count, 0) << "an empty box is not judged";
    Type(box, word.chopped(1));
    Enter(box);
    EXPECT_EQ(Wrong_Answer_Count, 1);
    EXPECT_EQ(Score_Items[1].Wrong_Tries, 1);
    EXPECT_EQ(box.Text(), word.chopped(1) + QLatin1Char('*'));
    Enter(box);
    EXPECT_EQ(Wrong_Answer_Count, 1);
    // The letter typed at the end: the old "*" is no part of the answer.
    Type(box, word.right(1));
    Enter(box);
    EXPECT_EQ(Right_Answer_Count, 1);
    EXPECT_TRUE(s->Label_Green(0));
    EXPECT_TRUE(s->LB_sana[0]->isVisible());
    EXPECT_TRUE(s->LB_sana[0]->Caption().startsWith(word + QLatin1Char(' ')));
    EXPECT_EQ(Shared_Tooltip.ToolText(s->Im_kuva[0]), Get_Message_Text(446));
    // The box moved on to the next item by itself.
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(box.property("Tag").toString(), QStringLiteral("1"));

    // A text item left half typed gets its hint look back.
    Press(s->LB_sana[10]);
    EXPECT_EQ(s->LB_sana[10]->BackColor(), 0x80FFFFu);
    EXPECT_EQ(s->LB_sana[10]->Caption(), QLatin1Char(' ') + Picture_Word_Round[10].Picture_Text);
    Type(box, QStringLiteral("e"));
    Press(s->LB_sana[11]);
    EXPECT_EQ(s->LB_sana[10]->BackColor(), 0xFFFFFFu);
    EXPECT_EQ(s->LB_sana[10]->Caption(),
              QLatin1Char(' ') + Picture_Word_Round[10].Picture_Text + Article_Hint(Picture_Word_Round[10].Word));
    EXPECT_EQ(box.property("Tag").toString(), QStringLiteral("11"));
    // Listening to the open item is charged to it.
    QMetaObject::invokeMethod(s, "ppKuuntelu");
    EXPECT_EQ(Score_Items[12].Listen_Uses, 1);

    // The rest typed right, wherever the box goes.
    for (int k = 0; k < 16 && Right_Answer_Count < 16; ++k) {
      const int a = box.property("Tag").toString().toInt();
      ASSERT_FALSE(s->Label_Green(a)) << a;
      box.SetText(QString());
      Type(box, Picture_Word_Round[a].Word);
      Enter(box);
      EXPECT_TRUE(s->Label_Green(a)) << Picture_Word_Round[a].Word.toStdString();
    }
    EXPECT_EQ(Right_Answer_Count, 16);
    EXPECT_FALSE(box.isVisible());
    EXPECT_TRUE(frmNappikuvat::Instance().Lopetuskello.Enabled());
    time.Advance(3100);
  });
  EXPECT_TRUE(run.played);
  Flush_Deletes();
  EXPECT_EQ(run.messages, 2);
  const double score = Stored_Score(16);
  EXPECT_GT(score, 90);
  EXPECT_LT(score, 100);
}

}  // namespace
