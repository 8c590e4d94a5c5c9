// The matching screen in the running program: exercise 24 opened from the
// sample course's main menu, played by drag and drop, double clicks and Enter
// with the aids and the menus, to the deferred close and its stored result;
// exercise 4 left by Back.
#include "app/program_flow.h"
#include "content/sound_queue.h"
#include "core/current_exercise.h"
#include "core/exercise_screens.h"
#include "core/learner_data.h"
#include "core/program_settings.h"
#include "exercise/aid_window.h"
#include "exercise/frm_apu.h"
#include "exercise/score_items.h"
#include "exercises/matching/matching_data.h"
#include "exercises/matching/matching_screen.h"
#include "login/login_window.h"
#include "menu/main_menu_window.h"
#include "platform/label.h"
#include "platform/vb.h"
#include "support/fake_audio.h"
#include "support/fakes.h"
#include "support/process_end.h"
#include "support/sample_program_test.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {

using test_support::Flush_Deletes;

class MatchingScreen : public test_support::Sample_Program_Test {
 protected:
  void TearDown() override {
    frmYhdistely::Popup_Runner = nullptr;
    Sample_Program_Test::TearDown();
  }
};

QPoint Centre(QWidget* w) { return QPoint(w->width() / 2, w->height() / 2); }

// The unsolved word label whose text answers sentence s.
int Word_For(const frmYhdistely& screen, int s) {
  for (int i = 1; i < screen.lblSana.size(); ++i)
    if (!screen.Word_Solved(i) &&
        platform::Trim(screen.lblSana[i]->Caption()) == platform::Trim(Matching_Items[s].Answer_Text))
      return i;
  return -1;
}

void Drag_To(frmYhdistely& screen, platform::Label* word, platform::Label* sentence) {
  QTest::mousePress(word, Qt::LeftButton, {}, QPoint(3, 3));
  QTest::mouseMove(word, QPoint(6, 6));
  const QPoint target = sentence->mapTo(&screen, QPoint(10, sentence->height() / 2));
  QTest::mouseMove(&screen, target);
  QTest::mouseRelease(&screen, Qt::LeftButton, {}, target);
}

