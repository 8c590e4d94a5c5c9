/*
 * Turns text commands into calls on the shared audio engine and keeps the error and the resting
 * position itself. Mode and Position ask the engine when it exists, so finding the state never
 * creates one. From and To are used up by whichever command comes next, even a failed or unknown
 * one.
 */
#include "platform/mci_control.h"

#include "platform/audio_engine.h"
#include "platform/paths.h"

namespace platform {

void MciControl::Set_Command(const QString& command) {
  const QString c = command.trimmed().toLower();
  error_ = 0;
  if (c == u"open") {
    error_ = Current_Audio_Engine().Open(Resolve_Path_Case(To_Slashes(fileName_)));
    position_ = 0;
    hasFrom_ = hasTo_ = false;
    return;
  }
  // Only an open file is closed, stopped or played: before the first one no engine is made.
  AudioEngine* engine = Audio_Engine_If_Made();
  const bool open = engine && engine->Is_Open();
  if (c == u"close") {
    if (engine) engine->Close();
    position_ = 0;
  } else if (c == u"stop") {
    if (open) Stop_Where_Played(*engine);
    else error_ = Mci_Err_Invalid_Device_Id;
  } else if (c == u"seek") {
    if (!open) error_ = Mci_Err_Invalid_Device_Id;
    else {
      Stop_Where_Played(*engine);
      // Without To, a seek only stops, and the position stays where playing had got to.
      if (hasTo_) position_ = std::max(to_, 0LL);
    }
  } else if (c == u"play") {
    if (!open) error_ = Mci_Err_Invalid_Device_Id;
    else {
      const long long from = hasFrom_ ? from_ : position_;
      const long long to = hasTo_ ? to_ : -1;
      // From 5000 with To 3000 is refused, and the position stays unchanged.
      if (to >= 0 && to < from) error_ = Mci_Err_Out_Of_Range;
      else error_ = engine->Play(from, to);
      // Stores the expected end as soon as playing starts: 2000 to 5000 stores 5000. Position asks
      // the engine while it plays and falls back on this value afterwards.
      if (error_ == 0) position_ = to >= 0 ? to : std::max(from, engine->Length_Ms());
    }
  }
  hasFrom_ = hasTo_ = false;
}

void MciControl::Stop_Where_Played(AudioEngine& engine) {
  // A range stopped half way stays where it had got to; one that ended stands at its end.
  if (engine.Playing()) {
    // Must be read before Stop, while the engine is still playing; a negative answer is ignored.
    const long long at = engine.Position_Ms();
    if (at >= 0) position_ = at;
  }
  engine.Stop();
}

int MciControl::Mode() const {
  const AudioEngine* engine = Audio_Engine_If_Made();
  if (!engine || !engine->Is_Open()) return Mci_Mode_Not_Open;
  return engine->Playing() ? Mci_Mode_Play : Mci_Mode_Stopped;
}

long long MciControl::Position() const {
  const AudioEngine* engine = Audio_Engine_If_Made();
  if (engine && engine->Is_Open() && engine->Playing()) {
    const long long at = engine->Position_Ms();
    if (at >= 0) return at;
  }
  return position_;
}

}  // namespace platform
