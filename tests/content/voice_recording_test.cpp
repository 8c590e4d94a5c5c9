/*
 * Records and plays back through a fake recorder that writes each device command down as text. The
 * tests set what the recorder supports or refuses, call the recording functions and compare the
 * commands, the shared Recording_Now flag and the limit timer. The flags follow the Visual Basic
 * habit of -1 for true and 0 for false.
 */
#include "sound_fixture.h"

namespace {

class RecordingTest : public SoundTest {};

TEST_F(RecordingTest, TriesTheFormatsInOrderUntilOneIsTaken) {
  // A pair here is rate and then bits, while the noted command has bits first. Two 16-bit formats
  // are refused before 8 bits at 22050 is taken, and no further one is tried.
  recorder.supported = {{22050, 8}};
  EXPECT_EQ(Start_Recording(), 0);
  EXPECT_EQ(Recording_Now, -1);
  EXPECT_EQ(recorder.calls, (QStringList{"close 0", "open 1", "format 1 16 44100", "format 1 16 22050",
                                         "format 1 8 22050", "record 1"}));
  EXPECT_TRUE(dialogs.Shown_Boxes().empty());
  EXPECT_TRUE(Window().TimerÄänitys.Enabled());
}

TEST_F(RecordingTest, FailedStartsSwitchTheLimitOff) {
  struct Case {
    const char* what;
    int open_error, record_error;
    bool formats;
    int result;
    bool message;
  };
  const Case cases[] = {
      {"open", platform::Mci_Err_Device_Not_Installed, 0, true, platform::Mci_Err_Device_Not_Installed, false},
      {"format", 0, 0, false, platform::Mci_Err_Out_Of_Range, false},
      {"record", 0, 300, true, 300, true},
  };
  for (const auto& c : cases) {
    // New for each case, so the box count starts from zero. The recorder is shared by all cases,
    // which is why each one sets its errors and formats anew.
    test_support::ScriptedDialogs boxes;
    if (c.message) boxes.Answer(platform::MsgResult::Ok);
    recorder.open_error = c.open_error;
    recorder.record_error = c.record_error;
    recorder.supported = c.formats ? std::set<std::pair<int, int>>{{11025, 8}} : std::set<std::pair<int, int>>{};
    EXPECT_EQ(Start_Recording(), c.result) << c.what;
    EXPECT_EQ(Recording_Now, 0) << c.what;
    EXPECT_FALSE(Window().TimerÄänitys.Enabled()) << c.what;
    ASSERT_EQ(boxes.Shown_Boxes().size(), c.message ? 1u : 0u) << c.what;
    if (c.message) {
      EXPECT_EQ(boxes.Shown_Boxes()[0].text, QStringLiteral("Äänittäminen ei onnistu!"));
      EXPECT_EQ(boxes.Shown_Boxes()[0].title, QStringLiteral("Varoitus"));
      EXPECT_EQ(boxes.Shown_Boxes()[0].icon, platform::MsgIcon::Exclamation);
    }
  }
}

TEST_F(RecordingTest, StopPlayAndTheSecondRecording) {
  EXPECT_FALSE(Stop_Recording());  // nothing recorded yet
  EXPECT_EQ(Recording_Now, 0);
  ASSERT_EQ(Start_Recording(), 0);
  recorder.calls.clear();
  Play_Recording();  // while recording: nothing
  EXPECT_TRUE(recorder.calls.isEmpty());
  EXPECT_TRUE(Stop_Recording());
  Play_Recording();
  EXPECT_EQ(recorder.calls, (QStringList{"stop 1", "play 1"}));
  ASSERT_EQ(Start_Recording(), 0);
  // The first two calls are the stop and play compared above. A new recording closes device 1
  // before it opens device 2, and playback then uses the newer one.
  EXPECT_EQ(recorder.calls.mid(2, 2), (QStringList{"close 1", "open 2"}));
  Stop_Recording();
  recorder.calls.clear();
  Play_Recording();
  EXPECT_EQ(recorder.calls, QStringList{"play 2"});
}

TEST_F(RecordingTest, TheRecordingStopsByItselfAfterTwentySeconds) {
  int bar = 0;
  Current_Sound_Services().recording_limit_reached = [&] { ++bar; };
  ASSERT_EQ(Start_Recording(), 0);
  Advance(19999);
  EXPECT_EQ(Recording_Now, -1);
  Advance(1);
  EXPECT_EQ(Recording_Now, 0);
  EXPECT_EQ(recorder.calls.last(), u"stop 1");
  EXPECT_EQ(bar, 1);
  EXPECT_FALSE(Window().TimerÄänitys.Enabled());
  // Another minute shows that the limit fires once per recording.
  Advance(60000);
  EXPECT_EQ(bar, 1);
}

TEST_F(RecordingTest, DeviceFlags) {
  recorder.outputs = 0;
  recorder.inputs = 2;
  Check_Sound_Devices();
  // The flag is the reverse of the count: no outputs gives -1, one or more gives 0.
  EXPECT_EQ(No_Wave_Output(), -1);
  EXPECT_EQ(No_Wave_Input(), 0);
  EXPECT_EQ(Sound_Library_Missing(), 0);  // the sound module is built beside the tests
  recorder.outputs = 1;
  recorder.inputs = 0;
  EXPECT_EQ(No_Wave_Output(), -1);  // kept until the devices are counted again
  Check_Sound_Devices();
  EXPECT_EQ(No_Wave_Output(), 0);
  EXPECT_EQ(No_Wave_Input(), -1);
}

}  // namespace
