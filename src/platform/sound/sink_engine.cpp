#include "platform/sound/sound_devices.h"

#include "platform/sound/mp3_decoder.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QFileInfo>
#include <QIODevice>
#include <QMediaDevices>

#include <memory>

namespace platform {

namespace {

// Hands decoded PCM to the sink as it asks for it, so that a long range starts
// as quickly as a short one; ends at the range's last frame.
class PcmPullDevice : public QIODevice {
 public:
  PcmPullDevice(std::unique_ptr<Mp3Stream> stream, long long limitBytes)
      : stream_(std::move(stream)), left_(limitBytes) {
    open(QIODevice::ReadOnly);
  }
  bool isSequential() const override { return true; }
  bool atEnd() const override { return finished_; }
  qint64 bytesAvailable() const override { return finished_ ? 0 : 65536 + QIODevice::bytesAvailable(); }

 protected:
  qint64 readData(char* data, qint64 maxlen) override {
    if (finished_) return 0;
    long long want = maxlen;
    if (left_ >= 0) want = std::min(want, left_);
    const long long n = want > 0 ? stream_->Read(data, want) : 0;
    if (left_ >= 0) left_ -= n;
    if (n <= 0) finished_ = true;
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  std::unique_ptr<Mp3Stream> stream_;
  long long left_;  // bytes still to play; -1 for the rest of the stream
  bool finished_ = false;
};

class Output {
 public:
  void Start(std::unique_ptr<Mp3Stream> stream, long long limitBytes) {
    Stop();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return;
    QAudioFormat format;
    format.setSampleRate(stream->Format().rate);
    format.setChannelCount(stream->Format().channels);
    format.setSampleFormat(QAudioFormat::Int16);
    source_ = std::make_unique<PcmPullDevice>(std::move(stream), limitBytes);
    sink_ = std::make_unique<QAudioSink>(device, format);
    sink_->start(source_.get());
  }
  void Stop() {
    if (sink_) sink_->stop();
    sink_.reset();
    source_.reset();
  }
  // Milliseconds the sink has played since Start.
  long long Played_Ms() const { return sink_ ? sink_->processedUSecs() / 1000 : 0; }
  bool Playing() const {
    // Active until the sink has played out what it holds, after the source has ended.
    return sink_ && sink_->state() == QAudio::ActiveState;
  }

 private:
  std::unique_ptr<PcmPullDevice> source_;
  std::unique_ptr<QAudioSink> sink_;
};

class SinkEngine : public AudioEngine {
 public:
  int Open(const QString& path) override {
    Close();
    if (!QFileInfo(path).isFile()) return Mci_Err_File_Not_Found;
    Mp3Stream probe;
    if (!probe.Open_File(path)) return Mci_Err_Invalid_File;
    path_ = path;
    length_ = probe.Length_Ms();
    return 0;
  }
  void Close() override {
    recording_.Stop();
    path_.clear();
    length_ = 0;
  }
  int Play(long long fromMs, long long toMs) override {
    if (path_.isEmpty()) return Mci_Err_Invalid_Device_Id;
    if (Output_Device_Count() == 0) return 0;  // nothing to play on; the range simply passes
    auto stream = std::make_unique<Mp3Stream>();
    if (!stream->Open_File(path_)) return Mci_Err_Invalid_File;
    fromMs = std::max(fromMs, 0LL);
    if (!stream->Seek_Ms(fromMs)) return Mci_Err_Out_Of_Range;
    const long long limit = toMs < 0 ? -1 : Ms_To_Pcm_Bytes(std::max(toMs - fromMs, 0LL), stream->Format());
    recording_.Start(std::move(stream), limit);
    playFrom_ = fromMs;
    return 0;
  }
  void Stop() override { recording_.Stop(); }
  bool Is_Open() const override { return !path_.isEmpty(); }
  bool Playing() const override { return recording_.Playing(); }
  long long Length_Ms() override { return std::max(length_, 0LL); }
  long long Position_Ms() const override { return Playing() ? playFrom_ + recording_.Played_Ms() : -1; }

  void Play_Clip(const QByteArray& mp3, int) override {
    clip_.Stop();
    if (Output_Device_Count() == 0) return;
    auto stream = std::make_unique<Mp3Stream>();
    if (!stream->Open_Bytes(mp3)) return;  // a damaged clip is not heard
    clip_.Start(std::move(stream), -1);
  }
  void Stop_Clip() override { clip_.Stop(); }
  bool Clip_Playing() const override { return clip_.Playing(); }

  int Output_Device_Count() const override { return static_cast<int>(QMediaDevices::audioOutputs().size()); }

 private:
  QString path_;
  long long length_ = 0;
  long long playFrom_ = 0;
  Output recording_, clip_;
};

}  // namespace

AudioEngine* New_Sink_Engine() { return new SinkEngine; }

}  // namespace platform
