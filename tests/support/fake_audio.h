#pragma once
// Fakes of the sound devices: an audio engine and a voice recorder that record
// every call as a line of text, and whose playing state the test sets.
#include "platform/audio_engine.h"
#include "platform/sound/mp3_decoder.h"
#include "platform/voice_recorder.h"

#include <QStringList>

#include <memory>
#include <set>
#include <vector>

namespace test_support {

// Lines: "open <path>", "close", "play <from> <to>", "stop", "clip <bytes> <flag>", "stop clip".
class FakeAudioEngine : public platform::AudioEngine {
 public:
  FakeAudioEngine();   // puts itself in place
  ~FakeAudioEngine() override;

  QStringList calls;
  int open_error = 0;          // what Open returns for a file that exists
  bool playing = false;        // the player's state while a file is open
  QByteArray last_clip;
  QString open_path;

  // The calls without the "stop" lines, which every play sequence has.
  QStringList Plays() const;

  int Open(const QString& path) override;
  void Close() override;
  int Play(long long fromMs, long long toMs) override;
  void Stop() override;
  bool Is_Open() const override { return !open_path.isEmpty(); }
  bool Playing() const override { return Is_Open() && playing; }
  long long Length_Ms() override { return 0; }
  void Play_Clip(const QByteArray& mp3, int flag) override;
  void Stop_Clip() override;
  bool Clip_Playing() const override { return false; }
  int Output_Device_Count() const override { return 1; }
};

// The sound device itself, with the program's own engine over it: every
// stream the engine starts on the device is kept whole, with the virtual time
// (platform::VirtualTime, which must exist before it) at which its first
// sample was sent. The device takes samples at their playing rate as the
// virtual time goes on, so a stream that the program stops keeps only what
// had been played by then.
class RecordingAudioDevice {
 public:
  struct Stream {
    long long started_ms = 0;
    platform::Pcm_Format format;
    QByteArray pcm;          // every sample sent, in order
    bool stopped = false;    // the program stopped it before its end
    bool ended = false;      // played to its end
    long long Length_Ms() const { return platform::Pcm_Bytes_To_Ms(pcm.size(), format); }
  };

  explicit RecordingAudioDevice(int outputs = 1);  // puts the engine and the voice recorder in place
  ~RecordingAudioDevice();
  RecordingAudioDevice(const RecordingAudioDevice&) = delete;
  RecordingAudioDevice& operator=(const RecordingAudioDevice&) = delete;

  const std::vector<std::shared_ptr<Stream>>& Streams() const { return streams_; }
  void Clear() { streams_.clear(); }
  platform::AudioEngine& Engine() { return *engine_; }

  int outputs;
  // The player takes no file (as when it cannot open the kind's sound file):
  // the program plays its clips the other way, through the clip player.
  bool player_refuses_files = false;

  // The input device: how many there are, the formats (rate, bits) it records
  // in, and the voice it hears, 16-bit mono at the rate it records in, from
  // the voice's start at every recording (in 8 bits, each sample's high byte).
  // Each recording is kept as a stream too (the voice it heard, with the time
  // it began); the learner's voice played back is a stream of the output like
  // any other.
  int inputs = 1;
  std::set<std::pair<int, int>> input_formats{{22050, 16}};
  QByteArray voice;
  const std::vector<std::shared_ptr<Stream>>& Recordings() const { return recordings_; }

 private:
  std::vector<std::shared_ptr<Stream>> streams_, recordings_;
  std::unique_ptr<platform::VoiceRecorder> voice_;
  std::unique_ptr<platform::AudioEngine> engine_;
  std::unique_ptr<platform::AudioEngine> gate_;
};

// Lines: "open <id>", "format <id> <bits> <rate>", "record <id>", "stop <id>", "play <id>", "close <id>".
class FakeVoiceRecorder : public platform::VoiceRecorder {
 public:
  FakeVoiceRecorder();
  ~FakeVoiceRecorder() override;

  QStringList calls;
  int open_error = 0;
  int record_error = 0;
  std::set<std::pair<int, int>> supported{{44100, 16}};  // (rate, bits)
  int outputs = 1, inputs = 1;

  int Open_Element(std::uint32_t& id) override;
  int Set_Format(std::uint32_t id, int bits, int rate) override;
  int Record(std::uint32_t id) override;
  int Stop(std::uint32_t id) override;
  int Play_From_Start(std::uint32_t id) override;
  int Close(std::uint32_t id) override;
  int Output_Device_Count() const override { return outputs; }
  int Input_Device_Count() const override { return inputs; }

 private:
  std::uint32_t open_ = 0, last_ = 0;
};

}  // namespace test_support
