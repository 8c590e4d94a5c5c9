#pragma once
// The wave device that records the learner's voice into memory and plays it
// back: a new empty element per recording, a PCM format set before recording,
// and playback from the start that returns when the recording has been heard.
// Every operation returns 0 or an error number (audio_engine.h). Recording
// uses QAudioSource, playback QAudioSink; tests put a fake in place.
#include <cstdint>

namespace platform {

class VoiceRecorder {
 public:
  virtual ~VoiceRecorder() = default;
  virtual int Open_Element(std::uint32_t& id) = 0;  // id 0 on failure
  virtual int Set_Format(std::uint32_t id, int bits, int rate) = 0;
  virtual int Record(std::uint32_t id) = 0;          // returns at once; recording goes on
  virtual int Stop(std::uint32_t id) = 0;
  virtual int Play_From_Start(std::uint32_t id) = 0; // returns when played to the end
  virtual int Close(std::uint32_t id) = 0;
  virtual int Output_Device_Count() const = 0;
  virtual int Input_Device_Count() const = 0;
};

VoiceRecorder& Current_Voice_Recorder();
void Set_Voice_Recorder(VoiceRecorder* recorder);  // nullptr restores the real one

}  // namespace platform
