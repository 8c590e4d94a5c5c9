#include "platform/sound/pcm_engine.h"

#include <QFileInfo>

#include <algorithm>

namespace platform {

namespace {

// Hands decoded PCM to the output as it asks for it, so that a long range starts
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
    // A device may ask for nothing (less than one frame); that is not the end.
    if (finished_ || maxlen <= 0) return 0;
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

// One range or clip at a time on its own output.
class Track {
 public:
  Track(const Pcm_Device& device, int line) : device_(device), line_(line) {}
  void Start(std::unique_ptr<Mp3Stream> stream, long long limitBytes) {
    Stop();
    const Pcm_Format format = stream->Format();
    source_ = std::make_unique<PcmPullDevice>(std::move(stream), limitBytes);
    output_ = device_.new_output ? device_.new_output(line_) : nullptr;
    if (!output_ || !output_->Start(format, source_.get())) Stop();
  }
  void Stop() {
    if (output_) output_->Stop();
    output_.reset();
    source_.reset();
  }
  long long Played_Ms() const { return output_ ? output_->Played_Ms() : 0; }
  bool Playing() const { return output_ && output_->Playing(); }

 private:
  const Pcm_Device& device_;
  int line_;
  std::unique_ptr<PcmPullDevice> source_;
  std::unique_ptr<Pcm_Output> output_;
};

class PcmEngine : public AudioEngine {
 public:
  explicit PcmEngine(Pcm_Device device) : device_(std::move(device)), recording_(device_, 0), clip_(device_, 1) {}
  ~PcmEngine() override {
    recording_.Stop();
    clip_.Stop();
  }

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

  int Output_Device_Count() const override { return device_.output_count ? device_.output_count() : 0; }

 private:
  Pcm_Device device_;
  QString path_;
  long long length_ = 0;
  long long playFrom_ = 0;
  Track recording_, clip_;
};

}  // namespace

AudioEngine* New_Pcm_Engine(Pcm_Device device) { return new PcmEngine(std::move(device)); }

}  // namespace platform
