// Editing the picture-word screen's answer box as a child does (exercise 16):
// real key and mouse events on the box where it is drawn, and the verdict of
// the next Enter on exactly the letters the child then sees, with the marks of
// the last judgement left out.
#include "exercise/score_items.h"
#include "exercises/matching/picture_word_data.h"
#include "exercises/matching/picture_word_screen.h"
#include "frame/manual_window.h"
#include "menu/main_menu_window.h"
#include "platform/picture_box.h"
#include "platform/text_control.h"
#include "platform/vb_timer.h"
#include "picture_word_fixture.h"
#include "support/key_script.h"
#include "support/pointer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

namespace {

class PictureWordEditing : public Picture_Word_Test {};

TEST_F(PictureWordEditing, EditsOfTheAnswerBoxAreJudgedAsTheChildSeesThem) {
  const test_support::Edit_Row rows[] = {
      {"$a{Enter}{End}$z", "$w", "right"},                  // typed after the "*"
      {"x$w{Enter}{Home}{Del}", "$w", "right"},             // Delete at the start
      {"$hx$t{Enter}{click:@h}{Del}", "$w", "right"},       // in the middle, the caret placed by a click
      {"$wx{Enter}{End}{Left}{Del}", "$w", "right"},        // at the end
      {"$h $t{Enter}{click:@h}{Del}", "$w", "right"},       // the "_" of a wrong blank deleted
      {"xyz{Enter}{Home}{S-End}$w", "$w", "right"},         // a selection typed over
      {"x$w{Enter}{Home}{S-Right}{Del}", "$w", "right"},    // a selection deleted
      {"xxx{Enter}{dblclick:1}$w", "$w", "right"},          // a double click selects the word
      {"{paste:$w}", "$w", "right"},
      {"$a{Enter}{End}x", "$ax", "wrong"},
      {"$a{Enter}", "$a", "none"},                          // the same answer is not judged twice
  };
  platform::VirtualTime time;
  frmPaavalikko* menu = Start_At_Section(1);
  ASSERT_TRUE(menu);
  const Screen_Run run = Play_Screen_After_Help<frmKuvasana>(*menu, 16, QStringLiteral("frmKuvasana"), [&](frmKuvasana* s) {
    s->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    platform::TextControl& box = *s->Palaute;
    QTest::mouseClick(s->Im_kuva[0], Qt::LeftButton, {}, s->Im_kuva[0]->rect().center());
    ASSERT_TRUE(box.isVisible());
    for (const test_support::Edit_Row& row : rows) {
      SCOPED_TRACE(row.keys);
      const int a = box.property("Tag").toString().toInt();
      ASSERT_FALSE(s->Label_Green(a));
      const QString word = Picture_Word_Round[a].Word;
      box.SetText(QString());
      ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &box; }, 2000));
      test_support::Play_Edit_Row(box, row, word, [] { return Right_Answer_Count; }, [] { return Wrong_Answer_Count; });
    }
    QMetaObject::invokeMethod(s, "ppPalaa");
  });
  EXPECT_TRUE(run.played);
  test_support::Flush_Deletes();
}

}  // namespace

namespace {

class PictureWordAids : public Picture_Word_Test {};

// Each aid of the bar opened by a click on its button and closed; the child
// types on at once: the letters go to the answer box that had the keys.
TEST_F(PictureWordAids, AfterEachAidWindowTheAnswerBoxTakesTheKeysAgain) {
  test_support::ModalWindowWatch dictionary(QStringLiteral("frmSanakirja"));
  test_support::ModalWindowWatch helpView(QStringLiteral("frmApu"));
  test_support::ModalWindowWatch settings(QStringLiteral("frmAsetukset"));
  frmPaavalikko* menu = Start_At_Section(1);
  ASSERT_TRUE(menu);
  int screenHelps = 0;
  const Screen_Run run = Play_Screen_After_Help<frmKuvasana>(
      *menu, 16, QStringLiteral("frmKuvasana"),
      [&](frmKuvasana* s) {
        s->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(s));
        platform::TextControl& box = *s->Palaute;
        test_support::Pointer_Click(*s, s->Im_kuva[0]->mapTo(s, s->Im_kuva[0]->rect().center()));
        ASSERT_TRUE(box.isVisible());
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &box; }, 2000));
        const struct {
          const char* aid;
          int button;
        } aids[] = {{"dictionary", 4}, {"screen help", 2}, {"help view", 5}, {"settings", 3}, {"manual", 12}};
        for (const auto& a : aids) {
          SCOPED_TRACE(a.aid);
          const QString before = box.Learner_Text();
          test_support::Pointer_Click(*s, test_support::Bar_Button_Point(*s, a.button));
          if (a.button == 12) {
            // Modeless, and not held back by the screen that waits modally: it comes to the front.
            ASSERT_TRUE(QTest::qWaitFor([] { return Loaded_Manual_Window() && QApplication::activeWindow() == Loaded_Manual_Window(); }, 2000));
            Loaded_Manual_Window()->close();
          }
          ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == s; }, 2000));
          test_support::Play_Script(QStringLiteral("a"));
          EXPECT_EQ(box.Learner_Text(), before + u'a');
        }
        QMetaObject::invokeMethod(s, "ppPalaa");
      },
      {}, [&](int n) { screenHelps = n; });
  EXPECT_TRUE(run.played);
  EXPECT_EQ(dictionary.Count(), 1);
  EXPECT_EQ(helpView.Count(), 1);
  EXPECT_EQ(settings.Count(), 1);
  EXPECT_EQ(screenHelps, 2) << "the screen help at the start and from the bar";
  test_support::Flush_Deletes();
}

}  // namespace
