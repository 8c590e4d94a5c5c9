#include "platform/voice_recorder.h"

#include "platform/sound_module.h"

namespace platform {

namespace {

// The recorder when the sound module cannot be loaded: no device to record
// with or to play on.
class NoDeviceRecorder : public VoiceRecorder {
 public:
  int Open_Element(std::uint32_t& id) override {
    id = 0;
    return Mci_Err_Device_Not_Installed;
  }
  int Set_Format(std::uint32_t, int, int) override { return Mci_Err_Invalid_Device_Id; }
  int Record(std::uint32_t) override { return Mci_Err_Invalid_Device_Id; }
  int Stop(std::uint32_t) override { return Mci_Err_Invalid_Device_Id; }
  int Play_From_Start(std::uint32_t) override { return Mci_Err_Invalid_Device_Id; }
  int Close(std::uint32_t) override { return Mci_Err_Invalid_Device_Id; }
  int Output_Device_Count() const override { return 0; }
  int Input_Device_Count() const override { return 0; }
};

VoiceRecorder* replacement = nullptr;

}  // namespace

VoiceRecorder* New_Voice_Recorder(RuntimeModule& module) {
  const auto* table = module.Table_As<Sound_Module_Table>();
  VoiceRecorder* recorder = table ? table->new_voice_recorder() : nullptr;
  return recorder ? recorder : new NoDeviceRecorder;
}

VoiceRecorder& Current_Voice_Recorder() {
  if (replacement) return *replacement;
  static VoiceRecorder* real = New_Voice_Recorder(Sound_Module());  // never destroyed, like the audio engine
  return *real;
}

void Set_Voice_Recorder(VoiceRecorder* recorder) { replacement = recorder; }

}  // namespace platform
