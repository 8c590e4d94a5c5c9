/*
 * Drives the wait window and the tooltip wrapper through their public calls and checks what they
 * report afterwards. The wait window tests talk to clOdotusDlg, which loads a form on opening and
 * gives it up on closing; where the picture matters they reach through to that form. The tooltip
 * tests need Create before anything else takes effect, then AddTool before a text can be set for a
 * widget. Most use a cTooltip of their own, while the installer test works on the global
 * Shared_Tooltip, whose settings outlive it.
 */
#include "frame/tooltip.h"
#include "frame/wait_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTest>
#include <QWidget>

namespace {

class WaitWindowTest : public ::testing::Test {
 protected:
  // Runs after a failed ASSERT too, so a test may end with the window open. Sulje is called only
  // when there is something to close.
  void TearDown() override {
    if (w.Auki()) w.Sulje(-1);
  }
  clOdotusDlg w;
};

TEST_F(WaitWindowTest, ProgressStepsAnimateAndTheMaximumClosesTheWindow) {
  EXPECT_EQ(w.Käyttäjä(), QStringLiteral("Class_Initialize"));
  ASSERT_TRUE(w.Avaa(QStringLiteral("Avataan harjoitus..."), QStringLiteral("Odota hetki..."), -1, -1,
                     QStringLiteral("-1")));
  // The refused call must leave the first call's texts alone; the prompt and explanation checks
  // below would catch "x" or "y".
  EXPECT_FALSE(w.Avaa(QStringLiteral("x"), QStringLiteral("y"), -1, -1, QStringLiteral("-1"))) << "open already";
  EXPECT_TRUE(w.SuljeLopuksi()) << "set as the window loads";
  fOdotusProgress* form = w.Loaded_Form();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->lbKehoite->text(), QStringLiteral("Avataan harjoitus..."));
  // Each step moves the animation on by one frame, so four values give frame 4. The text "-1"
  // keeps the explanation set on opening.
  for (std::int16_t v : {20, 40, 60, 80}) w.Vaihda(v, QStringLiteral("-1"));
  EXPECT_EQ(form->Animation_Frame, 4);
  EXPECT_EQ(form->pbAika->value(), 80);
  EXPECT_EQ(w.arvo(), 80);
  EXPECT_EQ(w.Selite(), QStringLiteral("Odota hetki..."));

  // 100 is the maximum, and with SuljeLopuksi on, reaching it unloads the form and resets texts,
  // value and user. Closing again then returns false.
  w.Vaihda(100, QStringLiteral("-1"));
  EXPECT_FALSE(w.Auki());
  EXPECT_EQ(w.Loaded_Form(), nullptr);
  EXPECT_EQ(w.Kehote(), QString());
  EXPECT_EQ(w.Selite(), QString());
  EXPECT_EQ(w.arvo(), 0);
  EXPECT_EQ(w.Käyttäjä(), QStringLiteral("Ei käyttäjää"));
  EXPECT_FALSE(w.Sulje(1));
}

TEST_F(WaitWindowTest, ValuesOutsideTheRangeAndStepsThatAddUp) {
  ASSERT_TRUE(w.Avaa(QStringLiteral("-1"), QStringLiteral("-1"), -1, -1, QStringLiteral("testi")));
  EXPECT_EQ(w.Käyttäjä(), QStringLiteral("testi"));
  // 3 x 30 = 90 stays below the maximum of 100, where the window would close itself.
  for (int i = 0; i < 3; ++i) w.Lisää(30, QStringLiteral("-1"));
  EXPECT_EQ(w.arvo(), 90);
  // A negative value is refused with false and the old one stays.
  EXPECT_FALSE(w.VaihdaArvo(-5));
  EXPECT_EQ(w.arvo(), 90);
  w.VaihdaTyyli(2);
  EXPECT_EQ(w.Tyyli(), 1);
  w.VaihdaTyyli(0);
  EXPECT_EQ(w.Tyyli(), 0);

  // Without closing at the end the maximum is shown and values beyond it are left out.
  w.Set_SuljeLopuksi(false);
  EXPECT_TRUE(w.VaihdaArvo(100));
  EXPECT_FALSE(w.VaihdaArvo(101));
  EXPECT_TRUE(w.Auki());
  EXPECT_EQ(w.arvo(), 100);
  // A sum beyond 16 bits is an error, and the value stays.
  w.VaihdaMax(32767);
  w.VaihdaArvo(32000);
  // 32000 + 1000 = 33000 passes 32767, the largest 16-bit value. The raised maximum is what let
  // 32000 in at all; with the old one it would be refused as 101 was.
  EXPECT_THROW(w.Lisää(1000, QStringLiteral("-1")), platform::VbError);
  EXPECT_EQ(w.arvo(), 32000);
}

