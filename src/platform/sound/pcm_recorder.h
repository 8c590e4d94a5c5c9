#pragma once
// The learner's voice over a PCM input and a PCM output: each recording goes
// into memory only (never a file) in the format the input takes, and plays
// back from its start on the output, the call returning when the device has
// played it. The sound module gives it the input and output devices; tests
// give it an input that speaks a known voice and an output that keeps every
// sample with the time it was sent.
#include "platform/sound/pcm_engine.h"
#include "platform/voice_recorder.h"

#include <functional>
#include <memory>

namespace platform {

// One recording from the input device: samples of the format (mono, 8-bit
// unsigned or 16-bit signed) written into the sink until Stop.
class Pcm_Input {
 public:
  virtual ~Pcm_Input() = default;
  // False when the device does not record.
  virtual bool Start(int rate, int bits, QIODevice* sink) = 0;
  virtual void Stop() = 0;
};

struct Voice_Device {
  std::function<int()> input_count, output_count;
  std::function<bool(int rate, int bits)> input_takes;  // the input device records in the format
  std::function<std::unique_ptr<Pcm_Input>()> new_input;
  std::function<std::unique_ptr<Pcm_Output>()> new_output;
  // Lets the device work, the user's input held back, until done holds or bound_ms have passed.
  std::function<void(const std::function<bool()>& done, long long bound_ms)> wait;
};

VoiceRecorder* New_Pcm_Recorder(Voice_Device device);

}  // namespace platform
