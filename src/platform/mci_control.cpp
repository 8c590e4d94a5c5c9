#include "platform/mci_control.h"

#include "platform/audio_engine.h"
#include "platform/paths.h"

namespace platform {

void MciControl::Set_Command(const QString& command) {
  AudioEngine& engine = Current_Audio_Engine();
  const QString c = command.trimmed().toLower();
  error_ = 0;
  if (c == u"open") {
    error_ = engine.Open(Resolve_Path_Case(To_Slashes(fileName_)));
    position_ = 0;
  } else if (c == u"close") {
    engine.Close();
    position_ = 0;
  } else if (c == u"stop") {
    if (engine.Is_Open()) engine.Stop();
    else error_ = Mci_Err_Invalid_Device_Id;
  } else if (c == u"seek") {
    if (!engine.Is_Open()) error_ = Mci_Err_Invalid_Device_Id;
    else {
      engine.Stop();
      if (hasTo_) position_ = std::max(to_, 0LL);
    }
  } else if (c == u"play") {
    if (!engine.Is_Open()) error_ = Mci_Err_Invalid_Device_Id;
    else {
      const long long from = hasFrom_ ? from_ : position_;
      const long long to = hasTo_ ? to_ : -1;
      if (to >= 0 && to < from) error_ = Mci_Err_Out_Of_Range;
      else error_ = engine.Play(from, to);
      if (error_ == 0) position_ = to >= 0 ? to : from;
    }
  }
  hasFrom_ = hasTo_ = false;
}

int MciControl::Mode() const {
  const AudioEngine& engine = Current_Audio_Engine();
  if (!engine.Is_Open()) return Mci_Mode_Not_Open;
  return engine.Playing() ? Mci_Mode_Play : Mci_Mode_Stopped;
}

long long MciControl::Position() const {
  const AudioEngine& engine = Current_Audio_Engine();
  if (engine.Is_Open() && engine.Playing()) {
    const long long at = engine.Position_Ms();
    if (at >= 0) return at;
  }
  return position_;
}

}  // namespace platform
