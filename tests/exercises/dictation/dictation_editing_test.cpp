// Editing the dictation's answer boxes as a child does: the mouse places the
// caret and selects, a selection is typed over or deleted, and the next Enter
// judges the letters the box then holds. Real key and mouse events go to the
// box that has the focus.
#include "exercises/dictation/dictation_screen.h"
#include "menu/main_menu_window.h"
#include "platform/text_control.h"
#include "platform/vb_timer.h"
#include "support/key_script.h"
#include "support/sample_program_test.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

namespace {

class DictationEditing : public test_support::Sample_Program_Test {};

// A row: the box of one dictation item (the list is shuffled), the keys, the
// box's text before the Enter, and what the Enter says.
struct Edit_Row {
  const char* model;
  const char* keys;  // after a click that gives the box the focus
  const char* after;
  const char* verdict;
};

QString Verdict(frmSanelu& s, int box, int wrongBefore) {
  if (s.Box_Done(box)) return QStringLiteral("right");
  return Dictation_Wrong_Count > wrongBefore ? QStringLiteral("wrong") : QStringLiteral("none");
}

void Play_Rows(frmSanelu& s, const std::vector<Edit_Row>& rows) {
  s.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
  for (const Edit_Row& row : rows) {
    SCOPED_TRACE(row.keys);
    int index = -1;
    for (int i = 0; i < Dictation_Entry_Count; ++i)
      if (Dictation_List[i].Model_Text == QString::fromUtf8(row.model)) index = i;
    ASSERT_GE(index, 0);
    platform::TextControl* box = s.Teksti[index];
    test_support::Play_Script(QStringLiteral("{click:0}"), box);
    ASSERT_EQ(QApplication::focusWidget(), box) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    test_support::Play_Script(QString::fromUtf8(row.keys), box);
    EXPECT_EQ(box->Learner_Text(), QString::fromUtf8(row.after)) << "shown: " << box->Text().toStdString();
    const int wrong = Dictation_Wrong_Count;
    test_support::Play_Script(QStringLiteral("{Enter}"), box);
    EXPECT_EQ(Verdict(s, index, wrong), row.verdict);
  }
}

}  // namespace

TEST_F(DictationEditing, TheMouseAndSelectionsEditAWordBox) {
  platform::VirtualTime time;
  frmPaavalikko* menu = Start_At_Section_One();
  ASSERT_TRUE(menu);
  const Screen_Run run = Play_Screen<frmSanelu>(*menu, 3, QStringLiteral("frmSanelu"), [&](frmSanelu* s) {
    time.Advance(600);
    ASSERT_TRUE(s->Teksti[0]->isEnabled());
    Play_Rows(*s, {
        {"en katt", "en kxtt{click:5}{Bksp}a", "en katt", "right"},           // a click places the caret
        {"ett hus", "ett hxxs{drag:5:7}u", "ett hus", "right"},               // a drag selects
        {"en bil", "en bxxl{dblclick:4}bil", "en bil", "right"},             // a double click selects the word
        {"ett äpple", "ett äpxx{Left}{Left}{S-End}ple", "ett äpple", "right"},  // Shift+End, typed over
        {"en blomma", "x en blomma{Home}{S-Right}{Del}", " en blomma", "right"},
        {"hej", "hxj{Home}{Right}{Del}e", "hej", "right"},
        {"röd", "röd{click:0}{S-click:3}x", "x", "wrong"},                // Shift+click selects to there
        {"tack", "tac{Enter}{End}k", "tack", "right"},                     // typed after the "*"
        {"grön", "gr ön{Enter}{click:2}{Del}", "grön", "right"},          // the "_" of a wrong blank deleted
        {"tala", "{paste:tala}", "tala", "right"},
        {"läsa", "läsxa{Enter}{End}{Left}{Bksp}", "läsa", "right"},
    });
    s->ppPalaa();
  });
  ASSERT_TRUE(run.played);
  test_support::Flush_Deletes();
}

// A wrong sentence comes back coloured, with "*" where letters or words are
// missing and a closing blank: the child edits it in place and types on after it.
TEST_F(DictationEditing, AWrongSentenceIsCorrectedInPlaceAroundItsMarks) {
  platform::VirtualTime time;
  frmPaavalikko* menu = Start_At_Section_One();
  ASSERT_TRUE(menu);
  const Screen_Run run = Play_Screen<frmSanelu>(*menu, 15, QStringLiteral("frmSanelu"), [&](frmSanelu* s) {
    time.Advance(600);
    Play_Rows(*s, {
        {"Vi går till skolan.", "Vi går till skola{Enter}{End}n", "Vi går till skolan", "right"},
        {"Jag har en katt.", "Jag ha en katt{Enter}{click:7}r", "Jag har en katt", "right"},
        {"Katten är svart.", "xKatten är svart{Enter}{Home}{Del}", "Katten är svart", "right"},   // Delete at the start
        {"Jag läser en bok.", "Jag lxäser en bok{Enter}{Home}{Right}{Right}{Right}{Right}{Right}{Del}",
         "Jag läser en bok", "right"},                                                            // in the middle
        {"Hunden är stor.", "Hunden är storx{Enter}{End}{Left}{Left}{Del}", "Hunden är stor", "right"},  // at the end
        {"Solen är gul.", "Solen är grön{Enter}{End}{S-Left}{S-Left}{S-Left}{S-Left}{S-Left}gul", "Solen är gul",
         "right"},                                                                                // typed over
        {"Vad heter du?", "{paste:Vad heter du}", "Vad heter du", "right"},
    });
    s->ppPalaa();
  });
  ASSERT_TRUE(run.played);
  test_support::Flush_Deletes();
}
