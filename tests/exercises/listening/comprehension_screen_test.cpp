// The comprehension screen in the running program: exercises 17 (reading) and
// 8 (listening) opened from the sample course's main menu, answered with the
// mouse and the keys to the deferred close, their results stored and saved.
#include "app/program_flow.h"
#include "content/clip_tables.h"
#include "content/sound_queue.h"
#include "core/current_exercise.h"
#include "core/exercise_screens.h"
#include "core/learner_data.h"
#include "dictionary/dictionary_window.h"
#include "exercise/score_items.h"
#include "exercises/listening/comprehension_data.h"
#include "exercises/listening/comprehension_screen.h"
#include "frame/nappain.h"
#include "login/login_window.h"
#include "menu/main_menu_window.h"
#include "platform/label.h"
#include "platform/picture_box.h"
#include "platform/text_control.h"
#include "platform/vb.h"
#include "support/fakes.h"
#include "support/key_script.h"
#include "support/pointer.h"
#include "support/modal_window.h"
#include "support/process_end.h"
#include "support/sample_program_test.h"
#include "support/sample_course.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTimer>

namespace {

using test_support::Flush_Deletes;

class ComprehensionScreen : public test_support::Sample_Program_Test {
 protected:
  static int Label_Of(const FrmYmmartaminen& s, const QString& caption) {
    for (int i = 0; i < s.Vaihtoehto.size(); ++i)
      if (s.Vaihtoehto[i]->isVisible() && s.Vaihtoehto[i]->Caption() == caption) return i;
    return -1;
  }

  // The verdict delay's tick, as its timer would give it 1.5 s later.
  static void Verdict_Tick(FrmYmmartaminen& s) {
    ASSERT_TRUE(s.TimerUusiTehtava.Enabled());
    s.TimerUusiTehtava.On_Timer();
    EXPECT_FALSE(s.TimerUusiTehtava.Enabled());
  }

