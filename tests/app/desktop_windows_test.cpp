// The program's screens on a desktop whose window manager offers minimising by
// its frames, task buttons and keys: the menu and the exercise screens ask for
// the full-screen state, and while an exercise is open neither it nor the menu
// behind it can be minimised away; the learner plays on.
#include "core/learner_data.h"
#include "exercises/dictation/dictation_screen.h"
#include "frame/bar_tables.h"
#include "menu/main_menu_window.h"
#include "platform/picture_box.h"
#include "platform/text_control.h"
#include "platform/vb_timer.h"
#include "support/sample_program_test.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

namespace {

class DesktopWindows : public test_support::Sample_Program_Test {};

bool Comes_Back(QWidget& w) {
  w.setWindowState(w.windowState() | Qt::WindowMinimized);
  return QTest::qWaitFor([&] { return !(w.windowState() & Qt::WindowMinimized) && w.isVisible(); }, 2000);
}

void Type_And_Enter(QWidget& w, const QString& text) {
  for (QChar c : text) {
    const auto key = static_cast<Qt::Key>(c.isLetter() ? c.toUpper().unicode() : c.unicode());
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(&w, &press);
  }
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(&w, &enter);
}

TEST_F(DesktopWindows, AnOpenExerciseAndTheMenuBehindItCoverTheScreenAndCannotBeMinimisedAway) {
  platform::VirtualTime time;
  frmPaavalikko* menu = Start_At_Section_One();
  ASSERT_TRUE(menu);
  EXPECT_TRUE(menu->windowState() & Qt::WindowFullScreen);
  const Screen_Run run = Play_Screen<frmSanelu>(*menu, 3, QStringLiteral("frmSanelu"), [&](frmSanelu* s) {
    EXPECT_TRUE(s->windowState() & Qt::WindowFullScreen);
    EXPECT_TRUE(Comes_Back(*s)) << "the exercise minimised by the window manager";
    EXPECT_TRUE(Comes_Back(*menu)) << "the menu behind the exercise";
    EXPECT_TRUE(s->windowState() & Qt::WindowFullScreen) << "back full-screen, not as a small window";
    EXPECT_EQ(Loaded_Exercise_Screen(QStringLiteral("frmSanelu")), s);
    // The learner plays on: the first box opens and takes its word.
    time.Advance(600);
    ASSERT_TRUE(s->Teksti[0]->isEnabled());
    Type_And_Enter(*s->Teksti[0], Dictation_List[0].Model_Text);
    EXPECT_TRUE(s->Box_Done(0));
  });
  ASSERT_TRUE(run.played);
  // Outside an exercise the main menu minimises like any program's window.
  menu->setWindowState(menu->windowState() | Qt::WindowMinimized);
  QTest::qWait(100);
  EXPECT_TRUE(menu->windowState() & Qt::WindowMinimized);
  menu->setWindowState(menu->windowState() & ~Qt::WindowMinimized);
  // The caption bar's minimise button, clicked where it is drawn, and the menu stays in the task list.
  ASSERT_TRUE(menu->picCaptionBar);
  const QPoint minimise((Caption_Objects[2].Left + Caption_Objects[2].Right) / 2, menu->picCaptionBar->height() / 2);
  QTest::mouseClick(menu->picCaptionBar, Qt::LeftButton, {}, minimise);
  QTest::qWait(100);
  EXPECT_TRUE(menu->windowState() & Qt::WindowMinimized);
  menu->setWindowState(menu->windowState() & ~Qt::WindowMinimized);
}

}  // namespace
