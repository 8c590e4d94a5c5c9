#pragma once
// Inside the sound module: the engine that decodes with libmpg123 and plays
// through QAudioSink, and the recorder on QAudioSource.
#include "platform/audio_engine.h"
#include "platform/sound/pcm_engine.h"
#include "platform/voice_recorder.h"

#include <memory>

namespace platform {

AudioEngine* New_Sink_Engine();
// A stream on one of the open device lines: 0 the recording player, 1 the clips, 2 the learner's voice.
std::unique_ptr<Pcm_Output> New_Line_Output(int line);
VoiceRecorder* New_Device_Recorder();

}  // namespace platform
