/*
 * Keeps one voice recording at a time in memory and plays it back through the functions of a
 * Voice_Device. The calls go in order: open an element, set its format, record, stop, play. Each
 * call on an element checks its id against the current one, and opening another drops the earlier
 * element with its samples. An open sink_ marks a running recording, during which playback does
 * nothing.
 */
#include "platform/sound/pcm_recorder.h"

#include "platform/audio_engine.h"

#include <QBuffer>
#include <QByteArray>

namespace platform {

namespace {

class PcmRecorder : public VoiceRecorder {
 public:
  explicit PcmRecorder(Voice_Device device) : device_(std::move(device)) {}
  ~PcmRecorder() override { Drop(); }

  int Open_Element(std::uint32_t& id) override {
    id = 0;
    if (Input_Device_Count() == 0) return Mci_Err_Device_Not_Installed;
    Drop();
    // Numbers go on rising after a close, so an id kept from an earlier element no longer matches.
    id_ = ++lastId_;
    id = id_;
    return 0;
  }
  int Set_Format(std::uint32_t id, int bits, int rate) override {
    if (id == 0 || id != id_) return Mci_Err_Invalid_Device_Id;
    if ((bits != 8 && bits != 16) || rate <= 0 || !device_.input_takes || !device_.input_takes(rate, bits))
      return Mci_Err_Out_Of_Range;
    rate_ = rate;
    bits_ = bits;
    return 0;
  }
  int Record(std::uint32_t id) override {
    if (id == 0 || id != id_ || rate_ == 0) return Mci_Err_Invalid_Device_Id;
    // A running input must end before data_ is cleared, since its sink writes into that same
    // array.
    Stop(id);
    data_.clear();
    sink_ = std::make_unique<QBuffer>(&data_);
    sink_->open(QIODevice::WriteOnly);
    input_ = device_.new_input ? device_.new_input() : nullptr;
    if (!input_ || !input_->Start(rate_, bits_, sink_.get())) {
      input_.reset();
      sink_.reset();
      return Mci_Err_Device_Not_Installed;
    }
    return 0;
  }
  int Stop(std::uint32_t id) override {
    if (id == 0 || id != id_) return Mci_Err_Invalid_Device_Id;
    // The input stops before its sink closes, so that it has somewhere to write to the end. data_
    // stays for playback.
    if (input_) input_->Stop();
    input_.reset();
    if (sink_) sink_->close();
    sink_.reset();
    return 0;
  }
  int Play_From_Start(std::uint32_t id) override {
    if (id == 0 || id != id_) return Mci_Err_Invalid_Device_Id;
    if (Output_Device_Count() == 0) return Mci_Err_Device_Not_Installed;
    if (data_.isEmpty() || rate_ == 0 || sink_) return 0;
    // The outputs play 16-bit samples: an 8-bit recording is widened.
    QByteArray pcm;
    if (bits_ == 8) {
      pcm.resize(data_.size() * 2);
      auto* out = reinterpret_cast<std::int16_t*>(pcm.data());
      // Moves the unsigned middle to zero and scales up: 0 becomes -32768, 128 becomes 0 and 255
      // becomes 32512.
      for (qsizetype i = 0; i < data_.size(); ++i)
        out[i] = static_cast<std::int16_t>((static_cast<int>(static_cast<unsigned char>(data_[i])) - 128) * 256);
    } else {
      // An odd last byte is half a sample and is left out.
      pcm = data_.left(data_.size() - data_.size() % 2);
    }
    QBuffer playback(&pcm);
    playback.open(QIODevice::ReadOnly);
    std::unique_ptr<Pcm_Output> output = device_.new_output ? device_.new_output() : nullptr;
    const Pcm_Format format{rate_, 1};
    if (!output || !output->Start(format, &playback)) return 0;
    // Never longer than the recording itself and a little more.
    if (device_.wait) device_.wait([&] { return !output->Playing(); }, Pcm_Bytes_To_Ms(pcm.size(), format) + 2000);
    // The output reads from playback and pcm, both local to this call, so it must let go of them
    // before the return, also when the wait ran out.
    output->Stop();
    return 0;
  }
  int Close(std::uint32_t id) override {
    if (id == 0 || id != id_) return Mci_Err_Invalid_Device_Id;
    Drop();
    return 0;
  }
  int Output_Device_Count() const override { return device_.output_count ? device_.output_count() : 0; }
  int Input_Device_Count() const override { return device_.input_count ? device_.input_count() : 0; }

 private:
  // Stop comes first because it refuses an id that is no longer current. A rate of 0 then makes
  // Record refuse until a format is set again.
  void Drop() {
    if (id_) Stop(id_);
    id_ = 0;
    data_.clear();
    rate_ = bits_ = 0;
  }

  Voice_Device device_;
  std::uint32_t id_ = 0, lastId_ = 0;
  int rate_ = 0, bits_ = 0;
  QByteArray data_;
  std::unique_ptr<QBuffer> sink_;  // open while a recording runs
  std::unique_ptr<Pcm_Input> input_;
};

}  // namespace

VoiceRecorder* New_Pcm_Recorder(Voice_Device device) { return new PcmRecorder(std::move(device)); }

}  // namespace platform
