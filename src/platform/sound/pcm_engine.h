#pragma once
// The audio engine over a PCM output: it decodes the open recording's ranges
// and the clips with libmpg123 and hands the samples to an output that plays
// them. The sound module gives it the QAudioSink output; tests give it one
// that keeps every sample with the time it was sent.
#include "platform/audio_engine.h"
#include "platform/sound/mp3_decoder.h"

#include <QIODevice>

#include <functional>
#include <memory>

namespace platform {

// One stream of PCM on the device: started with its format and the source it
// pulls from, stopped, or played out.
class Pcm_Output {
 public:
  virtual ~Pcm_Output() = default;
  // Pulls 16-bit samples of the format from source until it ends; false when the device cannot play.
  virtual bool Start(Pcm_Format format, QIODevice* source) = 0;
  // Silence at once: what has not been played is dropped.
  virtual void Stop() = 0;
  // True until the device has played the last sample of the source.
  virtual bool Playing() const = 0;
  // Milliseconds of the stream played since Start.
  virtual long long Played_Ms() const = 0;
};

struct Pcm_Device {
  // One output per played range or clip; line 0 carries the ranges of the open
  // recording, line 1 the clips, and the two may sound together.
  std::function<std::unique_ptr<Pcm_Output>(int line)> new_output;
  std::function<int()> output_count;
};

AudioEngine* New_Pcm_Engine(Pcm_Device device);

}  // namespace platform
