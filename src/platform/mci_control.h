#pragma once
// The multimedia player control of the hidden tool window: the program drives
// it by properties (FileName, From, To, Notify, Wait, Shareable) and commands
// ("Open", "Close", "Play", "Stop", "Seek", any letter case), and reads Mode
// and Error, with positions in milliseconds. It plays through the audio engine.
#include <QString>

namespace platform {

class AudioEngine;

inline constexpr int Mci_Mode_Not_Open = 524;
inline constexpr int Mci_Mode_Stopped = 525;
inline constexpr int Mci_Mode_Play = 526;

class MciControl {
 public:
  // The command: "Open" opens FileName, "Close" closes it, "Seek" moves to To,
  // "Play" plays From (else the current position) to To (else the end), "Stop"
  // stops. From and To count for the next command only, as on the classic control.
  void Set_Command(const QString& command);

  QString FileName() const { return fileName_; }
  void Set_FileName(const QString& name) { fileName_ = name; }
  void Set_From(long long ms) { from_ = ms; hasFrom_ = true; }
  void Set_To(long long ms) { to_ = ms; hasTo_ = true; }
  void Set_Notify(bool on) { notify_ = on; }
  void Set_Wait(bool on) { wait_ = on; }
  void Set_Shareable(bool on) { shareable_ = on; }

  int Mode() const;
  int Error() const { return error_; }
  // While a range plays, where it has got to; after a stop, where it was
  // stopped; after a range played to its end, that end.
  long long Position() const;

 private:
  void Stop_Where_Played(AudioEngine& engine);

  QString fileName_;
  long long from_ = 0, to_ = 0, position_ = 0;
  bool hasFrom_ = false, hasTo_ = false;
  bool notify_ = false, wait_ = false, shareable_ = false;
  int error_ = 0;
};

}  // namespace platform