  void Expect_Stored(int exercise, double& score) {
    score = Learner_Data.Exercise_Scores[exercise];
    Expect_Saved_Score(exercise, score);
  }

};

TEST_F(ComprehensionScreen, ReadingExerciseSeventeenByKeysAndMouseToItsStoredResult) {
  frmPaavalikko* menu = Start_At_Section_One();
  ASSERT_TRUE(menu);
  QString dictionaryWord;
  test_support::ModalWindowWatch dictionary(QStringLiteral("frmSanakirja"), [&](QWidget& w) {
    dictionaryWord = static_cast<frmSanakirja&>(w).Englantilainen_teksti->text();
  });
  const Screen_Run run = Play_Screen_After_Help<FrmYmmartaminen>(*menu, 17, QStringLiteral("FrmYmmärtäminen"), [&](FrmYmmartaminen* s) {
    ASSERT_EQ(Current_Exercise_Subtype, 1);
    ASSERT_EQ(Comprehension_Questions.Count(), 5);
    EXPECT_EQ(s->NumeroNappi.size(), 5);
    // Text with its own scroll bar beside it, the picture, no player (no recording of its own).
    EXPECT_TRUE(s->Teksti->isVisible());
    EXPECT_TRUE(s->Teksti->Text().startsWith(u'\n'));
    EXPECT_TRUE(s->Teksti->Text().contains(QStringLiteral("Bella")));
    EXPECT_TRUE(s->TX_Scrolli->isVisible());
    EXPECT_EQ(s->TX_Scrolli->x(), s->Teksti->x() + s->Teksti->width());
    // The text fits its pane: the bar has nothing to move, a click on it leaves it and the text.
    ASSERT_EQ(s->Teksti->ScrollRangeY(), 0);
    EXPECT_EQ(s->TX_Scrolli->maximum(), 0);
    QTest::mouseClick(s->TX_Scrolli, Qt::LeftButton, {}, QPoint(s->TX_Scrolli->width() / 2, s->TX_Scrolli->height() - 30));
    EXPECT_EQ(s->TX_Scrolli->value(), 0);
    EXPECT_EQ(s->Teksti->ScrollPosY(), 0);
    EXPECT_FALSE(s->mci_slider->isVisible());
    EXPECT_FALSE(s->Kuuntelu_Nappain[0]->isVisible());
    EXPECT_FALSE(s->Piirroskuva->Picture().isNull());
    // The number buttons stand below the last option label.
    const platform::Label* lastLabel = s->Vaihtoehto[s->Last_Option_Label];
    EXPECT_GT(s->NumeroNappi[0]->y(), lastLabel->y() + lastLabel->height());

    // A word of the text for the dictionary's Swedish box.
    const QString text = s->Teksti->Text();
    int at = static_cast<int>(text.indexOf(QStringLiteral("hund.")));
    ASSERT_GE(at, 0);
    bool found = false;
    for (int y = 2; y < s->Teksti->height() && !found; y += 3)
      for (int x = 2; x < s->Teksti->width() && !found; x += 6) {
        const long pos = s->Teksti->CharacterAt(x * 15L, y * 15L);
        if (pos >= at && pos < at + 4) {
          QTest::mousePress(s->Teksti, Qt::LeftButton, {}, QPoint(x, y));
          QTest::mouseRelease(s->Teksti, Qt::LeftButton, {}, QPoint(x, y));
          found = true;
        }
      }
    ASSERT_TRUE(found);
    EXPECT_EQ(s->Dictionary_Source, 2);
    EXPECT_EQ(s->Clicked_Word, QStringLiteral("hund"));
    QMetaObject::invokeMethod(s, "ppSanakirja");
    EXPECT_EQ(dictionaryWord, QStringLiteral("hund"));
    EXPECT_EQ(Score_Items[1].Dictionary_Uses, 1);

    // Question 1 by keys: Down to a wrong option, Enter twice scores twice.
    const QString right0 = Comprehension_Questions[0].Option_Texts[0];
    QTest::keyClick(s, Qt::Key_Down);
    if (s->Vaihtoehto[s->Selected_Option]->Caption() == right0) QTest::keyClick(s, Qt::Key_Down);
    ASSERT_EQ(s->Option_Verdict, 2);
    QTest::keyClick(s, Qt::Key_Return);
    EXPECT_EQ(s->Vaihtoehto[s->Selected_Option]->BackColor(), 0x0000C0u);
    QTest::keyClick(s, Qt::Key_Return);  // ignored during the delay
    EXPECT_EQ(Comprehension_Wrong_Count, 1);
    Verdict_Tick(*s);
    QTest::keyClick(s, Qt::Key_Return);
    EXPECT_EQ(Comprehension_Wrong_Count, 2);
    Verdict_Tick(*s);
    // Right then wraps Left back; Up walks to the right option.
    QTest::keyClick(s, Qt::Key_Right);
    EXPECT_EQ(s->Current_Question, 1);
    QTest::keyClick(s, Qt::Key_Left);
    QTest::keyClick(s, Qt::Key_Left);
    EXPECT_EQ(s->Current_Question, 4);
    QTest::keyClick(s, Qt::Key_Right);
    for (int i = 0; i < 4 && s->Option_Verdict != 1; ++i) QTest::keyClick(s, Qt::Key_Up);
    ASSERT_EQ(s->Option_Verdict, 1);
    QTest::keyClick(s, Qt::Key_Return);
    EXPECT_EQ(s->NumeroNappi[0]->TopColor(), 0x008000u);
    Verdict_Tick(*s);
    EXPECT_EQ(s->Current_Question, 1);

    // The others by the mouse: question 3 first, then the lowest open one follows.
    s->NumeroNappi_MouseReleased(2);
    for (int q : {2, 1, 3, 4}) {
      ASSERT_EQ(s->Current_Question, q);
      const int label = Label_Of(*s, Comprehension_Questions[q].Option_Texts[0]);
      ASSERT_GE(label, 0);
      QTest::mouseDClick(s->Vaihtoehto[label], Qt::LeftButton);
      EXPECT_EQ(Comprehension_Questions[q].Answered, -1);
      Verdict_Tick(*s);
    }
    EXPECT_TRUE(frmNappikuvat::Instance().Lopetuskello.Enabled());
    EXPECT_EQ(Comprehension_Right_Count, 5);

    // A text longer than its pane: the bar's end is the text's end, with no dead stretch below it.
    QByteArray rtf = "{\\rtf1\\fs44 ";
    for (int i = 0; i < 60; ++i) rtf += "Rad " + QByteArray::number(i) + "\\par ";
    s->Teksti->Load(rtf + "}", 5);
    s->PaivitaScrollipalkki(*s->Teksti, *s->TX_Scrolli);
    const long range = s->Teksti->ScrollRangeY();
    ASSERT_GT(range, 0);
    EXPECT_EQ(s->TX_Scrolli->maximum(), platform::CLng(range / 100.0));
    s->TX_Scrolli->setValue(s->TX_Scrolli->maximum());
    EXPECT_NEAR(s->Teksti->ScrollPosY(), range, 250);
  });
  EXPECT_TRUE(run.played);
  Flush_Deletes();
  EXPECT_FALSE(Loaded_Exercise_Screen(QStringLiteral("FrmYmmärtäminen")));
  EXPECT_EQ(run.messages, 2) << "the screen help once, the final feedback once";
  double score = 0;
  Expect_Stored(17, score);
  EXPECT_GT(score, 0);
  EXPECT_LT(score, 100) << "the wrong tries and the dictionary cost something";
}

TEST_F(ComprehensionScreen, ListeningExerciseEightPlaysFromThePassageStartAndIsStored) {
  frmPaavalikko* menu = Start_At_Section_One();
  ASSERT_TRUE(menu);
  const Screen_Run run = Play_Screen_After_Help<FrmYmmartaminen>(*menu, 8, QStringLiteral("FrmYmmärtäminen"), [&](FrmYmmartaminen* s) {
    ASSERT_EQ(Current_Exercise_Subtype, 2);
    EXPECT_FALSE(s->Teksti->isVisible());
    ASSERT_TRUE(s->Player_File_Open);
    EXPECT_TRUE(s->mci_slider->isVisible());
    EXPECT_EQ(s->mci_slider->maximum(), 7);
    EXPECT_GE(s->Piirroskuva->x(), s->width() / 2 - 1);
    // Sentence 5 goes on from 4: play starts at 4.
    s->mci_slider->setValue(5);
    s->Kuuntelu_Nappain_Click(0);
    EXPECT_TRUE(s->mci_timer.Enabled());
    EXPECT_EQ(s->Play_Start_Position, 5);
    const ClipTableFile* clips = Clip_Table(2);
    ASSERT_TRUE(clips);
    bool startsAtFour = false;
    for (int j = clips->Clips.LBound(); j <= clips->Clips.UBound(); ++j)
      if (clips->Clips[j].Clip_Id == 3800004)
        startsAtFour = QString::number(clips->Clips[j].Start) == Clip_Start_Text;
    EXPECT_TRUE(startsAtFour) << Clip_Start_Text.toStdString();
    s->Kuuntelu_Nappain_Click(2);

    for (int q = 0; q < Comprehension_Questions.Count(); ++q) {
      ASSERT_EQ(s->Current_Question, q);
      const int label = Label_Of(*s, Comprehension_Questions[q].Option_Texts[0]);
      ASSERT_GE(label, 0);
      QTest::mouseClick(s->Vaihtoehto[label], Qt::LeftButton);
      EXPECT_EQ(s->Option_Verdict, 1);
      QTest::keyClick(s, Qt::Key_Return);
      Verdict_Tick(*s);
    }
    EXPECT_TRUE(frmNappikuvat::Instance().Lopetuskello.Enabled());
  });
  EXPECT_TRUE(run.played);
  Flush_Deletes();
  double score = 0;
  Expect_Stored(8, score);
  EXPECT_EQ(score, 100);
}

// A click on Play, Stop or a question's number button leaves the keys with the
// question navigation: the arrows and Enter work at once, without a click on
// the question first. The reading exercise hands a number button's keys on to
// its text; the listening one, whose text is hidden, leaves them on the button.
class ComprehensionKeys : public ComprehensionScreen {
 protected:
  void Keys_After_Buttons(std::int16_t exercise, bool player) {
    frmPaavalikko* menu = Start_At_Section_One();
    ASSERT_TRUE(menu);
    const Screen_Run run = Play_Screen_After_Help<FrmYmmartaminen>(
        *menu, exercise, QStringLiteral("FrmYmmärtäminen"), [&](FrmYmmartaminen* s) {
          s->activateWindow();
          ASSERT_TRUE(QTest::qWaitForWindowActive(s));
          auto click = [&](QWidget* w) { test_support::Pointer_Click(*s, w->mapTo(s, w->rect().center())); };
          std::vector<std::pair<const char*, Nappain*>> buttons;
          if (player) buttons = {{"play", s->Kuuntelu_Nappain[0]}, {"stop", s->Kuuntelu_Nappain[2]}};
          buttons.push_back({"number 2", s->NumeroNappi[1]});
          for (const auto& [name, button] : buttons) {
            SCOPED_TRACE(name);
            click(button);
            const std::int16_t question = s->Current_Question;
            test_support::Play_Script(QStringLiteral("{Right}"));
            EXPECT_EQ(s->Current_Question, (question + 1) % Comprehension_Questions.Count());
            test_support::Play_Script(QStringLiteral("{Left}{Down}"));
            EXPECT_EQ(s->Current_Question, question);
            EXPECT_NE(s->Option_Verdict, 0) << "Down selects an option";
          }
          if (!player) EXPECT_EQ(QApplication::focusWidget(), s->Teksti);
          const int q = s->Current_Question;
          const QString right = Comprehension_Questions[q].Option_Texts[0];
          for (int i = 0; i < 6 && s->Vaihtoehto[s->Selected_Option]->Caption() != right; ++i)
            test_support::Play_Script(QStringLiteral("{Down}"));
          test_support::Play_Script(QStringLiteral("{Enter}"));
          EXPECT_EQ(Comprehension_Questions[q].Answered, -1) << "Enter judged the option";
          s->Kuuntelu_Nappain_Click(2);
          QMetaObject::invokeMethod(s, "ppPalaa");
        });
    EXPECT_TRUE(run.played);
    Flush_Deletes();
  }
};

TEST_F(ComprehensionKeys, ListeningAfterPlayStopAndANumberButton) { Keys_After_Buttons(8, true); }

TEST_F(ComprehensionKeys, ReadingAfterANumberButton) { Keys_After_Buttons(17, false); }

}  // namespace
