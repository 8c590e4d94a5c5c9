#include "platform/sound/sound_devices.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QBuffer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QTimer>

#include <memory>

namespace platform {

namespace {

class DeviceRecorder : public VoiceRecorder {
 public:
  int Open_Element(std::uint32_t& id) override {
    id = 0;
    if (QMediaDevices::defaultAudioInput().isNull()) return Mci_Err_Device_Not_Installed;
    Drop();
    id_ = ++lastId_;
    id = id_;
    return 0;
  }
  int Set_Format(std::uint32_t id, int bits, int rate) override {
    if (id == 0 || id != id_) return Mci_Err_Invalid_Device_Id;
    QAudioFormat f;
    f.setSampleRate(rate);
    f.setChannelCount(1);
    f.setSampleFormat(bits == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    if (!QMediaDevices::defaultAudioInput().isFormatSupported(f)) return Mci_Err_Out_Of_Range;
    format_ = f;
    return 0;
  }
  int Record(std::uint32_t id) override {
    if (id == 0 || id != id_ || !format_.isValid()) return Mci_Err_Invalid_Device_Id;
    Stop(id);
    data_.clear();
    buffer_ = std::make_unique<QBuffer>(&data_);
    buffer_->open(QIODevice::WriteOnly);
    source_ = std::make_unique<QAudioSource>(QMediaDevices::defaultAudioInput(), format_);
    source_->start(buffer_.get());
    if (source_->error() != QAudio::NoError) {
      source_.reset();
      return Mci_Err_Device_Not_Installed;
    }
    return 0;
  }
  int Stop(std::uint32_t id) override {
    if (id == 0 || id != id_) return Mci_Err_Invalid_Device_Id;
    if (source_) source_->stop();
    source_.reset();
    if (buffer_) buffer_->close();
    buffer_.reset();
    return 0;
  }
  int Play_From_Start(std::uint32_t id) override {
    if (id == 0 || id != id_) return Mci_Err_Invalid_Device_Id;
    const QAudioDevice out = QMediaDevices::defaultAudioOutput();
    if (out.isNull()) return Mci_Err_Device_Not_Installed;
    if (data_.isEmpty() || !format_.isValid()) return 0;
    QBuffer playback(&data_);
    playback.open(QIODevice::ReadOnly);
    QAudioSink sink(out, format_);
    QEventLoop loop;
    QObject::connect(&sink, &QAudioSink::stateChanged, &loop, [&](QAudio::State s) {
      if (s == QAudio::IdleState || s == QAudio::StoppedState) loop.quit();
    });
    // Never longer than the recording itself and a little more.
    const qint64 ms = format_.durationForBytes(static_cast<qint32>(data_.size())) / 1000 + 2000;
    QTimer::singleShot(static_cast<int>(ms), &loop, &QEventLoop::quit);
    sink.start(&playback);
    if (sink.error() == QAudio::NoError) loop.exec(QEventLoop::ExcludeUserInputEvents);
    sink.stop();
    return 0;
  }
  int Close(std::uint32_t id) override {
    if (id == 0 || id != id_) return Mci_Err_Invalid_Device_Id;
    Drop();
    return 0;
  }
  int Output_Device_Count() const override { return static_cast<int>(QMediaDevices::audioOutputs().size()); }
  int Input_Device_Count() const override { return static_cast<int>(QMediaDevices::audioInputs().size()); }

 private:
  void Drop() {
    if (id_) Stop(id_);
    id_ = 0;
    data_.clear();
    format_ = QAudioFormat();
  }
  std::uint32_t id_ = 0, lastId_ = 0;
  QAudioFormat format_;
  QByteArray data_;
  std::unique_ptr<QBuffer> buffer_;
  std::unique_ptr<QAudioSource> source_;
};

}  // namespace

VoiceRecorder* New_Device_Recorder() { return new DeviceRecorder; }

}  // namespace platform
