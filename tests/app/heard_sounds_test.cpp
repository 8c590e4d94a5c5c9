// What the learner hears: each row plays one path of the sample course on its
// real screen, through the program's own wiring and sound engine, on a
// recording device in virtual time, and compares the streams the device
// received with the course's clips decoded from its own sound files: which
// clips, in which order, whole or cut, and when each began.
#include "content/sound_queue.h"
#include "core/display_settings.h"
#include "exercises/dictation/dictation_screen.h"
#include "menu/main_menu_window.h"
#include "platform/text_control.h"
#include "platform/vb_timer.h"
#include "support/fake_audio.h"
#include "support/heard_clips.h"
#include "support/modal_window.h"
#include "support/sample_program_test.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <functional>

namespace {

using test_support::Course_Clip;
using test_support::Expected_Clip;

void Key(QWidget& w, Qt::Key key, const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(&w, &press);
}

void Type(QWidget& w, const QString& text) {
  for (QChar c : text) {
    const Qt::Key key = c.isLetter() ? static_cast<Qt::Key>(c.toUpper().unicode()) : static_cast<Qt::Key>(c.unicode());
    Key(w, key, QString(c));
  }
}

class HeardSounds : public test_support::Sample_Program_Test {
 protected:
  void SetUp() override {
    Sample_Program_Test::SetUp();
    time = std::make_unique<platform::VirtualTime>();
    device = std::make_unique<test_support::RecordingAudioDevice>();
    sounds = std::make_unique<test_support::Course_Sounds>(course + QStringLiteral("aanet/"));
  }
  void TearDown() override {
    Sample_Program_Test::TearDown();
    device.reset();
    time.reset();
  }

  // Opens the exercise from section 1's menu and runs the steps on its screen.
  void On_Screen(int button, const QString& screenName, const std::function<void(QWidget&)>& steps) {
    frmPaavalikko* menu = Start_At_Section_One();
    ASSERT_TRUE(menu);
    bool ran = false;
    test_support::ModalWindowWatch feedback(QStringLiteral("frmPalaute"));
    test_support::ModalWindowWatch screen(screenName, [&](QWidget& w) {
      steps(w);
      ran = true;
    });
    menu->Nappain_MouseReleased(button);
    ASSERT_TRUE(ran) << screenName.toStdString();
  }

  std::vector<Course_Clip> Items(int first, int last, int kind = 4) const {
    std::vector<Course_Clip> out;
    for (int n = first; n <= last; ++n) out.push_back(sounds->Item(n, kind));
    return out;
  }
  long long Now() const { return time->Now(); }

  std::unique_ptr<platform::VirtualTime> time;
  std::unique_ptr<test_support::RecordingAudioDevice> device;
  std::unique_ptr<test_support::Course_Sounds> sounds;
};

// The queue starts an item clip one tick after the request; the next one comes
// after the first clip's length, at the first half-second poll after the player stopped.
long long Item_Length(const Course_Clip& c) { return c.Length_Ms() - 3; }

}  // namespace

TEST_F(HeardSounds, DictationRightAnswerReplaysItsWordThenTheNextBoxSaysItsOwn) {
  On_Screen(3, QStringLiteral("frmSanelu"), [&](QWidget& w) {
    auto* s = qobject_cast<frmSanelu*>(&w);
    ASSERT_TRUE(s);
    // As on a desktop: the screen is the active window, so focus changes send their events.
    QApplication::setActiveWindow(s);
    const std::vector<Course_Clip> clips = Items(301, 313);
    time->Advance(600);
    const int box = s->Current_Box;
    const QString word = QString::number(Dictation_List[box].Sound_Number);
    time->Advance(3000);
    std::vector<test_support::Heard> first = test_support::Name_Streams(*device, clips);
    EXPECT_TRUE(first.size() == 1 && first[0].name == word && first[0].whole) << test_support::Describe(first).toStdString();
    const long long mark = Now();
    Type(*s->Teksti[box], Dictation_List[box].Model_Text);
    Key(*s->Teksti[box], Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_TRUE(s->Box_Done(box));
    const int next = s->Current_Box;
    ASSERT_NE(next, box);
    time->Advance(4000);
    const long long replay = Item_Length(clips[Dictation_List[box].Sound_Number - 301]);
    const QString diff = test_support::Compare_Heard(
        test_support::Name_Streams(*device, clips, mark),
        {{word, mark + 1, 2}, {QString::number(Dictation_List[next].Sound_Number), mark + 1 + replay + 250, 260}});
    EXPECT_TRUE(diff.isEmpty()) << diff.toStdString();
    QMetaObject::invokeMethod(s, "ppPalaa");
  });
}
