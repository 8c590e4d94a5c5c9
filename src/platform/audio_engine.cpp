#include "platform/audio_engine.h"

#include "platform/sound_module.h"

#include <QFileInfo>

namespace platform {

namespace {

// The engine when the sound module cannot be loaded: a machine without an
// output device, where a file opens and a range simply passes.
class SilentEngine : public AudioEngine {
 public:
  int Open(const QString& path) override {
    Close();
    if (!QFileInfo(path).isFile()) return Mci_Err_File_Not_Found;
    open_ = true;
    return 0;
  }
  void Close() override { open_ = false; }
  int Play(long long, long long) override { return open_ ? 0 : Mci_Err_Invalid_Device_Id; }
  void Stop() override {}
  bool Is_Open() const override { return open_; }
  bool Playing() const override { return false; }
  long long Length_Ms() override { return 0; }
  void Play_Clip(const QByteArray&, int) override {}
  void Stop_Clip() override {}
  bool Clip_Playing() const override { return false; }
  int Output_Device_Count() const override { return 0; }

 private:
  bool open_ = false;
};

AudioEngine* replacement = nullptr;
// Never destroyed: audio objects must not outlive the application at static destruction.
AudioEngine* real = nullptr;

}  // namespace

RuntimeModule& Sound_Module() {
  static RuntimeModule* module = new RuntimeModule(QStringLiteral("lumora_sound"), Sound_Module_Version);
  return *module;
}

AudioEngine* New_Audio_Engine(RuntimeModule& module) {
  const auto* table = module.Table_As<Sound_Module_Table>();
  AudioEngine* engine = table ? table->new_audio_engine() : nullptr;
  return engine ? engine : new SilentEngine;
}

AudioEngine& Current_Audio_Engine() {
  if (replacement) return *replacement;
  if (!real) real = New_Audio_Engine(Sound_Module());
  return *real;
}

AudioEngine* Audio_Engine_If_Made() { return replacement ? replacement : real; }

void Set_Audio_Engine(AudioEngine* engine) { replacement = engine; }

}  // namespace platform
