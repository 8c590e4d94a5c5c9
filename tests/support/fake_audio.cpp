#include "support/fake_audio.h"

#include <QApplication>
#include <QFileInfo>

namespace test_support {

FakeAudioEngine::FakeAudioEngine() { platform::Set_Audio_Engine(this); }
FakeAudioEngine::~FakeAudioEngine() { platform::Set_Audio_Engine(nullptr); }

QStringList FakeAudioEngine::Plays() const {
  QStringList out;
  for (const QString& c : calls)
    if (c != u"stop" && c != u"stop clip") out << c;
  return out;
}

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

FakeVoiceRecorder::FakeVoiceRecorder() { platform::Set_Voice_Recorder(this); }
FakeVoiceRecorder::~FakeVoiceRecorder() { platform::Set_Voice_Recorder(nullptr); }

int FakeVoiceRecorder::Open_Element(std::uint32_t& id) {
  if (open_error) {
    id = 0;
    return open_error;
  }
  id = open_ = ++last_;
  calls << QStringLiteral("open %1").arg(id);
  return 0;
}
int FakeVoiceRecorder::Set_Format(std::uint32_t id, int bits, int rate) {
  calls << QStringLiteral("format %1 %2 %3").arg(id).arg(bits).arg(rate);
  if (id == 0 || id != open_) return platform::Mci_Err_Invalid_Device_Id;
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
  open_ = 0;
  return 0;
}


}  // namespace test_support