TEST_F(WaitWindowTest, OpenAndCloseThroughTheProperty) {
  w.Set_Kehote(QStringLiteral("Kirjaudutaan"));
  // Must be set before the close, which otherwise empties the prompt.
  w.Set_NollaaLopuksi(false);
  w.Set_Auki(true);
  EXPECT_TRUE(w.Auki());
  EXPECT_TRUE(w.Näkyvissä());
  EXPECT_EQ(w.Kehote(), QStringLiteral("Kirjaudutaan"));
  // Hiding is not closing: the form stays loaded and Auki stays true.
  w.Set_Näkyvissä(false);
  EXPECT_FALSE(w.Loaded_Form()->isVisible());
  EXPECT_TRUE(w.Auki());
  w.Set_Auki(false);
  EXPECT_FALSE(w.Auki());
  EXPECT_EQ(w.Kehote(), QStringLiteral("Kirjaudutaan")) << "kept without clearing at the end";
}

TEST_F(WaitWindowTest, TheNinthFrameIsTheFirstAgain) {
  ASSERT_TRUE(w.Avaa(QStringLiteral("-1"), QStringLiteral("-1"), -1, -1, QStringLiteral("-1")));
  fOdotusProgress* form = w.Loaded_Form();
  // Eight frames of different colours side by side.
  form->pcFrames = QImage(8 * 4, 4, QImage::Format_RGB32);
  // Cell i gets red i * 30, so the red of one shown pixel tells which cell was drawn.
  for (int i = 0; i < 8; ++i)
    for (int x = 0; x < 4; ++x)
      for (int y = 0; y < 4; ++y) form->pcFrames.setPixel(i * 4 + x, y, qRgb(i * 30, 0, 0));
  std::vector<int> frames;
  for (int i = 0; i < 9; ++i) {
    // The step is called by hand, so the test waits for no timer. Frames count from 1 and cells
    // from 0: the ninth call wraps to frame 1, cell 0, and the tenth shows cell 1 with red 30.
    form->KuvaTimer();
    frames.push_back(form->Animation_Frame);
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 1}));
  EXPECT_EQ(qRed(form->pbAni->hdc().pixel(1, 1)), 0) << "cell 0 shows for the first frame";
  form->KuvaTimer();
  EXPECT_EQ(qRed(form->pbAni->hdc().pixel(1, 1)), 30);
  EXPECT_FALSE(Stop_Wait_Timer()) << "no timer runs";
}

// Without Create there is no window, and the calls answer false, 0 or null instead of failing.
TEST(TooltipTest, MembersDoNothingWithoutAWindow) {
  cTooltip tip;
  QWidget control;
  EXPECT_FALSE(tip.AddTool(&control, QStringLiteral("x")));
  EXPECT_EQ(tip.ToolCount(), 0);
  EXPECT_EQ(tip.DelayTime(2), 0);
  EXPECT_EQ(tip.MaxTipWidth(), 0);
  EXPECT_EQ(tip.hWnd(), nullptr);
}

