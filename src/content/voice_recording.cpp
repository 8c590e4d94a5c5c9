/*
 * Records and replays the learner's voice through the current voice recorder, with one shared
 * device id and one shared state flag. Start_Recording closes the old device, arms the limit
 * timer, opens a device, finds a format and records; Recording_Now turns -1 only when all of that
 * has worked. Stopping leaves the device open, because Play_Recording needs the same id until the
 * next start closes it. The device checks run at the first question and their results are kept.
 */
#include "content/voice_recording.h"

#include "content/sound_queue.h"
#include "platform/dialogs.h"
#include "platform/sound_module.h"
#include "platform/voice_recorder.h"

namespace {

platform::VoiceRecorder& Device() { return platform::Current_Voice_Recorder(); }

struct Device_Flags {
  bool checked = false;
  std::int16_t noOutput = 0, noInput = 0, libraryMissing = 0;
};
Device_Flags flags;

const Device_Flags& Checked_Flags() {
  if (!flags.checked) Check_Sound_Devices();
  return flags;
}

}  // namespace

// A failed open leaves the id at 0, so the id of an earlier device is not used by mistake.
int Open_Recording_Device(std::uint32_t& id) {
  const int r = Device().Open_Element(id);
  if (r != 0) id = 0;
  return r;
}
int Set_Wave_Format(std::uint32_t id, int bits, int rate) { return Device().Set_Format(id, bits, rate); }
int Mci_Record(std::uint32_t id) { return Device().Record(id); }
int Mci_Stop(std::uint32_t id) { return Device().Stop(id); }
int Mci_Play_From_Start(std::uint32_t id) { return Device().Play_From_Start(id); }
int Close_Wave_Device(std::uint32_t id) { return Device().Close(id); }

std::int16_t Start_Recording() {
  Close_Wave_Device(Recording_Device_Id);  // the previous recording is given up
  platform::VbTimer& limit = frmNappikuvat::Instance().TimerÄänitys;
  limit.Set_Enabled(false);  // a new recording gets the whole limit
  limit.Set_Enabled(true);
  int r = Open_Recording_Device(Recording_Device_Id);
  if (r != 0) {
    limit.Set_Enabled(false);
    return static_cast<std::int16_t>(r);
  }
  // After the loop r holds the result of the last try. A device that refuses the first two formats
  // and takes 22050 Hz with 8 bits ends it with 0; if every format is refused, the error of the
  // last one is returned.
  for (const Recording_Format& f : Recording_Formats) {
    r = Set_Wave_Format(Recording_Device_Id, f.bits, f.rate);
    if (r == 0) break;
  }
  if (r != 0) {
    limit.Set_Enabled(false);
    return static_cast<std::int16_t>(r);
  }
  r = Mci_Record(Recording_Device_Id);
  if (r != 0) {
    platform::Message_Box(QStringLiteral("Äänittäminen ei onnistu!"), platform::MsgButtons::Ok,
                          platform::MsgIcon::Exclamation, QStringLiteral("Varoitus"));
    limit.Set_Enabled(false);
    return static_cast<std::int16_t>(r);
  }
  Recording_Now = -1;
  return 0;
}

// The flag is cleared before the device is asked, so it reads 0 even when the stop fails. An
// exception becomes false and does not reach the timer ticks that call this.
bool Stop_Recording() {
  Recording_Now = 0;
  try {
    return Mci_Stop(Recording_Device_Id) == 0;
  } catch (...) {
    return false;
  }
}

void Play_Recording() {
  if (Recording_Now == 0) Mci_Play_From_Start(Recording_Device_Id);
}

void Check_Sound_Devices() {
  flags.noOutput = Device().Output_Device_Count() == 0 ? -1 : 0;
  flags.noInput = Device().Input_Device_Count() == 0 ? -1 : 0;
  flags.libraryMissing = Winmm_Missing() ? -1 : 0;
  flags.checked = true;
}

std::int16_t No_Wave_Output() { return Checked_Flags().noOutput; }
std::int16_t No_Wave_Input() { return Checked_Flags().noInput; }
std::int16_t Sound_Library_Missing() { return Checked_Flags().libraryMissing; }

// The sound library is the program's own sound module; missing when it cannot be loaded.
bool Winmm_Missing() { return platform::Sound_Module().Table() == nullptr; }
