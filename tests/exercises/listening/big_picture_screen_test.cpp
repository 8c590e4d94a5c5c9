// The big-picture screen in the running program: exercises 9 (typed words),
// 29 (words dragged from a column) and 49 (words picked from a row of boxes)
// opened from the sample course's menu, played with the mouse and the keys to
// the final feedback, their results stored and saved.
#include "app/program_flow.h"
#include "content/sound_queue.h"
#include "core/current_exercise.h"
#include "core/exercise_screens.h"
#include "core/learner_data.h"
#include "exercise/exercise_loaders.h"
#include "exercise/frm_apu.h"
#include "exercise/help_view.h"
#include "exercise/score_items.h"
#include "exercises/listening/big_picture_data.h"
#include "exercises/listening/big_picture_screen.h"
#include "login/login_window.h"
#include "menu/main_menu_window.h"
#include "platform/label.h"
#include "platform/picture_box.h"
#include "platform/text_control.h"
#include "platform/vb_timer.h"
#include "support/fake_audio.h"
#include "support/sample_program_test.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

namespace {

using test_support::Flush_Deletes;

class BigPictureScreen : public test_support::Sample_Program_Test {
 protected:
  // The program on the course, the default learner in, the exercise buttons of a section of course 1.
  frmPaavalikko* Start_At_Section(int section) {
    frmPaavalikko* menu = Sample_Program_Test::Start_At_Section(section);
    platform::Generator().Seed(20261227);
    return menu;
  }
  // The stored result of the exercise, in memory and in the saved learner file.
  void Expect_Stored(int exercise, double low, double high) {
    const double score = Learner_Data.Exercise_Scores[exercise];
    EXPECT_GE(score, low);
    EXPECT_LE(score, high);
    Expect_Saved_Score(exercise, score);
  }

  platform::VirtualTime time;
};

// The middle of place k on the picture, in its pixels.
QPoint Place_Point(const frmIsokuva& s, int k) {
  const PictureArea& a = s.Picture_Areas[k];
  return QPoint(static_cast<int>(a.Centre_X / 15), static_cast<int>(a.Centre_Y / 15));
}

void Clear_Box(frmIsokuva& s) {
  for (int guard = 0; guard < 40 && s.rtfSana->TextLength() > 0; ++guard) {
    s.rtfSana->SetSelStart(s.rtfSana->TextLength());
    QTest::keyClick(s.rtfSana, Qt::Key_Backspace);
  }
}

// Keys as the keyboard gives them; letters like ä come with their text only.
void Type_Text(QWidget* w, const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 128) {
      QTest::keyClick(w, c.toLatin1());
      continue;
    }
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &release);
  }
}

void Type_Answer(frmIsokuva& s, const QString& text) {
  Clear_Box(s);
  Type_Text(s.rtfSana, text);
  QTest::keyClick(s.rtfSana, Qt::Key_Return);
}

// A press on the source, a move and the release over a point of the target.
void Drag_To(frmIsokuva& s, QWidget* source, QWidget* target, QPoint at) {
  QTest::mousePress(source, Qt::LeftButton, {}, QPoint(3, 3));
  QTest::mouseMove(source, QPoint(6, 6));
  const QPoint there = target->mapTo(&s, at);
  QTest::mouseMove(&s, there);
  QTest::mouseRelease(&s, Qt::LeftButton, {}, there);
}

// The hint label that shows item k's word.
platform::Label* Word_Label(frmIsokuva& s, int k) { return s.lblVihje[s.Hint_Label_Of_Item[k]]; }

void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3, 3)); }

