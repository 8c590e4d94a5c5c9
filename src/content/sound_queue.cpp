/*
 * Plays the queued sounds in order from a timer and runs two other delays, all owned by one hidden
 * window that is made on first use. Each tick of Timer_Äänisoitto reads the last index from its
 * Tag, adds one, starts that entry and waits for the entry's Delay, so the queue advances by time
 * and not by an end-of-sound event. Lopetuskello closes the exercise after the queue is no longer
 * busy, and TimerÄänitys ends a recording that reaches its limit.
 */
#include "content/sound_queue.h"

#include "content/clip_player.h"
#include "content/clip_tables.h"
#include "core/exercise_screens.h"
#include "content/package_clips.h"
#include "content/sound_services.h"
#include "content/voice_recording.h"
#include "platform/vb.h"

#include <QLabel>
#include <QPointer>

#include <algorithm>

namespace {
frmNappikuvat* instance = nullptr;
}

// An array with only element 0 counts as idle. UBound is asked only once the array is known to be
// allocated.
bool Sound_Queue_Busy() { return Sound_Queue.Allocated() && Sound_Queue.UBound() > 0; }

frmNappikuvat& frmNappikuvat::Instance() {
  if (!instance) instance = new frmNappikuvat;
  return *instance;
}

// Clearing the pointer lets a later Instance call build a new window. A reference obtained before
// this call must not be used after it.
void frmNappikuvat::Unload() {
  delete instance;
  instance = nullptr;
}

frmNappikuvat::frmNappikuvat() {
  setObjectName(QStringLiteral("frmNappikuvat"));
  auto surface = [this](const char* name) {
    auto* w = new platform::PictureBox(this);
    w->setObjectName(QString::fromUtf8(name));
    return w;
  };
  // The three surfaces of a set share one object name and are told apart by their Index property,
  // 0 to 2.
  auto faces = [&surface](const char* name) {
    Face_Stores out{};
    for (int i = 0; i < 3; ++i) {
      out[i] = surface(name);
      out[i]->setProperty("Index", i);
    }
    return out;
  };
  PictureTMP = surface("PictureTMP");
  picSysteemi = surface("picSysteemi");
  picTausta = surface("picTausta");
  PicLogin_Tausta = surface("PicLogin_Tausta");
  PicLogin_Kehys = surface("PicLogin_Kehys");
  PicLogin_OK = faces("PicLogin_OK");
  PicLogin_Peruuta = faces("PicLogin_Peruuta");
  PicLogin_Uusi = faces("PicLogin_Uusi");
  PicLogin_Muuta = faces("PicLogin_Muuta");
  PicLogin_Olemus = faces("PicLogin_Olemus");
  PicLogin_Lopeta = faces("PicLogin_Lopeta");
  PicLogin_TasoA = faces("PicLogin_TasoA");
  PicLogin_TasoK = faces("PicLogin_TasoK");
  PicLogin_TasoE = faces("PicLogin_TasoE");
  PicOlemus_TabValikkokuva = faces("PicOlemus_TabValikkokuva");
  PicOlemus_TabPainikepalkki = faces("PicOlemus_TabPainikepalkki");
  PicOlemus_TabHarjoitusteema = faces("PicOlemus_TabHarjoitusteema");
  PicOK = surface("PicOK");
  PicKyllä = surface("PicKyllä");
  PicEi = surface("PicEi");
  PicPeruuta = surface("PicPeruuta");
  fonttilabel = new QLabel(this);
  fonttilabel->setObjectName(QStringLiteral("fonttilabel"));
  lblAPU = new QLabel(this);
  lblAPU->setObjectName(QStringLiteral("lblAPU"));
  Lopetuskello.Set_Interval(3000);
  TimerÄänitys.Set_Interval(20000);
  // The handlers capture this, which works because the timers are members and go away together
  // with the window.
  Timer_Äänisoitto.On_Timer = [this] { Timer_Äänisoitto_Timer(); };
  Lopetuskello.On_Timer = [this] { Lopetuskello_Timer(); };
  TimerÄänitys.On_Timer = [this] { TimerÄänitys_Timer(); };
}

frmNappikuvat::~frmNappikuvat() = default;

