// The dictation screen in the running program: exercises 3 (words) and 15
// (sentences) opened from the sample course's main menu, typed with the keys,
// judged with Enter, closed by the deferred close with the result stored.
#include "app/app_fixture.h"
#include "app/program_flow.h"
#include "content/sound_queue.h"
#include "core/current_exercise.h"
#include "core/learner_data.h"
#include "exercise/score_items.h"
#include "exercises/dictation/dictation_screen.h"
#include "frame/nappain.h"
#include "frame/bar_tables.h"
#include "login/login_window.h"
#include "menu/main_menu_window.h"
#include "platform/colour.h"
#include "platform/picture_box.h"
#include "platform/record_io.h"
#include "platform/text_control.h"
#include "platform/vb_timer.h"
#include "support/fake_audio.h"
#include "support/fakes.h"
#include "support/process_end.h"
#include "support/sample_program_test.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTest>

namespace {

using test_support::Flush_Deletes;

void Key(QWidget& w, Qt::Key key, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(&w, &press);
}

void Type(QWidget& w, const QString& text) {
  for (QChar c : text) {
    const Qt::Key key = c.isLetter() ? static_cast<Qt::Key>(c.toUpper().unicode()) : static_cast<Qt::Key>(c.unicode());
    Key(w, key, QString(c));
  }
}

void Enter(QWidget& w) { Key(w, Qt::Key_Return, QStringLiteral("\r")); }

class DictationScreen : public test_support::Sample_Program_Test {};

}  // namespace

TEST_F(DictationScreen, WordDictationTypedWithTheKeysEndsWithItsStoredResult) {
  platform::VirtualTime time;
  frmPaavalikko* menu = Start_At_Section_One();
  ASSERT_TRUE(menu);
  const Screen_Run run = Play_Screen<frmSanelu>(*menu, 3, QStringLiteral("frmSanelu"), [&](frmSanelu* s) {
    ASSERT_EQ(Dictation_Entry_Count, 13);
    ASSERT_EQ(s->Teksti.size(), 13);
    // Two columns: the first column one box longer, the second level with it.
    EXPECT_EQ(s->Teksti[7]->y(), s->Teksti[0]->y());
    EXPECT_GT(s->Teksti[7]->x(), s->Teksti[0]->x() + s->Teksti[0]->width());
    EXPECT_FALSE(s->Teksti[0]->isEnabled()) << "the boxes open after the first focus";
    // The listen button's face picture covers its face, not a corner under the "K".
    const QImage* face = s->Kuuntelu_Nappain->GetKuva_hdc();
    ASSERT_TRUE(face && !face->isNull());
    EXPECT_NE(face->pixelColor(face->width() - 3, face->height() - 3), QColor(Qt::white));
    time.Advance(600);
    ASSERT_TRUE(s->Teksti[0]->isEnabled());
    EXPECT_EQ(s->Current_Box, 0);
    EXPECT_GE(audio.Plays().size(), 1) << "the first word is heard as its box gets the focus";

    // A wrong word first: coloured letters, a wrong try, the box stays open.
    platform::TextControl& first = *s->Teksti[0];
    Type(first, QStringLiteral("xq"));
    Enter(first);
    EXPECT_EQ(Dictation_Wrong_Count, 1);
    // "en katt" goes the sentence road: the missing word shows as "*".
    EXPECT_TRUE(first.Text().contains(u'*')) << first.Text().toStdString();
    EXPECT_FALSE(s->Box_Done(0));
    // Corrected and every other box typed right, each judged at its own Enter.
    first.SetText(QString());
    for (int i = 0; i < Dictation_Entry_Count; ++i) {
      platform::TextControl& box = *s->Teksti[i];
      box.SetText(QString());
      Type(box, Dictation_List[i].Model_Text);
      Enter(box);
      EXPECT_TRUE(s->Box_Done(i)) << Dictation_List[i].Model_Text.toStdString();
    }
    EXPECT_EQ(Dictation_Right_Count, 13);
    EXPECT_TRUE(frmNappikuvat::Instance().Lopetuskello.Enabled());
    time.Advance(3100);
  });
  ASSERT_TRUE(run.played);
  Flush_Deletes();
  EXPECT_FALSE(Loaded_Exercise_Screen(QStringLiteral("frmSanelu")));
  const double score = Learner_Data.Exercise_Scores[3];
  EXPECT_GT(score, 80);
  EXPECT_LT(score, 100) << "the wrong try cost something";
  EXPECT_EQ(Stored_Score(3), score);
}

