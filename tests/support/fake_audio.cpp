/*
 * Replaces sound output and voice recording in tests, at two depths. The plain fakes write each
 * request as a line of text and answer with error codes the test can set, without any sound data.
 * The recording device instead runs the platform's PCM engine and recorder over streams that move
 * with virtual time, and keeps the samples that passed. Each object installs itself as the
 * program's engine or recorder when made and clears that place when destroyed, so two of a kind
 * must not overlap. A virtual clock must exist before a recording stream starts.
 */
#include "support/fake_audio.h"

#include "platform/sound/pcm_engine.h"
#include "platform/sound/pcm_recorder.h"
#include "platform/vb_timer.h"

#include <QApplication>
#include <QFileInfo>

#include <cassert>

namespace test_support {

FakeAudioEngine::FakeAudioEngine() { platform::Set_Audio_Engine(this); }
FakeAudioEngine::~FakeAudioEngine() { platform::Set_Audio_Engine(nullptr); }

// Only the two exact stop entries are left out; opens and closes stay. Calls of "open a.mp3",
// "play 0 500", "stop" give the first two.
QStringList FakeAudioEngine::Plays() const {
  QStringList out;
  for (const QString& c : calls)
    if (c != u"stop" && c != u"stop clip") out << c;
  return out;
}

// The attempt is logged even when it fails. A preset open_error wins over the check for the file,
// and open_path changes only on success, so a failed open leaves the earlier path standing.
int FakeAudioEngine::Open(const QString& path) {
  calls << QStringLiteral("open ") + path;
  if (open_error == 0 && !QFileInfo(path).isFile()) return platform::Mci_Err_File_Not_Found;
  if (open_error == 0) open_path = path;
  return open_error;
}
void FakeAudioEngine::Close() {
  calls << QStringLiteral("close");
  open_path.clear();
  playing = false;
}
// Logs the range and reports success; the playing flag is left as it was.
int FakeAudioEngine::Play(long long fromMs, long long toMs) {
  calls << QStringLiteral("play %1 %2").arg(fromMs).arg(toMs);
  return 0;
}
void FakeAudioEngine::Stop() { calls << QStringLiteral("stop"); }
void FakeAudioEngine::Play_Clip(const QByteArray& mp3, int flag) {
  calls << QStringLiteral("clip %1 %2").arg(mp3.size()).arg(flag);
  last_clip = mp3;
}
void FakeAudioEngine::Stop_Clip() { calls << QStringLiteral("stop clip"); }

namespace {

// One stream on the recording device: it takes the samples that the virtual
// time has played, every 5 ms and at a stop.
class RecordingOutput : public platform::Pcm_Output {
 public:
  explicit RecordingOutput(std::vector<std::shared_ptr<RecordingAudioDevice::Stream>>& streams) : streams_(streams) {}
  // Stopping takes the last due samples from the source, so the source must still be alive here
  // unless the stream has already ended or stopped.
  ~RecordingOutput() override { Stop(); }

  bool Start(platform::Pcm_Format format, QIODevice* source) override {
    assert(platform::VirtualTime::Current() && "the recording device plays in virtual time");
    source_ = source;
    stream_ = std::make_shared<RecordingAudioDevice::Stream>();
    stream_->format = format;
    stream_->started_ms = platform::VirtualTime::Current()->Now();
    // The list shares ownership, so a test can still read the stream after the output is gone.
    streams_.push_back(stream_);
    pull_.On_Timer = [this] { Take(); };
    pull_.Set_Interval(5);
    pull_.Set_Enabled(true);
    return true;
  }
  void Stop() override {
    if (!stream_ || stream_->ended || stream_->stopped) return;
    // The last samples must be taken before the stream is marked, because Take does nothing on a
    // stopped one. If Take finds the source used up it sets ended, and stopped then stays false:
    // the two flags tell a sound played out from one cut short.
    Take();
    if (!stream_->ended) stream_->stopped = true;
    pull_.Set_Enabled(false);
  }
  bool Playing() const override { return stream_ && !stream_->ended && !stream_->stopped; }
  long long Played_Ms() const override { return stream_ ? stream_->Length_Ms() : 0; }

 private:
  // Everything up to the present moment has been played.
  void Take() {
    if (!stream_ || stream_->ended || stream_->stopped) return;
    const platform::Pcm_Format f = stream_->format;
    // Without a virtual clock nothing more falls due, as when the output outlives the clock.
    const long long now = platform::VirtualTime::Current() ? platform::VirtualTime::Current()->Now() : stream_->started_ms;
    // Counted from the start and not from the last tick, so rounding does not add up: at 44100
    // frames a second, 5 ms give 220 frames and 10 ms give 441. Dividing before the multiplication
    // by the frame size keeps the result at whole frames.
    const long long due = (now - stream_->started_ms) * f.rate / 1000 * f.Bytes_Per_Frame();
    // A read may return less than asked for, so it is repeated until the due amount is there or
    // nothing comes.
    while (stream_->pcm.size() < due) {
      QByteArray chunk = source_->read(due - stream_->pcm.size());
      if (chunk.isEmpty()) break;
      stream_->pcm += chunk;
    }
    // Too few bytes mean the source ran dry; atEnd also catches a source that ended exactly at the
    // due amount, without waiting for another tick.
    if (stream_->pcm.size() < due || source_->atEnd()) {
      stream_->ended = true;
      pull_.Set_Enabled(false);
    }
  }

