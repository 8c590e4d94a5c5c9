// What every exercise screen stands on in the platform layer: the classic
// label's sizing and colours, drag and drop inside one window, the classic
// timer rule and the clock-seeded generator.
#include "platform/drag_controller.h"
#include "platform/label.h"
#include "platform/services.h"
#include "platform/vb_timer.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

#include <vector>

namespace {

// 10 pt under the fixed measure: 5 px a character, 13 px a line.
platform::Label* Label_10pt(QWidget* parent = nullptr) {
  auto* l = new platform::Label(parent);
  l->Set_FontSize(10);
  return l;
}

}  // namespace

TEST(Label, AutoSizeAndWordWrapMeasureThroughTheTextService) {
  test_support::FixedTextMeasure measure;
  struct Case {
    const char* caption;
    bool autoSize, wordWrap;
    int widthBefore;  // pixels
    int width, height;
    QStringList lines;
  };
  const Case cases[] = {
      // One line, sized to the caption.
      {"Hej då", true, false, 7, 30, 13, {"Hej då"}},
      // A line break of the caption is a line of its own even without wrapping.
      {"en\nkatt", true, false, 7, 20, 26, {"en", "katt"}},
      // Wrapping keeps the width and grows the height; a word wider than the label stays whole on its line.
      {"en stor hund och en liten katt", true, true, 100, 100, 26, {"en stor hund och en", "liten katt"}},
      {"sjuttiofemtusentvåhundra ord", true, true, 50, 50, 26, {"sjuttiofemtusentvåhundra", "ord"}},
      // Without AutoSize nothing moves, but the caption still wraps where it is drawn.
      {"en stor hund och en liten katt", false, true, 100, 100, 7, {"en stor hund och en", "liten katt"}},
      {"", true, false, 7, 0, 13, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    QWidget form;
    platform::Label* l = Label_10pt(&form);
    l->resize(c.widthBefore, 7);
    l->Set_WordWrap(c.wordWrap);
    l->Set_AutoSize(c.autoSize);
    l->Set_Caption(QString::fromUtf8(c.caption));
    EXPECT_EQ(l->width(), c.width);
    EXPECT_EQ(l->height(), c.height);
    EXPECT_EQ(l->Width(), c.width * 15);  // twips
    EXPECT_EQ(l->Lines(), c.lines);
  }
  // A new font size measures again.
  QWidget form;
  platform::Label* l = Label_10pt(&form);
  l->Set_AutoSize(true);
  l->Set_Caption(QStringLiteral("sol"));
  l->Set_FontSize(20);
  EXPECT_EQ(l->width(), 30);
  EXPECT_EQ(l->height(), 25);
}

TEST(Label, ColoursAreBgrNumbersAndPointerPointsAreTwips) {
  QWidget form;
  form.resize(200, 100);
  platform::Label* l = Label_10pt(&form);
  l->Move_Twips(300, 150, 900, 450);
  EXPECT_EQ(l->geometry(), QRect(20, 10, 60, 30));
  l->Set_BackColor(0x0000FF);  // red in the low byte
  l->Set_ForeColor(0x00FF00);
  EXPECT_EQ(l->BackColor(), 0x0000FFu);
  QImage opaque = l->grab().toImage();
  EXPECT_EQ(opaque.pixelColor(1, 1), QColor(255, 0, 0));
  l->Set_BackStyle(platform::Label::Transparent);
  EXPECT_NE(l->grab().toImage().pixelColor(1, 1), QColor(255, 0, 0));

  std::vector<std::array<double, 4>> downs;
  int clicks = 0;
  QObject::connect(l, &platform::Label::MouseDown, [&](int b, int s, double x, double y) {
    downs.push_back({double(b), double(s), x, y});
  });
  QObject::connect(l, &platform::Label::Click, [&] { ++clicks; });
  form.show();
  QTest::mouseClick(l, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 4));
  QTest::mousePress(l, Qt::RightButton, Qt::NoModifier, QPoint(2, 3));
  QTest::mouseRelease(l, Qt::RightButton, Qt::NoModifier, QPoint(2, 3));
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(downs[0], (std::array<double, 4>{1, 1, 150, 60}));
  EXPECT_EQ(downs[1], (std::array<double, 4>{2, 0, 30, 45}));
  EXPECT_EQ(clicks, 1);  // the right button is no click
}

namespace {

// A window with a word to drag and two places to drop it, one of which refuses.
struct Drag_Window {
  QWidget window;
  platform::Label* word = new platform::Label(&window);
  platform::Label* gap = new platform::Label(&window);
  platform::Label* locked = new platform::Label(&window);
  platform::Drag_Controller drag{&window};
  std::vector<QString> heard;
  std::vector<QPointF> drops;

  Drag_Window() {
    window.resize(300, 200);
    word->setGeometry(10, 10, 40, 20);
    gap->setGeometry(100, 100, 60, 20);
    locked->setGeometry(200, 100, 60, 20);
    auto over = [this](const char* name, bool accepts) {
      return [this, name, accepts](QWidget* source, double, double, int state) {
        EXPECT_EQ(source, word);
        heard.push_back(QString::fromUtf8(name) + QString::number(state));
        return accepts;
      };
    };
    drag.Set_Drop_Target(gap, {[this](QWidget* source, double x, double y) {
                                 EXPECT_EQ(source, word);
                                 drops.push_back({x, y});
                               },
                               over("gap", true)});
    drag.Set_Drop_Target(locked, {[this](QWidget*, double x, double y) { drops.push_back({x, y}); },
                                  over("locked", false)});
    QObject::connect(word, &platform::Label::MouseDown, [this](int button, int, double, double) {
      if (button == 1) drag.Begin_Drag(word);  // Drag 1
    });
    window.show();
  }
  QLabel* Ghost() const {
    for (QLabel* l : window.findChildren<QLabel*>())
      if (l->testAttribute(Qt::WA_TransparentForMouseEvents)) return l;
    return nullptr;
  }
};

}  // namespace