TEST(TooltipTest, ToolsTextsAndSettings) {
  cTooltip tip;
  QWidget form;
  auto* a = new QLabel(&form);
  auto* b = new QLabel(&form);
  ASSERT_TRUE(tip.Create(form));
  platform::Tip_Window* window = tip.hWnd();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(tip.Create(form)) << "a second create keeps the window";
  EXPECT_EQ(tip.hWnd(), window);

  EXPECT_TRUE(tip.AddTool(a, QStringLiteral("lyhyt")));
  EXPECT_FALSE(tip.AddTool(a, QStringLiteral("toinen"))) << "a tool once";
  EXPECT_FALSE(tip.AddTool(nullptr));
  EXPECT_EQ(tip.ToolCount(), 1);
  // Not a tool: nothing set, nothing read.
  tip.Set_ToolText(b, QStringLiteral("ei"));
  EXPECT_EQ(tip.ToolText(b), QString());
  EXPECT_EQ(tip.ToolCount(), 1);
  // A text longer than every earlier one comes back whole.
  const QString longer = QStringLiteral("paljon pidempi vihjeteksti");
  tip.Set_ToolText(a, longer);
  EXPECT_EQ(tip.ToolText(a), longer);
  // ToolText stops at the null character, but the window keeps the whole string, as Shown_Text
  // proves further down.
  tip.Set_ToolText(a, QStringLiteral("ennen") + QChar(0) + QStringLiteral("jälkeen"));
  EXPECT_EQ(tip.ToolText(a), QStringLiteral("ennen"));

  tip.Set_MaxTipWidth(300);
  EXPECT_EQ(tip.MaxTipWidth(), 300);
  for (std::int16_t none : {0, -5}) {
    tip.Set_MaxTipWidth(none);
    EXPECT_EQ(tip.MaxTipWidth(), -1) << none;
  }
  // 6 & 3 = 2, which is why the value is read back under kind 2.
  tip.Set_DelayTime(6, 5000);  // the kind is masked with 3: auto-pop
  EXPECT_EQ(tip.DelayTime(2), 5000);
  tip.Set_ForeColor(0x123456);
  EXPECT_EQ(tip.ForeColor(), 0x123456u);
  EXPECT_EQ(tip.ForeColor(), 0x123456u);
  tip.Set_Margin(1, 7);
  // Index 9 is ignored, not masked like the delay kind: 9 & 3 = 1 would make Margin(9) read 7.
  tip.Set_Margin(9, 7);
  EXPECT_EQ(tip.Margin(1), 7);
  EXPECT_EQ(tip.Margin(0), 0);
  EXPECT_EQ(tip.Margin(9), 0);

  window->Show_Tip(a);
  EXPECT_EQ(window->Shown_Text(), QStringLiteral("ennen") + QChar(0) + QStringLiteral("jälkeen"));
  // Removed while its tip is showing, so the removal itself has to hide it.
  EXPECT_TRUE(tip.RemoveTool(a));
  EXPECT_FALSE(window->Tip_Shown()) << "a removed tool's tip goes";
  EXPECT_FALSE(tip.RemoveTool(a));
  EXPECT_EQ(tip.ToolCount(), 0);
}

// A tool whose text is set while the pointer already rests on it (the
// crossword board names the word under the pointer) shows the text after the
// initial delay; off the tool a new text shows nothing.
TEST(TooltipTest, ATextSetWhileThePointerIsOnTheToolShowsAfterTheDelay) {
  cTooltip tip;
  QWidget form;
  auto* board = new QLabel(&form);
  ASSERT_TRUE(tip.Create(form));
  platform::Tip_Window* window = tip.hWnd();
  ASSERT_TRUE(tip.AddTool(board));
  // Kind 3 is the initial delay, here 30 ms; the 80 ms waits below are long enough for a tip that
  // was due to have appeared.
  tip.Set_DelayTime(3, 30);
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(board, &enter);
  QTest::qWait(80);
  EXPECT_FALSE(window->Tip_Shown()) << "nothing to show yet";
  tip.Set_ToolText(board, QStringLiteral("Vaakasanan vihje: koira"));
  EXPECT_FALSE(window->Tip_Shown()) << "not at once";
  // Polls for up to a second, so a slow machine does not fail the test.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->Tip_Shown(); }, 1000));
  EXPECT_EQ(window->Shown_Text(), QStringLiteral("Vaakasanan vihje: koira"));
  // Another word under the pointer: the shown tip follows at once.
  tip.Set_ToolText(board, QStringLiteral("Pystysanan vihje: kissa"));
  EXPECT_EQ(window->Shown_Text(), QStringLiteral("Pystysanan vihje: kissa"));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(board, &leave);
  EXPECT_FALSE(window->Tip_Shown());
  // The leave event came first, so this text must not start the delay again.
  tip.Set_ToolText(board, QStringLiteral("talo"));
  QTest::qWait(80);
  EXPECT_FALSE(window->Tip_Shown());
}

TEST(TooltipTest, TheInstallerRegistersTheNamedControlsOfAForm) {
  QWidget form;
  auto* named = new QLabel(&form);
  named->setObjectName(QStringLiteral("lbNimi"));
  auto* unnamed = new QLabel(&form);
  Install_Form_Tooltips(form);
  EXPECT_NE(Shared_Tooltip.hWnd(), nullptr);
  EXPECT_EQ(Shared_Tooltip.MaxTipWidth(), 300);
  EXPECT_EQ(Shared_Tooltip.DelayTime(2), 5000);
  Shared_Tooltip.Set_ToolText(named, QStringLiteral("vihje"));
  EXPECT_EQ(Shared_Tooltip.ToolText(named), QStringLiteral("vihje"));
  // RemoveTool tells who was registered: false for the label without an object name, true for the
  // named one.
  EXPECT_FALSE(Shared_Tooltip.RemoveTool(unnamed));
  EXPECT_TRUE(Shared_Tooltip.RemoveTool(named));
}

}  // namespace