  std::vector<std::shared_ptr<RecordingAudioDevice::Stream>>& streams_;
  std::shared_ptr<RecordingAudioDevice::Stream> stream_;
  QIODevice* source_ = nullptr;
  platform::VbTimer pull_;
};

// The input device in virtual time: every 5 ms, and at a stop, it writes the
// voice's samples that the time has brought into the sink.
class RecordingInput : public platform::Pcm_Input {
 public:
  RecordingInput(std::vector<std::shared_ptr<RecordingAudioDevice::Stream>>& recordings, const QByteArray& voice)
      : recordings_(recordings), voice_(voice) {}
  ~RecordingInput() override { Stop(); }

  bool Start(int rate, int bits, QIODevice* sink) override {
    assert(platform::VirtualTime::Current() && "the recording device records in virtual time");
    sink_ = sink;
    bits_ = bits;
    stream_ = std::make_shared<RecordingAudioDevice::Stream>();
    stream_->format = {rate, 1};
    stream_->started_ms = platform::VirtualTime::Current()->Now();
    recordings_.push_back(stream_);
    pull_.On_Timer = [this] { Take(); };
    pull_.Set_Interval(5);
    pull_.Set_Enabled(true);
    return true;
  }
  void Stop() override {
    if (!stream_ || stream_->stopped) return;
    // As with the output, the samples due so far go to the sink before the stream is marked as
    // stopped.
    Take();
    stream_->stopped = true;
    pull_.Set_Enabled(false);
  }

 private:
  void Take() {
    if (!stream_ || stream_->stopped) return;
    const platform::Pcm_Format f = stream_->format;
    const long long now = platform::VirtualTime::Current()->Now();
    // Held to the voice's length, rounded down to whole two-byte samples: 1001 bytes give at most
    // 1000. Once the voice is used up nothing more is written, but the stream stays open until
    // Stop.
    const long long due = std::min<long long>((now - stream_->started_ms) * f.rate / 1000 * f.Bytes_Per_Frame(),
                                              voice_.size() - voice_.size() % 2);
    if (due <= stream_->pcm.size()) return;
    const QByteArray chunk = voice_.mid(stream_->pcm.size(), due - stream_->pcm.size());
    if (bits_ == 8) {  // the high byte of each sample, unsigned
      QByteArray narrow(chunk.size() / 2, 0);
      // The samples are little-endian, so the high byte is the second one. Flipping its top bit
      // moves signed to unsigned: 0x0000 becomes 0x80, 0x7FFF becomes 0xFF and 0x8000 becomes
      // 0x00.
      for (qsizetype i = 0; i < narrow.size(); ++i) narrow[i] = static_cast<char>(static_cast<unsigned char>(chunk[2 * i + 1]) ^ 0x80);
      sink_->write(narrow);
    } else {
      sink_->write(chunk);
    }
    // The wide samples are kept even when the sink got narrow ones, since this size is also the
    // reading position in voice_.
    stream_->pcm += chunk;
  }

  std::vector<std::shared_ptr<RecordingAudioDevice::Stream>>& recordings_;
  const QByteArray& voice_;
  std::shared_ptr<RecordingAudioDevice::Stream> stream_;
  QIODevice* sink_ = nullptr;
  int bits_ = 16;
  platform::VbTimer pull_;
};

// The engine with its player's Open refused on demand.
class Gate : public platform::AudioEngine {
 public:
  // The flag is held by reference, so a test can switch refusal on and off at any time. It affects
  // Open alone; clips still pass through.
  Gate(platform::AudioEngine& e, const bool& refuse) : e_(e), refuse_(refuse) {}
  int Open(const QString& path) override {
    if (refuse_) {
      // A refused open still closes the inner engine, so the file opened before does not stay in
      // place.
      e_.Close();
      return platform::Mci_Err_Invalid_File;
    }
    return e_.Open(path);
  }
  void Close() override { e_.Close(); }
  int Play(long long fromMs, long long toMs) override { return e_.Play(fromMs, toMs); }
  void Stop() override { e_.Stop(); }
  bool Is_Open() const override { return e_.Is_Open(); }
  bool Playing() const override { return e_.Playing(); }
  long long Length_Ms() override { return e_.Length_Ms(); }
  long long Position_Ms() const override { return e_.Position_Ms(); }
  void Play_Clip(const QByteArray& mp3, int flag) override { e_.Play_Clip(mp3, flag); }
  void Stop_Clip() override { e_.Stop_Clip(); }
  bool Clip_Playing() const override { return e_.Clip_Playing(); }
  int Output_Device_Count() const override { return e_.Output_Device_Count(); }

