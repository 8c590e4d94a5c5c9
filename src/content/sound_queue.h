#pragma once
// The sound queue and the hidden tool window frmNappikuvat: the player
// control of long recordings, work surfaces, the measuring labels and the three
// timers (the queue, the deferred close of an exercise, the recording limit).
#include "core/program_settings.h"  // Mci_In_Use
#include "platform/mci_control.h"
#include "platform/picture_box.h"
#include "platform/vb_array.h"
#include "platform/vb_timer.h"

#include <QString>
#include <QWidget>

#include <array>

#include <cstdint>

class QLabel;

struct SoundQueueEntry {
  std::int32_t Flag = 0;   // 1: a later item request may replace this entry
  std::int16_t Clip = 0;
  std::int32_t Delay = 0;  // ms until the next entry starts
  std::int32_t Kind = 0;   // sound kind 0..6
};

// Entries 1..UBound are played in order; element 0 is never played.
inline platform::VbArray<SoundQueueEntry> Sound_Queue;
inline std::int16_t Sound_Queue_Position = 0;
// The folder of the sound files, ending in "/"; starts as Sound_Folder.
inline QString Sound_Stem_Folder;

// True when the queue holds an entry to play.
bool Sound_Queue_Busy();

// The one way a screen starts the deferred close of its finished exercise:
// Lopetuskello closes it 3 s later (after the queue's last sound). Does nothing
// while the close is armed already (a second arming must not push it back) or
// while its tick is closing the exercise, so an exercise is closed once. A
// screen stops its own step timers before it calls this; Exercise_Screen's
// Start_Deferred_Close does both. A screen cancels a close that has not come
// with Lopetuskello.Set_Enabled(false) (its load and its ppPalaa do).
void Arm_Deferred_Close();

class frmNappikuvat : public QWidget {
 public:
  // Made on first use, never shown; lives until the program ends.
  static frmNappikuvat& Instance();
  // Destroys the window (at exit, and between tests).
  static void Unload();

  platform::MciControl MCISoitin;
  platform::VbTimer Timer_Äänisoitto;  // no interval until the queue starts it
  platform::VbTimer Lopetuskello;      // 3000 ms
  platform::VbTimer TimerÄänitys;      // 20000 ms

  platform::PictureBox* PictureTMP;  // the work picture of the picture loaders
  platform::PictureBox* picSysteemi;
  platform::PictureBox* picTausta;
  QLabel* fonttilabel;  // text measuring
  QLabel* lblAPU;
  // Stored pictures of the login window, its look chooser and the dialog buttons.
  platform::PictureBox* PicLogin_Tausta;
  platform::PictureBox* PicLogin_Kehys;
  // Three faces each: 0 normal, 1 pressed or selected, 2 disabled.
  using Face_Stores = std::array<platform::PictureBox*, 3>;
  Face_Stores PicLogin_OK;
  Face_Stores PicLogin_Peruuta;
  Face_Stores PicLogin_Uusi;
  Face_Stores PicLogin_Muuta;
  Face_Stores PicLogin_Olemus;
  Face_Stores PicLogin_Lopeta;
  Face_Stores PicLogin_TasoA;
  Face_Stores PicLogin_TasoK;
  Face_Stores PicLogin_TasoE;
  Face_Stores PicOlemus_TabValikkokuva;
  Face_Stores PicOlemus_TabPainikepalkki;
  Face_Stores PicOlemus_TabHarjoitusteema;
  platform::PictureBox* PicOK;
  platform::PictureBox* PicKyllä;
  platform::PictureBox* PicEi;
  platform::PictureBox* PicPeruuta;

  // True while Lopetuskello_Timer is closing the exercise (it waits for the
  // queue with the event loop running, so screens' events arrive inside it).
  bool Closing_Exercise() const { return closing_; }

  void Timer_Äänisoitto_Timer();
  void Lopetuskello_Timer();
  void TimerÄänitys_Timer();

 private:
  bool closing_ = false;
  frmNappikuvat();
  ~frmNappikuvat() override;
};