TEST(DragController, ADropReachesTheTargetWithItsOwnPointInTwips) {
  Drag_Window w;
  int wordMoves = 0;
  QObject::connect(w.word, &platform::Label::MouseMove, [&] { ++wordMoves; });
  QTest::mousePress(w.word, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  ASSERT_TRUE(w.drag.Dragging());
  ASSERT_NE(w.Ghost(), nullptr);
  QTest::mouseMove(w.word, QPoint(7, 7));
  QTest::mouseMove(&w.window, QPoint(120, 105));
  QTest::mouseMove(&w.window, QPoint(130, 106));
  EXPECT_TRUE(w.Ghost()->geometry().contains(QPoint(130, 106))) << "the copy follows the pointer";
  QTest::mouseMove(&w.window, QPoint(210, 106));
  QTest::mouseMove(&w.window, QPoint(130, 110));
  QTest::mouseRelease(&w.window, Qt::LeftButton, Qt::NoModifier, QPoint(130, 110));
  EXPECT_EQ(w.heard, (std::vector<QString>{"gap0", "gap2", "gap1", "locked0", "locked1", "gap0", "gap2"}));
  ASSERT_EQ(w.drops.size(), 1u);
  EXPECT_EQ(w.drops[0], QPointF(30 * 15, 10 * 15));
  EXPECT_FALSE(w.drag.Dragging());
  EXPECT_EQ(w.Ghost(), nullptr);
  EXPECT_EQ(wordMoves, 0) << "the drag has the mouse";
}

TEST(DragController, ARefusedDropAndACancelledDragDropNothing) {
  {
    Drag_Window w;
    QTest::mousePress(w.word, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseMove(&w.window, QPoint(220, 105));
    QTest::mouseRelease(&w.window, Qt::LeftButton, Qt::NoModifier, QPoint(220, 105));
    EXPECT_TRUE(w.drops.empty());
    EXPECT_FALSE(w.drag.Dragging());
    // Over nothing at all the release just ends the drag.
    QTest::mousePress(w.word, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(&w.window, Qt::LeftButton, Qt::NoModifier, QPoint(60, 180));
    EXPECT_TRUE(w.drops.empty());
    EXPECT_FALSE(w.drag.Dragging());
  }
  {
    Drag_Window w;
    QTest::mousePress(w.word, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseMove(&w.window, QPoint(120, 105));
    w.drag.Cancel_Drag();  // Drag 2
    EXPECT_EQ(w.heard, (std::vector<QString>{"gap0", "gap1"}));
    EXPECT_EQ(w.Ghost(), nullptr);
    QTest::mouseRelease(&w.window, Qt::LeftButton, Qt::NoModifier, QPoint(120, 105));
    EXPECT_TRUE(w.drops.empty());
  }
  {
    // A dragged control that is deleted ends its drag without a drop.
    Drag_Window w;
    QTest::mousePress(w.word, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    delete w.word;
    QTest::mouseRelease(&w.window, Qt::LeftButton, Qt::NoModifier, QPoint(120, 105));
    EXPECT_TRUE(w.drops.empty());
    EXPECT_EQ(w.Ghost(), nullptr);
  }
}

TEST(VbTimer, SwitchingOnARunningTimerKeepsItsCount) {
  platform::VirtualTime time;
  platform::VbTimer t;
  int ticks = 0;
  t.On_Timer = [&] { ++ticks; };
  t.Set_Interval(100);
  t.Set_Enabled(true);
  time.Advance(60);
  t.Set_Enabled(true);  // keeps the count: the tick comes at 100, not 160
  time.Advance(40);
  EXPECT_EQ(ticks, 1);
  // Off and on again starts the count again.
  time.Advance(50);
  t.Set_Enabled(false);
  t.Set_Enabled(true);
  time.Advance(99);
  EXPECT_EQ(ticks, 1);
  time.Advance(1);
  EXPECT_EQ(ticks, 2);
}

// A timer's tick never comes before its interval is over: the screens time a
// clip's next step by the clip's length (a replay, the next line of a dialogue).
TEST(VbTimer, ARealTimerNeverTicksEarly) {
  platform::VbTimer t;
  QElapsedTimer since;
  std::vector<long long> waits;
  t.On_Timer = [&] {
    waits.push_back(since.elapsed());
    t.Set_Enabled(false);
  };
  t.Set_Interval(1470);
  for (int run = 0; run < 3; ++run) {
    since.start();
    t.Set_Enabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return waits.size() > static_cast<size_t>(run); }, 3000)) << run;
  }
  ASSERT_EQ(waits.size(), 3u);
  for (long long wait : waits) EXPECT_GE(wait, 1470);
}

TEST(Random, TheReseedIsPinnedByTheClock) {
  test_support::FakeClock clock;
  auto draw = [] {
    std::vector<int> v;
    for (int i = 0; i < 8; ++i) v.push_back(platform::Generator().Between(1, 1000));
    return v;
  };
  platform::Reseed_From_Clock();
  const auto first = draw();
  platform::Generator().Seed(12345);
  platform::Reseed_From_Clock();
  EXPECT_EQ(draw(), first) << "the same clock gives the same sequence";
  platform::Generator().Randomize();
  EXPECT_EQ(draw(), first) << "Randomize is the same routine";
  clock.Advance(1);
  platform::Reseed_From_Clock();
  EXPECT_NE(draw(), first);
}
