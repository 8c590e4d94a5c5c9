// The picture-word screen in the running program: exercise 1 (words with
// their definite forms) and exercise 21 (marked endings) opened from the
// sample course's main menu, played by dragging, by picture presses with
// Enter and by double clicks, with the aids, to the deferred close and the
// stored result; and the load of an exercise without a usable item.
#include "content/clip_player.h"
#include "content/sound_queue.h"
#include "core/current_exercise.h"
#include "core/exercise_screens.h"
#include "core/learner_data.h"
#include "core/message_table.h"
#include "dictionary/dictionary_window.h"
#include "exercise/exercise_loaders.h"
#include "exercise/frm_apu.h"
#include "exercise/help_view.h"
#include "exercise/score_items.h"
#include "exercise/scoring.h"
#include "exercises/matching/picture_word_data.h"
#include "exercises/matching/picture_word_screen.h"
#include "frame/bar_tables.h"
#include "frame/tooltip.h"
#include "menu/main_menu_window.h"
#include "platform/label.h"
#include "platform/text_measure.h"
#include "platform/picture_box.h"
#include "platform/services.h"
#include "support/fake_audio.h"
#include "support/modal_window.h"
#include "picture_word_fixture.h"
#include "support/sample_program_test.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

using test_support::Flush_Deletes;

QPoint Centre(QWidget* w) { return QPoint(w->width() / 2, w->height() / 2); }

class PictureWordScreen : public Picture_Word_Test {
 protected:
  // The length of the clip queued last; the test empties it before a step.
  static int Queued() { return Last_Clip_Length; }

  void Expect_Stored(int exercise, double& score) {
    score = Learner_Data.Exercise_Scores[exercise];
    Expect_Saved_Score(exercise, score);
  }
};

void Drag_To(frmKuvasana& s, platform::Label* word, QWidget* target) {
  QTest::mousePress(word, Qt::LeftButton, {}, QPoint(3, 3));
  QTest::mouseMove(word, QPoint(6, 6));
  const QPoint point = target->mapTo(&s, Centre(target));
  QTest::mouseMove(&s, point);
  QTest::mouseRelease(&s, Qt::LeftButton, {}, point);
}

void Press(QWidget* w) {
  QTest::mousePress(w, Qt::LeftButton, {}, Centre(w));
  QTest::mouseRelease(w, Qt::LeftButton, {}, Centre(w));
}

int Current_Label() { return Label_Order[Current_Word_Position]; }

// The help view closed with its own button whenever it shows.
struct Help_Closer {
  int shown = 0;
  QString answer;  // the answer the view was filled with
  QTimer timer;
  Help_Closer() {
    QObject::connect(&timer, &QTimer::timeout, [this] {
      frmApu* w = frmApu::Loaded();
      if (!w || !w->isVisible() || w->property("seen").toBool()) return;
      w->setProperty("seen", true);
      ++shown;
      answer = Help_Inputs.Help_Answer;
      QTest::mousePress(w->IM_poistu, Qt::LeftButton, {}, Centre(w->IM_poistu));
      QTest::mouseRelease(w->IM_poistu, Qt::LeftButton, {}, Centre(w->IM_poistu));
    });
    timer.start(50);
  }
};

