// The which-one-did-you-hear screen in the running program: exercise 2 opened
// from the sample course's main menu, its pairs heard, answered wrong and
// right, moved between and reviewed, to the deferred close and the stored result.
#include "app/app_fixture.h"
#include "app/program_flow.h"
#include "content/clip_player.h"
#include "content/sound_queue.h"
#include "core/current_exercise.h"
#include "core/exercise_screens.h"
#include "core/learner_data.h"
#include "exercise/exercise_loaders.h"
#include "exercise/frm_apu.h"
#include "exercise/help_view.h"
#include "exercise/score_items.h"
#include "exercise/word_pairs.h"
#include "exercises/listening/which_one_screen.h"
#include "frame/nappain.h"
#include "login/login_window.h"
#include "menu/main_menu_window.h"
#include "platform/vb_timer.h"
#include "support/fake_audio.h"
#include "support/fakes.h"
#include "support/process_end.h"
#include "support/sample_program_test.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

using test_support::Flush_Deletes;

// A press and a release in the middle of a drawn button, as the mouse gives them.
void Click(Nappain* b) {
  QWidget* face = b->kuva;
  const QPoint centre(face->width() / 2, face->height() / 2);
  QTest::mousePress(face, Qt::LeftButton, {}, centre);
  QTest::mouseRelease(face, Qt::LeftButton, {}, centre);
}

class WhichOneScreen : public test_support::Sample_Program_Test {};

Nappain* Right_Word(Frmkummankuulet& s) { return s.Heard_Word_Side == 2 ? s.Teksti1_nappi : s.Teksti2_nappi; }
Nappain* Wrong_Word(Frmkummankuulet& s) { return s.Heard_Word_Side == 2 ? s.Teksti2_nappi : s.Teksti1_nappi; }

TEST_F(WhichOneScreen, ExerciseTwoHeardAnsweredMovedAndReviewedToItsStoredResult) {
  platform::VirtualTime time;
  frmPaavalikko* menu = Start_At_Section_One();
  ASSERT_TRUE(menu);
  const Screen_Run run = Play_Screen<Frmkummankuulet>(*menu, 2, QStringLiteral("Frmkummankuulet"), [&](Frmkummankuulet* s) {
    ASSERT_EQ(Listening_Pairs.UBound(), 5);
    ASSERT_EQ(s->Numero_Nappi.size(), 6);
    EXPECT_EQ(s->Numero_Nappi[1]->TopColor(), 0xFFFFFFu) << "the current button shows its colours exchanged";
    EXPECT_EQ(s->Numero_Nappi[2]->TopColor(), 0xFF0000u);
    // The word buttons' face picture covers the face, not a corner under the word's first letter.
    for (Nappain* b : {s->Teksti1_nappi, s->Teksti2_nappi}) {
      const QImage* face = b->GetKuva_hdc();
      ASSERT_TRUE(face && !face->isNull());
      EXPECT_NE(face->pixelColor(face->width() - 3, face->height() - 3), QColor(Qt::white));
    }
    // The words show first; the sound comes 2 s later and opens the pair.
    EXPECT_FALSE(s->Teksti1_nappi->Enabled());
    Click(Right_Word(*s));
    EXPECT_EQ(s->Right_Answers, 0) << "no answer before the sound";
    time.Advance(2000);
    EXPECT_TRUE(s->Teksti1_nappi->Enabled());
    const QString heard = Right_Word(*s)->toptext();
    EXPECT_EQ(heard, Listening_Pairs[1].WordA);

    // Wrong, wrong, right: kinds 3, 3 and 7 on pair 1; the wrong word red, then black again.
    Click(Wrong_Word(*s));
    EXPECT_EQ(Wrong_Word(*s)->toptextColor(), 0x0000FFu);
    EXPECT_FALSE(s->Teksti1_nappi->Enabled());
    time.Advance(2000);
    EXPECT_EQ(Wrong_Word(*s)->toptextColor(), 0x000000u);
    Click(Wrong_Word(*s));
    time.Advance(2000);
    Click(Right_Word(*s));
    EXPECT_EQ(Score_Items[1].Wrong_Tries, 2);
    EXPECT_LT(Score_Items[1].Earned, 20.0f) << "the wrong tries cost something";
    EXPECT_EQ(s->Wrong_Answers, 2);
    EXPECT_EQ(s->Right_Answers, 1);
    EXPECT_EQ(s->Current_Pair, 2);
    time.Advance(2000);  // the next pair shows
    time.Advance(2000);  // and is heard

    // A wrong try on pair 2, then a move to pair 4 before the answer timer: it
    // never opens pair 4 before its sound.
    Click(Wrong_Word(*s));
    Click(s->Numero_Nappi[4]);
    EXPECT_EQ(s->Current_Pair, 4);
    EXPECT_FALSE(s->Timer1.Enabled());
    EXPECT_FALSE(s->Teksti1_nappi->Enabled());
    time.Advance(2000);
    EXPECT_EQ(Right_Word(*s)->toptext(), Listening_Pairs[4].WordA);
    EXPECT_EQ(s->Numero_Nappi[2]->TopColor(), 0xFF0000u) << "pair 2 back to open blue";

    // Right on pair 4: the lowest open pair (2) comes next, not 5.
    Click(Right_Word(*s));
    EXPECT_EQ(s->Current_Pair, 2);
    time.Advance(4000);

    // Review of solved pair 1: heard at once, word A green, no answering.
    Click(s->Numero_Nappi[1]);
    EXPECT_EQ(Right_Word(*s)->toptextColor(), 0x00C000u);
    EXPECT_FALSE(s->Teksti1_nappi->Enabled());
    EXPECT_FALSE(s->Teksti2_nappi->Enabled());
    EXPECT_EQ(s->Right_Answers, 2);

    // Back to pair 2 and on through the rest.
    Click(s->Numero_Nappi[2]);
    EXPECT_EQ(s->Current_Pair, 2);
    for (int guard = 0; guard < 10 && !s->All_Pairs_Solved; ++guard) {
      time.Advance(2000);  // the pair is heard
      Click(Right_Word(*s));
      if (!s->All_Pairs_Solved) time.Advance(2000);  // the next pair shows
    }
    EXPECT_TRUE(s->All_Pairs_Solved);
    EXPECT_EQ(s->Right_Answers, 5);
    EXPECT_TRUE(frmNappikuvat::Instance().Lopetuskello.Enabled());
    EXPECT_FALSE(s->Timer1.Enabled());
    time.Advance(3100);
  });
  ASSERT_TRUE(run.played);
  EXPECT_EQ(run.shown, 1);
  EXPECT_GE(run.messages, 1) << "the final feedback";
  EXPECT_FALSE(Inside_Exercise);
  const double score = Learner_Data.Exercise_Scores[2];
  EXPECT_GE(score, 60.0) << "four pairs right at once";
  EXPECT_LT(score, 100.0) << "the wrong tries cost something";
  Expect_Saved_Score(2, score);
}