TEST_F(BigPictureScreen, ExerciseNineTypedWrongAndRightThroughAResizeToItsStoredResult) {
  frmPaavalikko* menu = Start_At_Section(1);
  ASSERT_TRUE(menu);
  const Screen_Run run = Play_Screen_After_Help<frmIsokuva>(*menu, 9, QStringLiteral("frmIsokuva"), [&](frmIsokuva* s) {
    ASSERT_EQ(s->Subtype, 1);
    ASSERT_EQ(s->Item_Count(), 6);
    for (int i = 1; i <= 6; ++i) {
      EXPECT_EQ(s->lblSana[i]->Caption(), QStringLiteral(" %1 ").arg(i));
      EXPECT_EQ(s->lblSana[i]->BackColor(), frmIsokuva::Open_Colour);
      EXPECT_TRUE(s->lblSana[i]->isVisible());
      // Each number stands on its drawn place.
      const QRect g = s->lblSana[i]->geometry();
      EXPECT_TRUE(In_Narrow_Square(s->Picture_Areas[i], g.center().x() * 15.0f, g.center().y() * 15.0f)) << i;
      EXPECT_FLOAT_EQ(Score_Items[i].Available, 100.0f / 6);
    }
    EXPECT_FALSE(s->rtfSana->isVisible());

    // A press on the chair's place opens the typing box there.
    QTest::mouseClick(s->picTausta, Qt::LeftButton, {}, Place_Point(*s, 2));
    EXPECT_EQ(s->Current_Area, 2);
    EXPECT_TRUE(s->rtfSana->isVisible());
    EXPECT_EQ(s->lblSana[2]->BackColor(), frmIsokuva::Chosen_Colour);
    // Too short: shown again with the marker, scored once however often Enter comes.
    Type_Answer(*s, QStringLiteral("en st"));
    EXPECT_EQ(s->rtfSana->Text(), QStringLiteral("en st*"));
    s->rtfSana->SetSelStart(5);
    s->rtfSana->SetSelLength(1);
    EXPECT_EQ(s->rtfSana->ForeColor(), 0x0000C0) << "the marker is dark red";
    s->rtfSana->SetSelLength(0);
    QTest::keyClick(s->rtfSana, Qt::Key_Return);
    s->rtfSana->SetSelStart(s->rtfSana->TextLength());
    QTest::keyClick(s->rtfSana, Qt::Key_Backspace);
    QTest::keyClick(s->rtfSana, Qt::Key_Return);
    EXPECT_EQ(s->Wrong_Count, 1);
    EXPECT_EQ(Score_Items[2].Wrong_Tries, 1);
    // Case counts.
    Type_Answer(*s, QStringLiteral("En stol"));
    EXPECT_EQ(s->Wrong_Count, 2);
    Type_Answer(*s, QStringLiteral("en stol"));
    EXPECT_EQ(s->Right_Count, 1);
    EXPECT_EQ(s->lblSana[2]->BackColor(), frmIsokuva::Typed_Colour);
    EXPECT_EQ(s->lblSana[2]->Caption(), QStringLiteral(" en stol "));
    EXPECT_EQ(s->Current_Area, 1) << "on to the first open place";
    EXPECT_TRUE(s->rtfSana->isVisible());

    // A resize keeps the game: captions, colours and counts stay, the places follow the picture.
    const int passes = s->Layout_Passes;
    s->resize(800, 600);
    EXPECT_GT(s->Layout_Passes, passes);
    EXPECT_EQ(s->Right_Count, 1);
    EXPECT_EQ(s->lblSana[2]->Caption(), QStringLiteral(" en stol "));
    EXPECT_EQ(s->lblSana[2]->BackColor(), frmIsokuva::Typed_Colour);
    EXPECT_EQ(s->lblSana[1]->BackColor(), frmIsokuva::Chosen_Colour);
    EXPECT_NEAR(s->Picture_Areas[1].Centre_X, 0.52 * s->picTausta->Width(), 1e-6);
    const QRect solved = s->lblSana[2]->geometry();
    EXPECT_NEAR(solved.center().x() * 15.0, s->Picture_Areas[2].Box_X, 30) << "a typed word stays on its box point";
    s->resize(1024, 768);

    // Listening costs on an open place, the help view shows the open place's word.
    QMetaObject::invokeMethod(s, "ppKuuntelu");
    EXPECT_EQ(Score_Items[1].Listen_Uses, 1);

    // The rest, by clicking their numbers.
    for (int k : {1, 3, 4, 5, 6}) {
      Click(s->lblSana[k]);
      ASSERT_EQ(s->Current_Area, k);
      Type_Answer(*s, Picture_Items[k].Word);
    }
    EXPECT_EQ(s->Right_Count, 6);
    EXPECT_FALSE(s->rtfSana->isVisible());
    EXPECT_TRUE(frmNappikuvat::Instance().Lopetuskello.Enabled());
    // A solved number only plays its word again.
    Click(s->lblSana[3]);
    EXPECT_EQ(s->Right_Count, 6);
    time.Advance(3100);
  });
  ASSERT_TRUE(run.played);
  Flush_Deletes();
  EXPECT_FALSE(Loaded_Exercise_Screen(QStringLiteral("frmIsokuva")));
  EXPECT_EQ(run.messages, 2) << "the screen help once, the final feedback once";
  Expect_Stored(9, 70, 99);
}

