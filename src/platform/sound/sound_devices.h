#pragma once
// Inside the sound module: the engine that decodes with libmpg123 and plays
// through QAudioSink, and the recorder on QAudioSource.
#include "platform/audio_engine.h"
#include "platform/voice_recorder.h"

namespace platform {

AudioEngine* New_Sink_Engine();
VoiceRecorder* New_Device_Recorder();

}  // namespace platform