TEST_F(PictureWordScreen, ExerciseOneByDragPicturePressAndDoubleClicksWithTheAidsToItsStoredResult) {
  frmPaavalikko* menu = Start_At_Section(1);
  ASSERT_TRUE(menu);
  QString dictionaryWord;
  int dictionaries = 0;
  test_support::ModalWindowWatch dictionary(QStringLiteral("frmSanakirja"), [&](QWidget& w) {
    ++dictionaries;
    dictionaryWord = static_cast<frmSanakirja&>(w).Englantilainen_teksti->text();
  });
  Help_Closer help;
  const Screen_Run run = Play_Screen_After_Help<frmKuvasana>(*menu, 1, QStringLiteral("frmKuvasana"), [&](frmKuvasana* s) {
    // 14 pictured items; the two without a picture never enter the round.
    ASSERT_EQ(Round_Size, 14);
    EXPECT_EQ(Picture_Count, 14);
    EXPECT_EQ(Picture_Word_Match_Phase, -1);
    for (int r = 0; r <= 15; ++r) EXPECT_FLOAT_EQ(Score_Items[r].Available, 100.0f / 14) << r;
    for (int i = 0; i < 14; ++i) {
      const PictureWordRound& e = Picture_Word_Round[i];
      EXPECT_NE(e.Picture_Number, 0);
      EXPECT_EQ(s->LB_sana[i]->Caption(), e.Word + QLatin1Char(' ') + Picture_Word_Items[e.Item_Number].Inflection);
      EXPECT_TRUE(s->LB_sana[i]->isVisible());
      EXPECT_TRUE(s->Im_kuva[i]->isVisible());
      EXPECT_FALSE(s->KuvaTeksti[i]->isVisible()) << "captions come with the answers";
      EXPECT_EQ(Shared_Tooltip.ToolText(s->Im_kuva[i]), Get_Message_Text(261));
    }
    EXPECT_FALSE(s->LB_sana[14]->isVisible()) << "the spare label";
    EXPECT_EQ(s->LB_sana[Current_Label()]->ForeColor(), 0xFF0000u);
    EXPECT_EQ(Selected_Index, Current_Label()) << "the aids start on the current word";
    EXPECT_EQ(s->kuvaosoitin->x(), s->Im_kuva[0]->x() + s->Im_kuva[0]->width() - 50 / 15);
    EXPECT_TRUE(s->pohjan_erotinviiva[0]->isVisible()) << "three columns of words";

    // The current word on another picture: wrong, red, charged to the word's row; the picture stays.
    const int w = Current_Label();
    const int other = (w + 1) % 14;
    Press(s->Im_kuva[other]);
    EXPECT_EQ(Current_Picture, other);
    QTest::keyClick(s, Qt::Key_Return);
    EXPECT_EQ(Wrong_Answer_Count, 1);
    EXPECT_EQ(Right_Answer_Count, 0);
    EXPECT_EQ(s->LB_sana[w]->ForeColor(), 192u);
    EXPECT_EQ(Score_Items[w + 1].Wrong_Tries, 1);
    EXPECT_EQ(Current_Picture, other);

    // The aids on the current word: help view, dictionary with its word, listening.
    Press(s->LB_sana[w]);
    QMetaObject::invokeMethod(s, "ppApunaytto");
    EXPECT_EQ(help.shown, 1);
    EXPECT_EQ(help.answer, Picture_Word_Round[w].Word);
    EXPECT_EQ(Score_Items[w + 1].Help_Uses, 1);
    QMetaObject::invokeMethod(s, "ppSanakirja");
    EXPECT_EQ(dictionaries, 1);
    EXPECT_EQ(dictionaryWord, Picture_Word_Round[w].Word);
    EXPECT_EQ(Score_Items[w + 1].Dictionary_Uses, 1);
    Last_Clip_Length = 0;
    QMetaObject::invokeMethod(s, "ppKuuntelu");
    EXPECT_GT(Queued(), 0) << "the word's clip is queued";
    EXPECT_EQ(Score_Items[w + 1].Listen_Uses, 1);
    // After a picture press the dictionary opens without a word.
    Press(s->Im_kuva[other]);
    QMetaObject::invokeMethod(s, "ppSanakirja");
    EXPECT_EQ(dictionaries, 2);
    EXPECT_EQ(dictionaryWord, QString());

    // Every picture: by drag, by press and Enter, by double clicks on the picture and on the label.
    for (int k = 0; k < 14; ++k) {
      const int l = Current_Label();
      ASSERT_FALSE(Picture_Word_Round[l].Word.isEmpty()) << k;
      const QString caption = s->LB_sana[l]->Caption();
      Last_Clip_Length = 0;
      switch (k % 4) {
        case 0: Drag_To(*s, s->LB_sana[l], s->Im_kuva[l]); break;
        case 1:
          Press(s->Im_kuva[l]);
          QTest::keyClick(s, Qt::Key_Return);
          break;
        case 2: QTest::mouseDClick(s->Im_kuva[l], Qt::LeftButton, {}, Centre(s->Im_kuva[l])); break;
        case 3:
          Press(s->Im_kuva[l]);
          QTest::mouseDClick(s->LB_sana[l], Qt::LeftButton, {}, Centre(s->LB_sana[l]));
          break;
      }
      EXPECT_EQ(Right_Answer_Count, k + 1) << k;
      EXPECT_TRUE(Picture_Word_Round[l].Word.isEmpty());
      EXPECT_FALSE(s->LB_sana[l]->isVisible());
      EXPECT_TRUE(s->KuvaTeksti[l]->isVisible());
      EXPECT_EQ(s->KuvaTeksti[l]->Caption(), caption);
      EXPECT_EQ(s->KuvaTeksti[l]->ForeColor(), 0xFFFFFFu);
      EXPECT_EQ(s->KuvaTeksti[l]->BackColor(), 0x8000u);
      {
        // The whole caption shows within its picture: on one line, or wrapped onto two.
        const platform::Label& shown = *s->KuvaTeksti[l];
        EXPECT_TRUE(s->Im_kuva[l]->geometry().contains(shown.geometry())) << caption.toStdString();
        const QStringList lines = shown.Lines();
        EXPECT_LE(lines.size(), 2) << caption.toStdString();
        for (const QString& line : lines)
          EXPECT_LE(platform::Current_Text_Measure().Label_Size(line, shown.Font(), shown.BorderStyle()).width(),
                    shown.width())
              << caption.toStdString();
      }
      EXPECT_EQ(s->Drop_Marks[l], k % 4 == 0 ? 1 : 0) << "only a right drop marks its picture";
      s->Im_kuva_MouseMove(l);
      EXPECT_TRUE(Info_Text.contains(Get_Message_Text(k % 4 == 0 ? 266 : 262))) << k;
      EXPECT_EQ(Shared_Tooltip.ToolText(s->Im_kuva[l]), Get_Message_Text(265));
      EXPECT_GT(Queued(), 0) << "the word is spoken";
      if (k + 1 < 14) {
        EXPECT_FALSE(Picture_Word_Round[Current_Picture].Word.isEmpty()) << "the pointer moves on";
        EXPECT_TRUE(s->LB_sana[Current_Label()]->isVisible());
        // A drop on an answered picture changes nothing; on its caption it only plays the word.
        Last_Clip_Length = 0;
        Drag_To(*s, s->LB_sana[Current_Label()], k % 2 ? s->KuvaTeksti[l] : static_cast<QWidget*>(s->Im_kuva[l]));
        EXPECT_EQ(Right_Answer_Count, k + 1);
        EXPECT_EQ(Wrong_Answer_Count, 1);
        EXPECT_EQ(Queued() > 0, k % 2 == 1) << k;
      }
    }
    EXPECT_FALSE(s->kuvaosoitin->isVisible());
    EXPECT_FALSE(s->pohjan_erotinviiva[0]->isVisible());
    EXPECT_TRUE(frmNappikuvat::Instance().Lopetuskello.Enabled());
  });  // returns when the deferred close has unloaded the screen
  EXPECT_TRUE(run.played);
  Flush_Deletes();
  EXPECT_FALSE(Loaded_Exercise_Screen(QStringLiteral("frmKuvasana")));
  EXPECT_EQ(run.messages, 2) << "the screen help once, the final feedback once";
  EXPECT_EQ(Picture_Word_Match_Phase, 0) << "scoring of other exercises is not bent by this screen";
  double score = 0;
  Expect_Stored(1, score);
  EXPECT_GT(score, 80);
  EXPECT_LT(score, 100) << "the wrong try and the aids cost something";
}

