#pragma once
// The table of the sound module (lumora_sound.so): the real audio engine and
// voice recorder, built on the sound libraries that the program loads only
// when a sound is first played, recorded or its devices counted.
#include "platform/audio_engine.h"
#include "platform/runtime_module.h"
#include "platform/voice_recorder.h"

namespace platform {

inline constexpr int Sound_Module_Version = 1;

struct Sound_Module_Table {
  int version;
  AudioEngine* (*new_audio_engine)();
  VoiceRecorder* (*new_voice_recorder)();
};

// The program's sound module, loaded at its first use.
RuntimeModule& Sound_Module();

// The engine and the recorder of a module; without the module, ones that
// behave as a machine without sound devices (silent, no devices).
AudioEngine* New_Audio_Engine(RuntimeModule& module);
VoiceRecorder* New_Voice_Recorder(RuntimeModule& module);

}  // namespace platform