TEST_F(MatchingScreen, ExerciseTwentyFourFromTheMenuPlayedEveryWayToItsStoredResult) {
  frmPaavalikko* menu = Start_At_Section(2);
  ASSERT_TRUE(menu);
  QStringList menuEntries;
  frmYhdistely::Popup_Runner = [&](QMenu& m) -> QAction* {
    menuEntries.clear();
    for (QAction* a : m.actions())
      if (a->isVisible()) menuEntries << (a->menu() ? a->text() + QStringLiteral(":") + QString::number(a->menu()->actions().size()) : a->text());
    return nullptr;
  };
  const Screen_Run run = Play_Screen_After_Help<frmYhdistely>(*menu, 4, QStringLiteral("frmYhdistely"), [&](frmYhdistely* s) {
    // Six sentences (the left-out one gone), each with a shown label and a word in its row.
    ASSERT_EQ(Matching_Item_Count, 6);
    EXPECT_EQ(s->lblLause[1]->Caption(), QStringLiteral("Mormor _____ kaffe."));
    EXPECT_EQ(s->lblLause[3]->Caption(), QStringLiteral("Mamma _____ och pappa _____ fotboll."));
    EXPECT_FALSE(s->imgKuva[1]->Picture().isNull());
    EXPECT_FALSE(s->imgKuva[5]->isVisible()) << "an item without a picture keeps an empty frame";
    for (int i = 1; i <= 6; ++i) {
      EXPECT_TRUE(s->lblLause[i]->isVisible());
      EXPECT_EQ(s->lblLause[i]->ForeColor(), Answer_Colours[3]);
      EXPECT_GT(s->lblSana[i]->Left(), s->lblLause[i]->Left() + s->lblLause[i]->Width() - 1);
    }
    for (int i = 1; i <= 6; ++i) EXPECT_FLOAT_EQ(Score_Items[i].Available, 100.0f / 6);

    // A wrong pair by Enter keeps both selected in the wrong colour and costs the sentence's row.
    const int wrongWord = Word_For(*s, 2);
    QTest::mouseClick(s->lblLause[1], Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseClick(s->lblSana[wrongWord], Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(s->Selected_Sentence, 1);
    QTest::keyClick(s, Qt::Key_Return);
    EXPECT_EQ(s->Wrong_Drops, 1);
    EXPECT_EQ(Score_Items[1].Wrong_Tries, 1);
    EXPECT_EQ(s->lblLause[1]->ForeColor(), Answer_Colours[2]);
    EXPECT_EQ(s->lblSana[wrongWord]->ForeColor(), Answer_Colours[2]);
    EXPECT_EQ(s->Selected_Word, wrongWord);
    EXPECT_EQ(s->Selected_Sentence, 1);
    // A click on the empty area clears both.
    QTest::mouseClick(s->picTausta, Qt::LeftButton, {}, QPoint(s->picTausta->width() - 5, 5));
    EXPECT_EQ(s->Selected_Word, -1);
    EXPECT_EQ(s->lblLause[1]->ForeColor(), Answer_Colours[3]);

    // Listening to an unsolved sentence costs; the menus list the sentence's words without its gap.
    QTest::mouseClick(s->lblLause[1], Qt::LeftButton, {}, QPoint(3, 3));
    QMetaObject::invokeMethod(s, "ppKuuntelu");
    EXPECT_EQ(Score_Items[1].Listen_Uses, 1);
    QTest::mouseClick(s->lblLause[1], Qt::RightButton, {}, QPoint(3, 3));
    EXPECT_TRUE(menuEntries.contains(QStringLiteral("&Sanakirja:2"))) << menuEntries.join('|').toStdString();
    const int article = Word_For(*s, 2);
    QTest::mouseClick(s->lblSana[article], Qt::RightButton, {}, QPoint(3, 3));
    EXPECT_TRUE(menuEntries.contains(QStringLiteral("&Sanakirja:2"))) << "the two words of «en bil»";
    EXPECT_EQ(s->Anna_Sana(), QStringLiteral("en bil")) << "an answer with an article is one word";

    // Every sentence: by drag, by double clicks and by Enter.
    for (int k = 1; k <= 6; ++k) {
      int w = Word_For(*s, k);
      ASSERT_GE(w, 1) << k;
      if (k % 3 == 1) {
        Drag_To(*s, s->lblSana[w], s->lblLause[k]);
      } else if (k % 3 == 2) {
        QTest::mouseClick(s->lblSana[w], Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseDClick(s->lblLause[k], Qt::LeftButton, {}, QPoint(3, 3));
      } else {
        QTest::mouseClick(s->lblLause[k], Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseClick(s->lblSana[w], Qt::LeftButton, {}, QPoint(3, 3));
        QTest::keyClick(s, Qt::Key_Return);
      }
      EXPECT_EQ(s->lblLause[k]->ForeColor(), Answer_Colours[0]) << k;
      EXPECT_EQ(s->lblLause[k]->Caption(), platform::Trim(Matching_Items[k].Full_Sentence)) << k;
      EXPECT_TRUE(s->Word_Solved(w)) << k;
      EXPECT_EQ(s->Right_Drops, k);
      // A solved pair takes no further drop.
      Drag_To(*s, s->lblSana[w], s->lblLause[k]);
      EXPECT_EQ(s->Right_Drops, k);
      EXPECT_EQ(s->Wrong_Drops, 1);
    }
    EXPECT_TRUE(frmNappikuvat::Instance().Lopetuskello.Enabled());
  });  // returns when the deferred close has unloaded the screen
  EXPECT_TRUE(run.played);
  Flush_Deletes();
  EXPECT_FALSE(Loaded_Exercise_Screen(QStringLiteral("frmYhdistely")));
  EXPECT_EQ(run.messages, 2) << "the screen help once, the final feedback once";
  const double score = Learner_Data.Exercise_Scores[24];
  EXPECT_GT(score, 80);
  EXPECT_LT(score, 100) << "the wrong try and the listening cost something";
  Expect_Saved_Score(24, score);
}

TEST_F(MatchingScreen, ExerciseFourWithTheHelpViewAndBackClosesOnce) {
  frmPaavalikko* menu = Start_At_Section(1);
  ASSERT_TRUE(menu);
  int helpViews = 0;
  QString helpText;
  QTimer helpCloser;
  QObject::connect(&helpCloser, &QTimer::timeout, [&] {
    frmApu* w = frmApu::Loaded();
    if (!w || !w->isVisible() || w->property("seen").toBool()) return;
    w->setProperty("seen", true);
    ++helpViews;
    helpText = w->TXapunaytto->Text();
    QTest::mousePress(w->IM_poistu, Qt::LeftButton, {}, Centre(w->IM_poistu));
    QTest::mouseRelease(w->IM_poistu, Qt::LeftButton, {}, Centre(w->IM_poistu));
  });
  helpCloser.start(50);
  const int attemptsBefore = Learner_Data.Exercise_Attempts.In_Range(4) ? Learner_Data.Exercise_Attempts[4] : 0;
  const Screen_Run run = Play_Screen_After_Help<frmYhdistely>(*menu, 4, QStringLiteral("frmYhdistely"), [&](frmYhdistely* s) {
    ASSERT_EQ(Matching_Item_Count, 5);
    // One pair, then the help view with nothing selected takes the first unsolved word label.
    const int w = Word_For(*s, 1);
    QTest::mouseClick(s->lblSana[w], Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseDClick(s->lblLause[1], Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_EQ(s->Right_Drops, 1);
    QMetaObject::invokeMethod(s, "ppApunaytto");
    EXPECT_EQ(helpViews, 1);
    ASSERT_GE(s->Selected_Word, 1);
    EXPECT_FALSE(s->Word_Solved(s->Selected_Word));
    EXPECT_EQ(Score_Items[s->Word_Label_Items[s->Selected_Word]].Help_Uses, 1);
    {
      // The view shows the sentence's translation once and the word's inflection as its extra hint.
      const MatchingItem& item = Matching_Items[s->Word_Label_Items[s->Selected_Word]];
      EXPECT_EQ(helpText.count(item.Spare_Text), 1) << helpText.toStdString();
      EXPECT_TRUE(helpText.contains(QStringLiteral("Lisävihje\n") + item.Words[0].Inflection)) << helpText.toStdString();
    }
    // In test mode an unsolved sentence is not played and costs nothing; with
    // another aid window open the dictionary opens nothing and charges nothing.
    const int open = 2;
    QTest::mouseClick(s->lblLause[open], Qt::LeftButton, {}, QPoint(3, 3));
    Test_Mode = -1;
    QMetaObject::invokeMethod(s, "ppKuuntelu");
    Test_Mode = 0;
    EXPECT_EQ(Score_Items[open].Listen_Uses, 0);
    Aid_Window_Open = -1;
    QMetaObject::invokeMethod(s, "ppSanakirja");
    Aid_Window_Open = 0;
    EXPECT_EQ(Score_Items[open].Dictionary_Uses, 0);
    QMetaObject::invokeMethod(s, "ppPalaa");
    QMetaObject::invokeMethod(s, "ppPalaa");
  });
  EXPECT_TRUE(run.played);
  Flush_Deletes();
  EXPECT_FALSE(Loaded_Exercise_Screen(QStringLiteral("frmYhdistely")));
  EXPECT_FALSE(frmNappikuvat::Instance().Lopetuskello.Enabled());
  EXPECT_EQ(Learner_Data.Exercise_Attempts[4], attemptsBefore + 1);
  EXPECT_GT(Learner_Data.Exercise_Scores[4], 0);
  EXPECT_LT(Learner_Data.Exercise_Scores[4], 25);
}

}  // namespace