TEST_F(PictureWordScreen, ExerciseTwentyOneAsksTheMarkedEndingsAndOffersNoHelpView) {
  frmPaavalikko* menu = Start_At_Section(2);
  ASSERT_TRUE(menu);
  Help_Closer help;
  const Screen_Run run = Play_Screen_After_Help<frmKuvasana>(*menu, 1, QStringLiteral("frmKuvasana"), [&](frmKuvasana* s) {
    ASSERT_EQ(Current_Exercise_Subtype, 2);
    ASSERT_EQ(Round_Size, 10);
    for (int i = 0; i < 10; ++i) {
      const PictureWordRound& e = Picture_Word_Round[i];
      EXPECT_FALSE(e.Display_Word.contains(QLatin1Char('|')));
      EXPECT_EQ(e.Answer_Text + e.Word, e.Display_Word.left(e.Answer_Text.size() - 3) + QStringLiteral(" _ ") + e.Word);
      EXPECT_EQ(s->LB_sana[i]->Caption(), e.Word) << "the ending alone";
      EXPECT_TRUE(s->KuvaTeksti[i]->isVisible());
      EXPECT_EQ(s->KuvaTeksti[i]->Caption(), e.Answer_Text);
      EXPECT_EQ(s->KuvaTeksti[i]->ForeColor(), 0x8000u);
      EXPECT_EQ(s->KuvaTeksti[i]->BackColor(), 0xFFFFFFu);
    }
    QMetaObject::invokeMethod(s, "ppApunaytto");
    EXPECT_EQ(help.shown, 0);
    // Endings repeat («en» of «bilen» and «katten»): the first label with
    // the picture's ending is as right as the picture's own.
    for (int k = 0; k < 10; ++k) {
      int p = 0;
      while (Picture_Word_Round[p].Word.isEmpty()) ++p;
      int l = -1;
      for (int i = 0; i < 10 && l < 0; ++i)
        if (s->LB_sana[i]->isVisible() && s->LB_sana[i]->Caption() == Picture_Word_Round[p].Word) l = i;
      ASSERT_GE(l, 0);
      const QString whole = Picture_Word_Round[p].Display_Word;
      if (k % 2 == 0) {
        Drag_To(*s, s->LB_sana[l], s->KuvaTeksti[p]);
      } else {
        Press(s->LB_sana[l]);
        Press(s->Im_kuva[p]);
        QTest::keyClick(s, Qt::Key_Return);
      }
      EXPECT_EQ(Right_Answer_Count, k + 1);
      EXPECT_EQ(s->KuvaTeksti[p]->Caption(), whole) << "the whole word once answered";
      EXPECT_EQ(s->KuvaTeksti[p]->BackColor(), 0x8000u);
    }
    EXPECT_TRUE(frmNappikuvat::Instance().Lopetuskello.Enabled());
  });
  EXPECT_TRUE(run.played);
  Flush_Deletes();
  EXPECT_EQ(run.messages, 2);
  double score = 0;
  Expect_Stored(21, score);
  EXPECT_FLOAT_EQ(score, 100) << "no wrong try, no aid";
}