TEST_F(DictationScreen, SentenceDictationAcceptsTheAlternativeAndBackStoresTheAttempt) {
  platform::VirtualTime time;
  frmPaavalikko* menu = Start_At_Section_One();
  ASSERT_TRUE(menu);
  const Screen_Run run = Play_Screen<frmSanelu>(*menu, 15, QStringLiteral("frmSanelu"), [&](frmSanelu* s) {
    ASSERT_EQ(Dictation_Entry_Count, 10);
    // One column in file order.
    EXPECT_EQ(Dictation_List[0].Model_Text, QStringLiteral("Det är fint väder i dag."));
    EXPECT_GT(s->Teksti[1]->y(), s->Teksti[0]->y());
    EXPECT_EQ(s->Teksti[1]->x(), s->Teksti[0]->x());
    time.Advance(600);
    platform::TextControl& box = *s->Teksti[0];
    // The alternative, without its full stop and with spaces round it.
    Type(box, QStringLiteral(" Det är fint väder idag "));
    Enter(box);
    EXPECT_TRUE(s->Box_Done(0));
    EXPECT_EQ(box.Text(), QStringLiteral("Det är fint väder i dag.")) << "an accepted sentence shows its model";
    // A sentence with a wrong word stays open with its feedback.
    platform::TextControl& second = *s->Teksti[1];
    Type(second, QStringLiteral("Jag har en hund"));
    Enter(second);
    EXPECT_FALSE(s->Box_Done(1));
    EXPECT_EQ(Dictation_Wrong_Count, 1);
    EXPECT_EQ(Dictation_Right_Count, 1);
    s->ppPalaa();
  });
  ASSERT_TRUE(run.played);
  Flush_Deletes();
  EXPECT_FALSE(Loaded_Exercise_Screen(QStringLiteral("frmSanelu")));
  EXPECT_NEAR(Learner_Data.Exercise_Scores[15], 10.0, 0.01);
  EXPECT_NEAR(Stored_Score(15), 10.0, 0.01);
}

namespace {

QColor Pixel_At_Centre(platform::PictureBox& box) {
  const QImage& image = box.hdc();
  return image.pixelColor(image.width() / 2, image.height() / 2);
}

bool Has_Colour(platform::PictureBox& box, QColor colour) {
  const QImage& image = box.hdc();
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2)
      if (image.pixelColor(x, y) == colour) return true;
  return false;
}

int Other_Open_Picture(const frmSanelu& s) {
  for (int i = 0; i < s.Item_States.size(); ++i)
    if (i != s.Current_Box && s.Item_States[i] == 0) return i;
  return -1;
}

}  // namespace

TEST_F(DictationScreen, PictureClicksMarkTheAnswersAndAWrongOneIsAskedAgain) {
  platform::VirtualTime time;
  frmPaavalikko* menu = Start_At_Section(2);
  ASSERT_TRUE(menu);
  const Screen_Run run = Play_Screen<frmSanelu>(*menu, 3, QStringLiteral("frmSanelu"), [&](frmSanelu* s) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->NelosTaimeri.Enabled(); }, 3000)) << "the first word is asked";
    ASSERT_EQ(Dictation_Entry_Count, 8);
    ASSERT_EQ(s->kuva.size(), 8);
    // The asked word is heard three times: asked, then at two ticks. The
    // asking timer waits 5 s beyond the clip's own length.
    EXPECT_GE(s->NelosTaimeri.Interval(), 5000);
    time.Advance(s->NelosTaimeri.Interval() + 100);
    EXPECT_EQ(s->Repeat_Count, 1);
    time.Advance(s->NelosTaimeri.Interval() + 100);
    EXPECT_EQ(s->Repeat_Count, 2);
    EXPECT_FALSE(s->NelosTaimeri.Enabled());

    // A wrong picture: the cross goes on the asked picture, not on the clicked one.
    const int asked = s->Current_Box, wrong = Other_Open_Picture(*s);
    QTest::mouseClick(s->kuva[wrong], Qt::LeftButton);
    EXPECT_EQ(s->Item_States[asked], 2);
    EXPECT_EQ(Pixel_At_Centre(*s->kuva[asked]), QColor(255, 0, 0));
    EXPECT_NE(Pixel_At_Centre(*s->kuva[wrong]), QColor(255, 0, 0));
    EXPECT_EQ(Dictation_Wrong_Count, 1);
    // Every item then answered right; the wrong one comes back once the others are done.
    for (int guard = 0; guard < 20 && Dictation_Right_Count < Dictation_Entry_Count; ++guard) {
      time.Advance(1100);  // the next item is asked
      ASSERT_EQ(s->Item_States[s->Current_Box], 0) << "the draw gives an open item";
      const int c = s->Current_Box;
      QTest::mouseClick(s->kuva[c], Qt::LeftButton);
      EXPECT_TRUE(Has_Colour(*s->kuva[c], platform::From_Bgr(Dictation_Right_Colour))) << "the green ring";
      QTest::mouseClick(s->kuva[c], Qt::LeftButton);  // an answered picture is left alone
    }
    EXPECT_EQ(Dictation_Right_Count, 8);
    EXPECT_EQ(Dictation_Wrong_Count, 1);
    EXPECT_TRUE(frmNappikuvat::Instance().Lopetuskello.Enabled());
    EXPECT_FALSE(s->NelosTaimeri.Enabled()) << "nothing more is asked";
    EXPECT_EQ(Bar_Buttons[4].State, -1) << "only Back stays enabled";
    time.Advance(3100);
  });
  ASSERT_TRUE(run.played);
  Flush_Deletes();
  const double score = Learner_Data.Exercise_Scores[23];
  EXPECT_GT(score, 80);
  EXPECT_LT(score, 100);
  EXPECT_EQ(Stored_Score(23), score);
}

