#pragma once
// The sound output of the program: the player of long recordings (one open
// MP3 file, ranges in milliseconds) and the clip player (a complete MP3 clip
// held in memory). Both decode with libmpg123 and play through QAudioSink, in
// the sound module (sound_module.h). Without an output device, or without the
// module, the engine plays nothing and stays silent.
// Tests put a fake in place that records the calls.
#include <QByteArray>
#include <QString>

namespace platform {

// Error numbers of the player, in the classic multimedia numbering.
inline constexpr int Mci_Err_Invalid_Device_Id = 257;
inline constexpr int Mci_Err_File_Not_Found = 275;
inline constexpr int Mci_Err_Invalid_File = 296;
inline constexpr int Mci_Err_Device_Not_Installed = 306;
inline constexpr int Mci_Err_Out_Of_Range = 282;

class AudioEngine {
 public:
  virtual ~AudioEngine() = default;

  // The recording player: one file open at a time.
  virtual int Open(const QString& path) = 0;  // 0, or an error number
  virtual void Close() = 0;
  // Plays from..to in milliseconds in the background; to < 0 plays to the end.
  virtual int Play(long long fromMs, long long toMs) = 0;
  virtual void Stop() = 0;
  virtual bool Is_Open() const = 0;
  virtual bool Playing() const = 0;
  // The length of the open file in milliseconds (0 when none is open).
  virtual long long Length_Ms() = 0;
  // Where a range that is playing has got to, in milliseconds of the file;
  // -1 when nothing plays or the engine cannot tell.
  virtual long long Position_Ms() const { return -1; }

  // The clip player: starts a complete MP3 clip and returns at once.
  virtual void Play_Clip(const QByteArray& mp3, int flag) = 0;
  virtual void Stop_Clip() = 0;
  virtual bool Clip_Playing() const = 0;

  virtual int Output_Device_Count() const = 0;
};

// The engine in use: the real one unless a test has put its own in place. The
// real one is made at the first call, which loads the sound module.
AudioEngine& Current_Audio_Engine();
// The engine in use if one is in place or has been made, else nullptr: nothing
// plays before the first sound, so stopping or closing needs no engine.
AudioEngine* Audio_Engine_If_Made();
void Set_Audio_Engine(AudioEngine* engine);  // nullptr restores the real engine

}  // namespace platform