TEST_F(PictureWordScreen, AnExerciseWithoutAUsableItemIsNeverShown) {
  ASSERT_TRUE(Start_At_Section(1));
  Current_Exercise_Header = Exercise_Header{};
  Current_Exercise_Header.Type_Name = QStringLiteral("Kuvasana");
  Current_Exercise_Header.Items = platform::VbArray<Exercise_Item>(1, 2);
  for (int i = 1; i <= 2; ++i) {
    Exercise_Item& item = Current_Exercise_Header.Items[i];
    item.Parts = platform::VbArray<Exercise_Item_Part>(0, 0);
    item.Parts[0].Texts[1] = QStringLiteral("ord");
    item.Parts[0].Texts[4] = QStringLiteral("x");  // no clip number: counts as none
  }
  Current_Exercise_Header.Items[2].Value = 3;
  Current_Exercise_Header.Items[2].Flag_1 = 1;  // the only pictured item is left out
  Current_Exercise_Subtype = 1;
  Score_Items = Score_Items_Table(0, 2);
  {
    frmKuvasana screen;
    EXPECT_FALSE(screen.Load());
    EXPECT_EQ(screen.Load_Failure_Text(), QStringLiteral("Kuvasanaharjoitusta ei saatu ladattua."));
    EXPECT_EQ(Round_Size, 0);
    EXPECT_EQ(Score_Items.UBound(), 2) << "nothing scored or resized";
    EXPECT_EQ(Picture_Word_Match_Phase, 0);
    EXPECT_EQ(Picture_Word_Screen_Open, 0);
  }
  Current_Exercise_Header = Exercise_Header{};
}

}  // namespace
