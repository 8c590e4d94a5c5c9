// Editing the big picture's typing box as a child does (exercise 9): real key
// and mouse events on the box where it is drawn, and the verdict of the next
// Enter on exactly the letters the child then sees, the marks of the last
// judgement left out.
#include "exercises/listening/big_picture_data.h"
#include "exercises/listening/big_picture_screen.h"
#include "platform/label.h"
#include "menu/main_menu_window.h"
#include "platform/picture_box.h"
#include "platform/services.h"
#include "platform/text_control.h"
#include "platform/vb_timer.h"
#include "support/key_script.h"
#include "support/sample_program_test.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

namespace {

class BigPictureEditing : public test_support::Sample_Program_Test {};

TEST_F(BigPictureEditing, EditsOfTheTypingBoxAreJudgedAsTheChildSeesThem) {
  // Six places: the rows that leave the place open come first.
  const test_support::Edit_Row rows[] = {
      {"$a{Enter}{End}x", "$ax", "wrong"},
      {"$a{Enter}", "$a", "none"},                          // the same answer is not judged twice
      {"{paste:x$a}", "x$a", "wrong"},
      {"xxx{Enter}{dblclick:1}$a", "$a", "wrong"},          // a double click selects the word
      {"$a{Enter}{End}$z", "$w", "right"},                  // typed after the "*"
      {"x$w{Enter}{Home}{Del}", "$w", "right"},             // Delete at the start
      {"$hx$t{Enter}{click:@h}{Del}", "$w", "right"},       // in the middle, the caret placed by a click
      {"$wx{Enter}{End}{Left}{Del}", "$w", "right"},        // at the end
      {"$h $t{Enter}{click:@h}{Del}", "$w", "right"},       // the "_" of a wrong blank deleted
      {"xyz{Enter}{Home}{S-End}$w", "$w", "right"},         // a selection typed over
  };
  platform::VirtualTime time;
  frmPaavalikko* menu = Start_At_Section(1);
  ASSERT_TRUE(menu);
  platform::Generator().Seed(20261227);
  const Screen_Run run = Play_Screen_After_Help<frmIsokuva>(*menu, 9, QStringLiteral("frmIsokuva"), [&](frmIsokuva* s) {
    ASSERT_EQ(s->Subtype, 1);
    s->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    platform::TextControl& box = *s->rtfSana;
    QTest::mouseClick(s->lblSana[1], Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_TRUE(box.isVisible());
    for (const test_support::Edit_Row& row : rows) {
      SCOPED_TRACE(row.keys);
      const int area = s->Current_Area;
      ASSERT_NE(s->lblSana[area]->BackColor(), frmIsokuva::Typed_Colour);
      const QString word = Picture_Items[area].Word;
      box.SetText(QString());
      ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &box; }, 2000));
      test_support::Play_Edit_Row(box, row, word, [&] { return s->Right_Count; }, [&] { return s->Wrong_Count; });
    }
    EXPECT_EQ(s->Right_Count, s->Item_Count());
    time.Advance(3100);
  });
  EXPECT_TRUE(run.played);
  test_support::Flush_Deletes();
}

}  // namespace