TEST_F(BigPictureScreen, ExerciseTwentyNineDraggedDoubleClickedAndByEnterToItsStoredResult) {
  frmPaavalikko* menu = Start_At_Section(2);
  ASSERT_TRUE(menu);
  const Screen_Run run = Play_Screen_After_Help<frmIsokuva>(*menu, 9, QStringLiteral("frmIsokuva"), [&](frmIsokuva* s) {
    ASSERT_EQ(s->Subtype, 2);
    const int n = s->Item_Count();
    ASSERT_EQ(n, 7);
    for (int k = 1; k <= n; ++k) {
      EXPECT_EQ(s->Item_Of_Hint_Label[s->Hint_Label_Of_Item[k]], k);
      EXPECT_TRUE(s->lblVihje[k]->isVisible());
      EXPECT_GT(s->lblVihje[k]->x(), s->picTausta->geometry().right()) << "the column stands right of the picture";
    }
    EXPECT_EQ(s->lblVihje[1]->BackColor(), frmIsokuva::Chosen_Colour);

    // A wrong drop: both red until the follow-up a second later; scored on the word's row.
    const int other = s->Item_Of_Hint_Label[1] == 1 ? 2 : 1;
    Drag_To(*s, s->lblVihje[1], s->picTausta, Place_Point(*s, other));
    EXPECT_EQ(s->Wrong_Count, 1);
    EXPECT_EQ(Score_Items[1].Wrong_Tries, 1);
    EXPECT_EQ(s->lblVihje[1]->BackColor(), frmIsokuva::Wrong_Colour);
    EXPECT_EQ(s->lblSana[other]->BackColor(), frmIsokuva::Wrong_Colour);
    Drag_To(*s, s->lblVihje[2], s->picTausta, Place_Point(*s, 1));
    EXPECT_EQ(s->Selected_Hint_Label, 1) << "nothing is taken while the follow-up runs";
    time.Advance(1000);
    EXPECT_EQ(s->lblVihje[1]->BackColor(), frmIsokuva::Chosen_Colour);
    EXPECT_EQ(s->lblSana[other]->BackColor(), frmIsokuva::Open_Colour);

    // Listening costs the chosen word's row while it is open.
    QMetaObject::invokeMethod(s, "ppKuuntelu");
    EXPECT_EQ(Score_Items[1].Listen_Uses, 1);

    // A right drop: green, numbered, heard while the screen holds still.
    Drag_To(*s, Word_Label(*s, 1), s->picTausta, Place_Point(*s, 1));
    const int first = s->Hint_Label_Of_Item[1];
    EXPECT_EQ(s->Right_Count, 1);
    EXPECT_EQ(s->lblVihje[first]->BackColor(), frmIsokuva::Solved_Colour);
    EXPECT_EQ(s->lblVihje[first]->Caption(), QStringLiteral("1. ") + Picture_Items[1].Word);
    EXPECT_EQ(s->lblSana[1]->BackColor(), frmIsokuva::Solved_Colour);
    EXPECT_TRUE(s->Input_Locked());
    Click(s->lblSana[3]);
    EXPECT_NE(s->Selected_Word_Label, 3) << "input waits for the word's pause";
    time.Advance(s->Word_Pause.Interval());
    EXPECT_FALSE(s->Input_Locked());
    EXPECT_NE(s->Selected_Hint_Label, first);
    EXPECT_EQ(s->lblVihje[s->Selected_Hint_Label]->BackColor(), frmIsokuva::Chosen_Colour);
    // A drop onto a solved place does nothing.
    Drag_To(*s, Word_Label(*s, 2), s->picTausta, Place_Point(*s, 1));
    EXPECT_EQ(s->Right_Count + s->Wrong_Count, 2);

    // Choose a number, double-click its word.
    Click(s->lblSana[2]);
    EXPECT_EQ(s->Selected_Word_Label, 2);
    EXPECT_EQ(s->lblSana[2]->BackColor(), frmIsokuva::Chosen_Colour);
    QTest::mouseDClick(Word_Label(*s, 2), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(s->Right_Count, 2);
    time.Advance(s->Word_Pause.Interval());

    // Choose a word and a number, then Enter.
    Drag_To(*s, Word_Label(*s, 3), Word_Label(*s, 3), QPoint(3, 3));
    Click(s->lblSana[3]);
    QTest::keyClick(s, Qt::Key_Return);
    EXPECT_EQ(s->Right_Count, 3);
    time.Advance(s->Word_Pause.Interval());

    // The rest onto their numbers.
    for (int k = 4; k <= n; ++k) {
      Drag_To(*s, Word_Label(*s, k), s->lblSana[k], QPoint(2, 2));
      ASSERT_EQ(s->Right_Count, k);
      time.Advance(s->Word_Pause.Interval());
    }
    EXPECT_TRUE(frmNappikuvat::Instance().Lopetuskello.Enabled());
    time.Advance(3100);
  });
  ASSERT_TRUE(run.played);
  Flush_Deletes();
  EXPECT_EQ(run.messages, 2);
  Expect_Stored(29, 75, 99);
}

TEST_F(BigPictureScreen, ExerciseFortyNinePickedFromTheBoxesToItsStoredResult) {
  frmPaavalikko* menu = Start_At_Section(3);
  ASSERT_TRUE(menu);
  int helpViews = 0;
  QString helpAnswer, helpInflection;
  QTimer helpCloser;
  QObject::connect(&helpCloser, &QTimer::timeout, [&] {
    frmApu* w = frmApu::Loaded();
    if (!w || !w->isVisible() || w->property("seen").toBool()) return;
    w->setProperty("seen", true);
    ++helpViews;
    helpAnswer = Help_Inputs.Help_Answer;
    helpInflection = Help_Inputs.Help_Inflection_1;
    const QPoint c(w->IM_poistu->width() / 2, w->IM_poistu->height() / 2);
    QTest::mousePress(w->IM_poistu, Qt::LeftButton, {}, c);
    QTest::mouseRelease(w->IM_poistu, Qt::LeftButton, {}, c);
  });
  helpCloser.start(5);
  const Screen_Run run = Play_Screen_After_Help<frmIsokuva>(*menu, 9, QStringLiteral("frmIsokuva"), [&](frmIsokuva* s) {
    ASSERT_EQ(s->Subtype, 3);
    const int n = s->Item_Count();
    ASSERT_EQ(n, 7);
    // One word at a time: the first box's.
    for (int k = 1; k <= n; ++k) {
      EXPECT_EQ(s->lblVihje[k]->isVisible(), k == 1) << k;
      EXPECT_TRUE(s->Label3[k]->isVisible());
      EXPECT_GT(s->Label3[k]->y(), s->lblVihje[1]->y());
    }
    // Another box shows its word.
    QTest::mousePress(s->Label3[3], Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(s, Qt::LeftButton, {}, s->Label3[3]->geometry().center());
    EXPECT_EQ(s->Selected_Hint_Label, 3);
    EXPECT_TRUE(s->lblVihje[3]->isVisible());
    EXPECT_FALSE(s->lblVihje[1]->isVisible());

    // The help view of the chosen word: its own texts, charged to its row.
    QMetaObject::invokeMethod(s, "ppApunaytto");
    EXPECT_EQ(helpViews, 1);
    const BigPictureItem& shown = Picture_Items[s->Item_Of_Hint_Label[3]];
    EXPECT_EQ(helpAnswer, shown.Word);
    EXPECT_EQ(helpInflection, shown.Second_Text);
    EXPECT_EQ(Score_Items[3].Help_Uses, 1);

    // Every box dragged to its place; the next box's word shows a second after each.
    for (int guard = 0; guard < 3 * n && s->Right_Count < n; ++guard) {
      const int box = s->Selected_Hint_Label;
      const int item = s->Item_Of_Hint_Label[box];
      Drag_To(*s, s->Label3[box], s->picTausta, Place_Point(*s, item));
      ASSERT_EQ(s->Label3[box]->BackColor(), frmIsokuva::Solved_Colour);
      time.Advance(s->Word_Pause.Interval());
      if (s->Right_Count < n) {
        time.Advance(1000);
        EXPECT_TRUE(s->lblVihje[s->Selected_Hint_Label]->isVisible());
        EXPECT_FALSE(s->lblVihje[box]->isVisible());
      }
    }
    EXPECT_EQ(s->Right_Count, n);
    EXPECT_EQ(s->Wrong_Count, 0);
    EXPECT_TRUE(frmNappikuvat::Instance().Lopetuskello.Enabled());
    time.Advance(3100);
  });
  ASSERT_TRUE(run.played);
  Flush_Deletes();
  Expect_Stored(49, 90, 100);
}

TEST(BigPictureLoad, AnExerciseWithoutWordsOrWithMoreThanTwentyDoesNotOpen) {
  const Exercise_Header saved = Current_Exercise_Header;
  for (int count : {0, 21}) {
    Current_Exercise_Header.Items.ReDim(1, count);
    for (int k = 1; k <= count; ++k) {
      Current_Exercise_Header.Items[k].Parts.ReDim(0, 0);
      Current_Exercise_Header.Items[k].Parts[0].Texts[1] = QStringLiteral("ord %1").arg(k);
    }
    auto* s = new frmIsokuva;
    EXPECT_FALSE(s->Load()) << count;
    EXPECT_EQ(s->Load_Failure_Text(), QStringLiteral("Tehtävää ei saada ladattua!"));
    delete s;
  }
  Current_Exercise_Header = saved;
}

}  // namespace
