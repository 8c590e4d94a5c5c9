/*
 * Cuts one clip out of a sound file by the offsets in its companion file and hands the bytes to
 * the audio engine. Playing is guarded by one busy flag and uses one shared clip buffer; the
 * engine is stopped before that buffer is cleared or replaced. Play_Sound_Item takes another
 * route, through the window's player control. Stop_Playback stops the engine's clip, stops the
 * control when it is in use, and empties the sound queue.
 */
#include "content/package_clips.h"

#include "content/clip_player.h"
#include "content/clip_tables.h"
#include "content/folder_finder.h"
#include "content/sound_queue.h"
#include "content/sound_services.h"
#include "core/current_exercise.h"
#include "platform/audio_engine.h"
#include "platform/paths.h"

#include <QFile>
#include <QtEndian>

namespace {

// The text after the last dot is replaced: "A.snd" gives "A.IND", and a path with no dot gets
// ".IND" appended.
QString Offset_File_Of(const QString& sndPath) {
  const qsizetype dot = sndPath.lastIndexOf(u'.');
  return (dot < 0 ? sndPath + u'.' : sndPath.left(dot + 1)) + QStringLiteral("IND");
}

QString On_Disk(const QString& path) { return platform::Resolve_Path_Case(platform::To_Slashes(path)); }

}  // namespace

QByteArray Read_Package_Clip(const QString& sndPath, int N) {
  if (!Data_File_Exists(sndPath) || N <= 0) return {};
  QFile ind(On_Disk(Offset_File_Of(sndPath)));
  if (!ind.open(QIODevice::ReadOnly)) return {};
  const qint64 count = ind.size() / 4;
  auto record = [&](qint64 n) -> qint64 {
    // Record 3 is read at byte 8. A number out of range, a failed seek or a short read gives 0,
    // the same value that marks an absent clip.
    if (n < 1 || n > count || !ind.seek((n - 1) * 4)) return 0;
    const QByteArray raw = ind.read(4);
    return raw.size() == 4 ? qFromLittleEndian<qint32>(raw.constData()) : 0;
  };
  const qint64 start = record(N);
  if (start == 0) return {};
  QFile snd(On_Disk(sndPath));
  if (!snd.open(QIODevice::ReadOnly)) return {};
  // The clip ends where the next clip that exists begins, or at the end of the file.
  qint64 end = snd.size() + 1;
  // Zero records are skipped: with starts 101, 0 and 301, clip 1 ends at 301, so 200 bytes are
  // read from position 100.
  for (qint64 n = N + 1; n <= count; ++n) {
    if (const qint64 next = record(n)) {
      end = next;
      break;
    }
  }
  const qint64 length = end - start;
  if (length <= 0 || start < 1 || start - 1 + length > snd.size()) return {};  // beyond the file: nothing
  if (!snd.seek(start - 1)) return {};
  QByteArray bytes = snd.read(length);
  if (bytes.size() != length) return {};
  return bytes;
}

void Play_Package_Clip(std::int32_t& selector, std::int16_t& N, std::int32_t& flag, QString&, QString& path) {
  if (Package_Clip_Busy != 0) return;
  // Held for the whole call and cleared by Release on every return, so a call that arrives
  // meanwhile leaves at once.
  Package_Clip_Busy = -1;
  struct Release {
    ~Release() { Package_Clip_Busy = 0; }
  } release;

  platform::AudioEngine& engine = platform::Current_Audio_Engine();
  engine.Stop_Clip();
  Package_Clip_Memory.clear();

  QString file = path;
  if (file.isEmpty() && (selector == 1 || selector == 2)) {
    std::int32_t k = -1;
    file = Sound_Stem_Folder + Sound_File_Suffix(k, selector == 1 ? 4 : 5) + QStringLiteral(".snd");
  }
  QByteArray clip = Read_Package_Clip(file, N);
  if (clip.isEmpty()) return;
  Package_Clip_Memory = std::move(clip);
  engine.Play_Clip(Package_Clip_Memory, flag);
}

std::int16_t Stop_Playback() {
  frmNappikuvat& window = frmNappikuvat::Instance();
  window.Timer_Äänisoitto.Set_Enabled(false);
  window.Timer_Äänisoitto.Tag.clear();
  if (Mci_In_Use == u"True") window.MCISoitin.Set_Command(Mci_Cmd_Stop);
  if (platform::AudioEngine* engine = platform::Audio_Engine_If_Made()) engine->Stop_Clip();
  Sound_Queue_Position = 0;
  Sound_Queue.ReDim(0, 0);
  return 1;
}

void Play_Sound_Item(std::int32_t& item_kind, std::int16_t& clip, std::int32_t& flag) {
  if (Mci_Cmd_Play_Range.isEmpty()) Init_MCI_Commands();
  // item_kind is a reference, so this change from 1 to 2 reaches the caller as well.
  if (item_kind == 1 && Eat_File_Loaded != 0) item_kind = 2;
  if (clip <= 0) return;
  QString text = QString::number(clip);
  frmNappikuvat& window = frmNappikuvat::Instance();
  if (item_kind == 1) Play_Sound_Clip(window.MCISoitin, text, -2, 4, flag);
  else if (item_kind == 2) Play_Sound_Clip(window.MCISoitin, text, -2, 5, flag);
}