TEST_F(DictationScreen, PictureAndTypedWordEachScoredAndAWrongFrameGoesAway) {
  platform::VirtualTime time;
  frmPaavalikko* menu = Start_At_Section(2);
  ASSERT_TRUE(menu);
  const Screen_Run run = Play_Screen<frmSanelu>(*menu, 15, QStringLiteral("frmSanelu"), [&](frmSanelu* s) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->NelosTaimeri.Enabled(); }, 3000));
    ASSERT_EQ(Dictation_Entry_Count, 6);
    platform::TextControl& box = *s->Teksti[0];
    EXPECT_FALSE(box.isEnabled());
    // A wrong picture: a red frame for 2 s, the next item after 3 s; a second click is ignored.
    const int asked = s->Current_Box, wrong = Other_Open_Picture(*s);
    QTest::mouseClick(s->kuva[wrong], Qt::LeftButton);
    const QImage& framed = s->kuva[wrong]->hdc();
    EXPECT_EQ(framed.pixelColor(1, framed.height() / 2), QColor(255, 0, 0));
    QTest::mouseClick(s->kuva[asked], Qt::LeftButton);
    EXPECT_FALSE(box.isEnabled());
    EXPECT_EQ(Dictation_Wrong_Count, 1);
    time.Advance(2100);
    EXPECT_NE(s->kuva[wrong]->hdc().pixelColor(1, framed.height() / 2), QColor(255, 0, 0)) << "the frame is gone";
    // The box stays where the screen first put it, on top, after every right word.
    const QRect place(box.mapTo(s, QPoint(0, 0)), box.size());
    const auto expect_in_place = [&] {
      EXPECT_EQ(QRect(box.mapTo(s, QPoint(0, 0)), box.size()), place);
      QWidget* top = s->childAt(place.center());
      EXPECT_TRUE(top == &box || box.isAncestorOf(top)) << (top ? top->objectName().toStdString() : "nothing");
    };
    for (int guard = 0; guard < 20 && Dictation_Right_Count < Dictation_Entry_Count; ++guard) {
      time.Advance(3100);
      const int c = s->Current_Box;
      ASSERT_EQ(s->Item_States[c], 0);
      QTest::mouseClick(s->kuva[c], Qt::LeftButton);
      ASSERT_TRUE(box.isEnabled()) << "the right picture opens the box";
      SCOPED_TRACE(Dictation_Right_Count);
      expect_in_place();
      if (guard == 0) {
        Type(box, QStringLiteral("fel"));
        Enter(box);
        EXPECT_EQ(Dictation_Wrong_Count, 2) << "a wrong word is a wrong try";
        box.SetText(QString());
      }
      Type(box, Dictation_List[c].Model_Text);
      Enter(box);
      EXPECT_EQ(s->Item_States[c], 1);
      EXPECT_TRUE(Has_Colour(*s->kuva[c], platform::From_Bgr(Dictation_Right_Colour)));
      expect_in_place();
    }
    EXPECT_EQ(Dictation_Right_Count, 6);
    EXPECT_TRUE(frmNappikuvat::Instance().Lopetuskello.Enabled());
    EXPECT_FALSE(s->NelosTaimeri.Enabled()) << "no late tick replays a word";
    time.Advance(3100);
  });
  ASSERT_TRUE(run.played);
  Flush_Deletes();
  const double score = Learner_Data.Exercise_Scores[35];
  EXPECT_GT(score, 50);
  EXPECT_LT(score, 100);
  EXPECT_EQ(Stored_Score(35), score);
}