TEST_F(WhichOneScreen, ListeningIsFreeAndBackStoresTheAttemptOnce) {
  platform::VirtualTime time;
  frmPaavalikko* menu = Start_At_Section_One();
  ASSERT_TRUE(menu);
  const int attempts = Learner_Data.Exercise_Attempts.In_Range(2) ? Learner_Data.Exercise_Attempts[2] : 0;
  const Screen_Run run = Play_Screen<Frmkummankuulet>(*menu, 2, QStringLiteral("Frmkummankuulet"), [&](Frmkummankuulet* s) {
    time.Advance(2000);
    s->ppKuuntelu();
    EXPECT_EQ(Score_Items[1].Listen_Uses, 0) << "listening is free on this screen";
    Click(Right_Word(*s));
    EXPECT_EQ(s->Right_Answers, 1);
    QMetaObject::invokeMethod(s, "ppPalaa");
    QMetaObject::invokeMethod(s, "ppPalaa");
  });
  EXPECT_EQ(run.shown, 1);
  Flush_Deletes();
  EXPECT_FALSE(Loaded_Exercise_Screen(QStringLiteral("Frmkummankuulet")));
  EXPECT_EQ(Learner_Data.Exercise_Attempts[2], attempts + 1);
}

TEST(WhichOneLoad, AnExerciseWithoutAPairDoesNotOpen) {
  const Exercise_Header saved = Current_Exercise_Header;
  Current_Exercise_Header.Items.ReDim(0, 1);
  Current_Exercise_Header.Items[1].Parts.ReDim(0, 0);
  Current_Exercise_Header.Items[1].Parts[0].Texts[1] = QStringLiteral("tak");
  auto* s = new Frmkummankuulet;
  EXPECT_FALSE(s->Load());
  EXPECT_FALSE(s->Load_Failure_Text().isEmpty());
  delete s;
  Current_Exercise_Header = saved;
}

}  // namespace