 private:
  platform::AudioEngine& e_;
  const bool& refuse_;
};

}  // namespace

RecordingAudioDevice::RecordingAudioDevice(int outputs_) : outputs(outputs_) {
  engine_.reset(platform::New_Pcm_Engine(
      {[this](int) { return std::unique_ptr<platform::Pcm_Output>(new RecordingOutput(streams_)); },
       [this] { return outputs; }}));
  gate_ = std::make_unique<Gate>(*engine_, player_refuses_files);
  platform::Set_Audio_Engine(gate_.get());
  platform::Voice_Device voice;
  voice.input_count = [this] { return inputs; };
  voice.output_count = [this] { return outputs; };
  voice.input_takes = [this](int rate, int bits) { return input_formats.count({rate, bits}) > 0; };
  // this->voice is the device's sample bytes, not the local Voice_Device of the same name.
  voice.new_input = [this] { return std::unique_ptr<platform::Pcm_Input>(new RecordingInput(recordings_, this->voice)); };
  voice.new_output = [this] { return std::unique_ptr<platform::Pcm_Output>(new RecordingOutput(streams_)); };
  // The program waits while its recording plays: the virtual time goes on meanwhile.
  voice.wait = [](const std::function<bool()>& done, long long bound_ms) {
    platform::VirtualTime& time = *platform::VirtualTime::Current();
    // Steps of 5 ms match the streams' timers. The condition is tested before each step, so a wait
    // already done moves no time; a bound of 12 ms can run to 15.
    for (const long long until = time.Now() + bound_ms; !done() && time.Now() < until;) time.Advance(5);
  };
  voice_.reset(platform::New_Pcm_Recorder(std::move(voice)));
  platform::Set_Voice_Recorder(voice_.get());
}

// Each global is cleared before its object goes, and the gate goes before the engine it refers to.
// Resetting here, while the stream lists still exist, lets outputs and inputs make their final
// Stop.
RecordingAudioDevice::~RecordingAudioDevice() {
  platform::Set_Voice_Recorder(nullptr);
  voice_.reset();
  platform::Set_Audio_Engine(nullptr);
  gate_.reset();
  engine_.reset();
}

FakeVoiceRecorder::FakeVoiceRecorder() { platform::Set_Voice_Recorder(this); }
FakeVoiceRecorder::~FakeVoiceRecorder() { platform::Set_Voice_Recorder(nullptr); }

int FakeVoiceRecorder::Open_Element(std::uint32_t& id) {
  if (open_error) {
    id = 0;
    return open_error;
  }
  // Numbers only go up, so a closed id does not come back. Opening again without a close makes the
  // earlier id invalid.
  id = open_ = ++last_;
  calls << QStringLiteral("open %1").arg(id);
  return 0;
}
int FakeVoiceRecorder::Set_Format(std::uint32_t id, int bits, int rate) {
  calls << QStringLiteral("format %1 %2 %3").arg(id).arg(bits).arg(rate);
  // Zero needs its own test because open_ is zero when nothing is open, and the comparison alone
  // would accept it.
  if (id == 0 || id != open_) return platform::Mci_Err_Invalid_Device_Id;
  // The set is keyed by rate first, the reverse of the parameter order.
  return supported.count({rate, bits}) ? 0 : platform::Mci_Err_Out_Of_Range;
}
int FakeVoiceRecorder::Record(std::uint32_t id) {
  calls << QStringLiteral("record %1").arg(id);
  if (id == 0 || id != open_) return platform::Mci_Err_Invalid_Device_Id;
  return record_error;
}
int FakeVoiceRecorder::Stop(std::uint32_t id) {
  calls << QStringLiteral("stop %1").arg(id);
  return id != 0 && id == open_ ? 0 : platform::Mci_Err_Invalid_Device_Id;
}
int FakeVoiceRecorder::Play_From_Start(std::uint32_t id) {
  calls << QStringLiteral("play %1").arg(id);
  return id != 0 && id == open_ ? 0 : platform::Mci_Err_Invalid_Device_Id;
}
int FakeVoiceRecorder::Close(std::uint32_t id) {
  calls << QStringLiteral("close %1").arg(id);
  if (id == 0 || id != open_) return platform::Mci_Err_Invalid_Device_Id;
  // A second close of the same id therefore fails as an invalid device.
  open_ = 0;
  return 0;
}


}  // namespace test_support
