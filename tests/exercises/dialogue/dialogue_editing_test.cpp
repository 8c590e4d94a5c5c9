// Editing the dialogue's answer line as a child does (exercise 13): real key
// and mouse events on the line where it is drawn, and the verdict of the next
// Enter on exactly the words the child then sees, the marks of the last
// judgement left out.
#include "exercise/character_comparison.h"
#include "menu/main_menu_window.h"
#include "platform/text_control.h"
#include "platform/vb.h"
#include "support/key_script.h"
#include "support/modal_window.h"
#include "support/sample_program_test.h"
#include "dialogue_turns.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

namespace {

class DialogueEditing : public test_support::Sample_Program_Test {
 protected:
  void SetUp() override {
    Sample_Program_Test::SetUp();
    dialogs.Answer_All(platform::MsgResult::Ok);
  }
};

TEST_F(DialogueEditing, EditsOfTheAnswerLineAreJudgedAsTheChildSeesThem) {
  // Three task lines a dialogue: the exercise is opened again until every row is played.
  const test_support::Edit_Row rows[] = {
      {"$a{Enter}{End}x", "$ax", "wrong"},
      {"$a{Enter}", "$a", "none"},                          // the same answer is not judged twice
      {"{paste:x$a}", "x$a", "wrong"},
      {"$a{Enter}{End}$z", "$w", "right"},                  // typed after the "*"
      {"x$w{Enter}{Home}{Del}", "$w", "right"},             // Delete at the start
      {"$hx$t{Enter}{click:@h}{Del}", "$w", "right"},       // in the middle, the caret placed by a click
      {"$wx{Enter}{click:@w}{Del}", "$w", "right"},         // at the end
      {"xyz{Enter}{Home}{S-End}$w", "$w", "right"},         // a selection typed over
      {"xxx $w{Enter}{dblclick:1}{Del}", " $w", "right"},   // a double click selects a word
  };
  platform::VirtualTime time;
  frmPaavalikko* menu = Start_At_Section_One();
  ASSERT_TRUE(menu);
  test_support::ModalWindowWatch feedback(QStringLiteral("frmPalaute"), [](QWidget&) {
    if (frmDialogi* s = Open_Dialogue()) QApplication::setActiveWindow(s);
  });
  std::size_t next = 0;
  for (int opening = 0; opening < 4 && next < std::size(rows); ++opening) {
    QTimer::singleShot(0, [&] {
      frmDialogi* s = nullptr;
      while (next < std::size(rows) && Wait_For_Turn(time, s)) {
        const test_support::Edit_Row& row = rows[next++];
        SCOPED_TRACE(row.keys);
        platform::TextControl& box = *s->rtfVastaus;
        ASSERT_TRUE(box.isVisible());
        const QString line = platform::Trim(Remove_Punctuation(Dialogue_Lines[s->Current_Line].Text));
        box.SetText(QString());
        box.setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &box; }, 2000));
        test_support::Play_Edit_Row(box, row, line, [&] { return s->Right_Count; }, [&] { return s->Wrong_Count; });
      }
      if (frmDialogi* open = Open_Dialogue(); open && open->isVisible()) QMetaObject::invokeMethod(open, "ppPalaa");
    });
    menu->Nappain_MouseReleased(13);
    test_support::Flush_Deletes();
  }
  EXPECT_EQ(next, std::size(rows));
}

}  // namespace
