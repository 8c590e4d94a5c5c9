#include "content/form_locking.h"

#include "content/sound_queue.h"
#include "support/active_screen.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace {

struct Screen {
  QWidget form;
  QPushButton* ok = new QPushButton(&form);
  QPushButton* off = new QPushButton(&form);
  QPushButton* word0 = new QPushButton(&form);
  QPushButton* word1 = new QPushButton(&form);
  QTimer* timer = new QTimer(&form);
  QWidget* inner = new QWidget(&form);  // unnamed: part of a compound control
  Screen() {
    form.setObjectName("FrmAukko");
    ok->setObjectName("cmdOK");
    off->setObjectName("cmdPois");
    off->setEnabled(false);
    word0->setObjectName("SANA");
    word0->setProperty("Index", 0);
    word1->setObjectName("SANA");
    word1->setProperty("Index", 1);
    word1->setEnabled(false);
    timer->setObjectName("Timer1");
    timer->start(1000);
  }
};

}  // namespace

TEST(FormLocking, DisableAndRestoreGiveEveryControlItsOwnState) {
  Screen s;
  test_support::ActiveScreen active(s.form, QStringLiteral("FrmAukko"), 6);
  Disable_Form_Controls();
  EXPECT_EQ(Saved_Controls.UBound(), 4);  // four buttons and the timer
  EXPECT_EQ(Saved_Controls[0].Form_Name, "FrmAukko");
  for (QPushButton* b : {s.ok, s.off, s.word0, s.word1}) EXPECT_FALSE(b->isEnabled());
  EXPECT_FALSE(s.timer->isActive());
  EXPECT_TRUE(s.inner->isEnabled());
  EXPECT_TRUE(s.form.isEnabled());

  // A control made while the screen was locked matches no entry.
  auto* late = new QPushButton(&s.form);
  late->setObjectName("cmdMyoh");
  late->setEnabled(false);

  std::int16_t mode = 5;
  Restore_Form_Controls(mode);
  EXPECT_TRUE(s.ok->isEnabled());
  EXPECT_FALSE(s.off->isEnabled());    // was disabled before
  EXPECT_TRUE(s.word0->isEnabled());   // told apart from its array neighbour by the index
  EXPECT_FALSE(s.word1->isEnabled());
  EXPECT_TRUE(s.timer->isActive());
  EXPECT_FALSE(late->isEnabled());

  mode = -1;
  Restore_Form_Controls(mode);
  EXPECT_TRUE(s.off->isEnabled());
  mode = 3;
  s.ok->setEnabled(false);
  Restore_Form_Controls(mode);
  EXPECT_FALSE(s.ok->isEnabled());
}

// The deferred close does not fire beneath a window over the screen, and is
// not lost with it: it runs again once the window has closed.
TEST(FormLocking, TheDeferredCloseWaitsWhileTheScreenIsLocked) {
  Screen s;
  test_support::ActiveScreen active(s.form, QStringLiteral("FrmAukko"), 6);
  platform::VbTimer& close = frmNappikuvat::Instance().Lopetuskello;
  close.Set_Enabled(true);
  Disable_Form_Controls();
  EXPECT_FALSE(close.Enabled());
  std::int16_t mode = 0;
  Restore_Form_Controls(mode);  // not the closing restore
  EXPECT_FALSE(close.Enabled());
  mode = 5;
  Restore_Form_Controls(mode);
  EXPECT_TRUE(close.Enabled());
  // Without a deferred close the lock arms none.
  close.Set_Enabled(false);
  Disable_Form_Controls();
  Restore_Form_Controls(mode);
  EXPECT_FALSE(close.Enabled());
  frmNappikuvat::Unload();
}

TEST(FormLocking, AnEmptyTableChangesNoControl) {
  Screen s;
  {
    QWidget empty;
    test_support::ActiveScreen active(empty, QStringLiteral("FrmAukko"), 6);
    Disable_Form_Controls();
    EXPECT_TRUE(Saved_Controls.Empty());
  }
  s.form.setEnabled(false);
  test_support::ActiveScreen active(s.form, QStringLiteral("FrmAukko"), 6);
  std::int16_t mode = 0;
  Restore_Form_Controls(mode);
  EXPECT_TRUE(s.form.isEnabled());
  EXPECT_TRUE(s.ok->isEnabled());
}

// A screen's classic timers are its controls too: paused under the aid, and
// only those that ran start again; another window's timer is left alone.
TEST(FormLocking, TheScreensOwnClassicTimersPauseUnderTheLock) {
  platform::VirtualTime time;
  Screen s;
  test_support::ActiveScreen active(s.form, QStringLiteral("FrmAukko"), 6);
  platform::VbTimer step, stopped, foreign;
  step.Set_Owner(&s.form, QStringLiteral("NelosTaimeri"));
  stopped.Set_Owner(&s.form, QStringLiteral("TimerInfoPois"));
  for (platform::VbTimer* t : {&step, &stopped, &foreign}) t->Set_Interval(100);
  step.Set_Enabled(true);
  foreign.Set_Enabled(true);
  Disable_Form_Controls();
  EXPECT_FALSE(step.Enabled());
  EXPECT_TRUE(foreign.Enabled());
  std::int16_t mode = 5;
  Restore_Form_Controls(mode);
  EXPECT_TRUE(step.Enabled());
  EXPECT_FALSE(stopped.Enabled());
  frmNappikuvat::Unload();
}

// Disabling the control that has the keyboard moves the focus away; the
// restore gives it back, so that the screen's keys work at once after an aid window.
TEST(FormLocking, TheRestoreGivesTheFocusBackToTheControlThatHadIt) {
  Screen s;
  test_support::ActiveScreen active(s.form, QStringLiteral("FrmAukko"), 6);
  s.word0->setFocus();
  ASSERT_EQ(s.form.focusWidget(), s.word0);
  Disable_Form_Controls();
  EXPECT_NE(s.form.focusWidget(), s.word0);
  std::int16_t mode = 5;
  Restore_Form_Controls(mode);
  EXPECT_EQ(s.form.focusWidget(), s.word0);
}

// The named pictures inside a compound control (the drawn button's frame, face
// and ball, alike in every button) are its parts, not controls of the form:
// only the control itself is recorded, and its parts follow it.
TEST(FormLocking, TheNamedPartsOfACompoundControlFollowTheControl) {
  Screen s;
  QWidget* buttons[2];
  for (int i = 0; i < 2; ++i) {
    buttons[i] = new QWidget(&s.form);
    buttons[i]->setObjectName("Näppäin");
    buttons[i]->setProperty("Index", i + 1);
    buttons[i]->setProperty(Compound_Control_Property, true);
    auto* face = new QWidget(buttons[i]);
    face->setObjectName("kuva");
  }
  buttons[1]->setEnabled(false);
  test_support::ActiveScreen active(s.form, QStringLiteral("FrmAukko"), 6);
  Disable_Form_Controls();
  for (const SavedControlState& e : Saved_Controls) EXPECT_NE(e.Control_Name, "kuva");
  EXPECT_EQ(Saved_Controls.UBound(), 6);  // the screen's five and the two buttons
  QWidget* face0 = buttons[0]->findChild<QWidget*>("kuva");
  EXPECT_FALSE(face0->isEnabled());
  std::int16_t mode = 5;
  Restore_Form_Controls(mode);
  EXPECT_TRUE(buttons[0]->isEnabled());
  EXPECT_TRUE(face0->isEnabled());
  EXPECT_FALSE(buttons[1]->isEnabled());
  EXPECT_FALSE(buttons[1]->findChild<QWidget*>("kuva")->isEnabled());
}