void frmNappikuvat::Timer_Äänisoitto_Timer() {
  platform::VbTimer& timer = Timer_Äänisoitto;
  // The Tag is not advanced on this path, so a long recording that outlasts its Delay holds the
  // next entry back instead of skipping it.
  if (Mci_In_Use == u"True" && MCISoitin.Mode() == platform::Val(Mci_Mode_Playing)) {
    timer.Set_Interval(500);  // still playing: ask again in half a second
    return;
  }
  std::int16_t index = 0;
  try {
    // The Tag names the entry started last: "0" leads to entry 1 and "3" to entry 4. A Tag whose
    // conversion throws VbError ends the playback.
    index = platform::To_Int16(static_cast<long long>(platform::CInt(platform::Val(timer.Tag))) + 1);
  } catch (const platform::VbError&) {
    Stop_Playback();
    return;
  }
  // An index beyond UBound is the ordinary end of the queue: after the last entry's Delay, one
  // more tick arrives here and stops.
  if (!Sound_Queue.Allocated() || index > Sound_Queue.UBound() || index < Sound_Queue.LBound()) {
    Stop_Playback();
    return;
  }
  Sound_Queue_Position = index;
  timer.Tag = QString::number(index);
  // A copy, so the Delay used at the end of the tick is still this entry's even if the queue
  // changes while its sound is being started.
  const SoundQueueEntry entry = Sound_Queue[index];
  switch (entry.Kind) {
    case 4:
    case 5: {
      const ClipTableFile* table = Clip_Table(entry.Kind);
      if (table && table->Clips.In_Range(entry.Clip)) {
        const ClipRecord& clip = table->Clips[entry.Clip];
        // Playing begins 3 before the clip's listed start but not below 0: Start 500 gives 497,
        // Start 2 gives 0.
        const std::int32_t from = std::max(clip.Start - 3, 0);
        MCISoitin.Set_Command(Mci_Cmd_Stop);
        MCISoitin.Set_Notify(false);
        MCISoitin.Set_Wait(false);
        MCISoitin.Set_Shareable(false);
        // To serves two commands, first as the target of the Seek and then as the end of the Play,
        // so it has to be set again between them.
        MCISoitin.Set_To(from);
        MCISoitin.Set_Command(QStringLiteral("Seek"));
        MCISoitin.Set_From(from);
        MCISoitin.Set_To(clip.End);
        MCISoitin.Set_Command(Mci_Cmd_Play);
        Set_Clip_Range(from, clip.End);
      }
      break;
    }
    case 0:
    case 1:
    case 2:
    case 3:
    case 6: {
      std::int32_t kind = entry.Kind;
      std::int32_t source = 0, flag = 1;
      std::int16_t clip = entry.Clip;
      QString none;
      QString path = Sound_Stem_Folder + Sound_File_Suffix(kind, -1) + QStringLiteral(".snd");
      Play_Package_Clip(source, clip, flag, none, path);
      break;
    }
    default:
      break;  // an unknown kind plays nothing; its delay still passes
  }
  // The timer is off while its interval changes, so the new delay is counted from here, after the
  // sound has been started.
  timer.Set_Enabled(false);
  // A clip of no length (or a damaged negative one) must not stop the queue for good.
  timer.Set_Interval(std::max(entry.Delay, 1));
  timer.Set_Enabled(true);
}

void Arm_Deferred_Close() {
  frmNappikuvat& window = frmNappikuvat::Instance();
  if (window.Lopetuskello.Enabled() || window.Closing_Exercise()) return;
  window.Lopetuskello.Set_Enabled(true);
}

// Closes the exercise once its last sounds are over. Do_Events runs the event loop during the
// wait, so closing_ keeps a second tick from starting another close, and the Reset guard clears it
// on every way out, exceptions included.
void frmNappikuvat::Lopetuskello_Timer() {
  Lopetuskello.Set_Enabled(false);
  if (closing_) return;
  closing_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{closing_};
  // The screens visible before the wait are remembered; a QPointer becomes null if its screen is
  // deleted meanwhile. If there were some and none is visible afterwards, nothing is closed. If
  // none was visible at the start, the close still goes ahead.
  QList<QPointer<QWidget>> open;
  for (QWidget* w : Loaded_Exercise_Screens())
    if (w->isVisible()) open.append(w);
  while (Sound_Queue_Busy()) platform::Do_Events();
  // The learner may have left the exercise while its last sounds played; it is closed once only.
  if (!open.isEmpty() && std::none_of(open.begin(), open.end(), [](const QPointer<QWidget>& w) {
        return w && w->isVisible();
      }))
    return;
  // The recording ends first, the close service runs while the screens are still loaded, and the
  // unloading comes last.
  Stop_Recording();
  if (auto& close = Current_Sound_Services().close_exercise) close();
  Unload_Exercise_Screens();
}

// Turning the timer off first makes the limit fire once per recording; Start_Recording arms it
// again.
void frmNappikuvat::TimerÄänitys_Timer() {
  TimerÄänitys.Set_Enabled(false);
  Stop_Recording();
  if (auto& bar = Current_Sound_Services().recording_limit_reached) bar();
}
