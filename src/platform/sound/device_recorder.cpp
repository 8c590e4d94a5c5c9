/*
 * Fills a Voice_Device with functions over Qt Multimedia and builds the learner's voice recorder
 * on it. The recorder first asks input_takes about a format and later starts a new input with the
 * same rate and sample size, so both build their QAudioFormat in one place. The default input is
 * looked up afresh each time, not kept.
 */
#include "platform/sound/sound_devices.h"

#include "platform/sound/pcm_recorder.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QEventLoop>
#include <QMediaDevices>
#include <QTimer>

#include <memory>

namespace platform {

namespace {

QAudioFormat Audio_Format(int rate, int bits) {
  QAudioFormat f;
  f.setSampleRate(rate);
  f.setChannelCount(1);
  // The 8-bit form must stay unsigned: the recorder's playback takes 128 as silence when it widens
  // the samples.
  f.setSampleFormat(bits == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
  return f;
}

// The default input device, recording into the sink.
class SourceInput : public Pcm_Input {
 public:
  ~SourceInput() override { Stop(); }
  bool Start(int rate, int bits, QIODevice* sink) override {
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) return false;
    source_ = std::make_unique<QAudioSource>(device, Audio_Format(rate, bits));
    source_->start(sink);
    // QAudioSource tells of a failed start through error(), as start() returns nothing.
    if (source_->error() != QAudio::NoError) {
      source_.reset();
      return false;
    }
    return true;
  }
  void Stop() override {
    if (source_) source_->stop();
    source_.reset();
  }

 private:
  std::unique_ptr<QAudioSource> source_;
};

}  // namespace

VoiceRecorder* New_Device_Recorder() {
  Voice_Device device;
  device.input_count = [] { return static_cast<int>(QMediaDevices::audioInputs().size()); };
  device.output_count = [] { return static_cast<int>(QMediaDevices::audioOutputs().size()); };
  device.input_takes = [](int rate, int bits) {
    const QAudioDevice input = QMediaDevices::defaultAudioInput();
    return !input.isNull() && input.isFormatSupported(Audio_Format(rate, bits));
  };
  device.new_input = [] { return std::unique_ptr<Pcm_Input>(new SourceInput); };
  // The voice plays on a line of its own, which stays open from its first playback on.
  device.new_output = [] { return New_Line_Output(2); };
  // Runs a nested event loop, so the caller stays on the stack while timers and audio events are
  // served. The condition is tested every 10 ms; the single-shot limit ends the wait if it never
  // holds.
  device.wait = [](const std::function<bool()>& done, long long bound_ms) {
    if (done()) return;
    QEventLoop loop;
    QTimer poll, limit;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
      if (done()) loop.quit();
    });
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(10);
    limit.setSingleShot(true);
    limit.start(static_cast<int>(bound_ms));
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  };
  return New_Pcm_Recorder(std::move(device));
}

}  // namespace platform
