/*
 * Plays sound clips by one of two roads, chosen by whether the kind's sound file opens on the
 * player control. Kinds 4 and 5 name a record by its index and go to the timed sound queue when
 * the file opens, otherwise to the package player. The other kinds look a clip up by its id,
 * within the current exercise's range where there is one, and play on the control or, failing
 * that, fill the queue. The queue, its position, its timer and the sound folder are shared state.
 */
#include "content/clip_player.h"

#include "content/clip_tables.h"
#include "content/folder_finder.h"
#include "content/package_clips.h"
#include "content/sound_queue.h"
#include "content/sound_services.h"
#include "core/display_settings.h"
#include "core/program_settings.h"
#include "platform/vb.h"

#include "core/current_exercise.h"

#include <algorithm>
#include <optional>

namespace {

// The learner's sound switch, and the course's own when it has no sound at all.
bool Sounds_On() { return Display_Settings.Sound_Settings.Sounds_On != 0 && Ini_Sound != 0; }

int Current_Exercise() { return Current_Exercise_Number; }

// To is used twice: first as the target of the seek, then as the end of the range to play. It must
// therefore be set again between the two commands.
void Play_On_Player(platform::MciControl& player, std::int32_t from, std::int32_t to) {
  player.Set_Command(QStringLiteral("Stop"));
  player.Set_Notify(false);
  player.Set_Wait(false);
  player.Set_Shareable(false);
  player.Set_To(from);
  player.Set_Command(QStringLiteral("Seek"));
  player.Set_From(from);
  player.Set_To(to);
  player.Set_Command(QStringLiteral("Play"));
  Set_Clip_Range(from, to);
}

// A record's package number as a queue clip number; a number that does not fit is no clip.
std::optional<std::int16_t> Queue_Clip(const ClipRecord& r) {
  // 40000, for example, gives no clip, where a bare cast would wrap to a negative number.
  if (!platform::Fits_Int16(r.Package_Clip)) return std::nullopt;
  return static_cast<std::int16_t>(r.Package_Clip);
}

void Start_Queue_Timer() {
  platform::VbTimer& timer = frmNappikuvat::Instance().Timer_Äänisoitto;
  timer.Tag.clear();
  timer.Set_Enabled(false);
  timer.Set_Interval(1);
  timer.Set_Enabled(true);
}

}  // namespace

// A kind_in of -1 keeps the kind already in kind_out. With 4 passed in, kind_out becomes 4 and the
// suffix is "_easy". Kinds 0, 2 and 3 share one file. An unknown kind gets the bare product code.
QString Sound_File_Suffix(std::int32_t& kind_out, std::int32_t kind_in) {
  if (kind_in != -1) kind_out = kind_in;
  static const char* const suffixes[] = {"_TXT", "_AU", "_TXT", "_TXT", "_easy", "_sk", "_pal"};
  // The rules are tried in this order, on either argument.
  static const int order[] = {0, 1, 3, 2, 4, 5, 6};
  for (int k : order) {
    if (kind_out == k || kind_in == k) {
      kind_out = k;
      return Product_Code + QString::fromLatin1(suffixes[k]);
    }
  }
  return Product_Code;
}

bool Open_Sound_File(std::int32_t kind) {
  std::int32_t k = -1;
  const QString name = Sound_File_Suffix(k, kind) + QStringLiteral(".snd");
  // A folder found by the search replaces the shared stem folder, so later lookups start there
  // too.
  if (!Data_File_Exists(Sound_Stem_Folder + name)) {
    const QString folder = Find_Data_Folder(name, false);
    if (!folder.isEmpty()) Sound_Stem_Folder = folder;
  }
  const QString path = Sound_Stem_Folder + name;
  platform::MciControl& player = frmNappikuvat::Instance().MCISoitin;
  if (player.FileName() == path) return true;
  player.Set_Command(QStringLiteral("Close"));
  player.Set_FileName(path);
  player.Set_Command(QStringLiteral("Open"));
  if (player.Error() == 0) return true;
  // The name is cleared so that the next call tries to open the file again; left in place, it
  // would pass the test above as already open.
  player.Set_FileName(QString());
  return false;
}

std::int32_t Play_Sound_Clip(platform::MciControl& player, QString& clip, std::int32_t Range_End, std::int32_t kind,
                             std::int32_t flag) {
  if (!Sounds_On() || clip.isEmpty()) return 0;
  const bool ok = Open_Sound_File(kind);
  Mci_In_Use = ok ? QStringLiteral("True") : QStringLiteral("False");
  const ClipTableFile* table = Clip_Table(kind);
  static const platform::VbArray<ClipRecord> no_clips;
  const platform::VbArray<ClipRecord>& clips = table ? table->Clips : no_clips;

  // Here the clip text is the record's index, "12" meaning record 12, and Range_End is not used.
  // This branch returns 0 throughout; the length is left in Last_Clip_Length.
  if (kind == 4 || kind == 5) {
    std::int16_t n = 0;
    try {
      n = platform::CInt(platform::Val(clip));
    } catch (const platform::VbError&) {
      Last_Clip_Length = 0;
      return 0;  // a number beyond 16 bits names no record
    }
    if (!clips.In_Range(n)) {
      Last_Clip_Length = 0;
      return 0;
    }
    const ClipRecord& r = clips[n];
    Last_Clip_Length = r.Length();
    if (!ok) {
      std::int32_t source = kind == 4 ? 1 : 2;
      QString none, path;
      Play_Package_Clip(source, n, flag, none, path);
      return 0;
    }
    const auto qclip = Queue_Clip(r);
    if (!qclip) return 0;
    const SoundQueueEntry entry{flag, *qclip, r.Length(), kind};
    frmNappikuvat& window = frmNappikuvat::Instance();
    platform::VbTimer& timer = window.Timer_Äänisoitto;
    // With nothing under way, a new queue of one entry is started. Entries begin at slot 1, and
    // position 0 stands before it.
    if (!Sound_Queue_Busy() || !timer.Enabled()) {
      Sound_Queue.ReDim(0, 1);
      Sound_Queue[1] = entry;
      timer.Set_Enabled(false);
      timer.Set_Interval(1);
      Sound_Queue_Position = 0;
      timer.Tag.clear();
      timer.Set_Enabled(true);
    } else {
      // A waiting entry with Flag 1 may be replaced. At position 2 with flags 0, 0, 1, 0 in slots
      // 1 to 4, slot 3 is overwritten and slot 4 dropped. If none has the flag, the new entry is
      // appended.
      for (int i = std::max<int>(Sound_Queue_Position, Sound_Queue.LBound()); i <= Sound_Queue.UBound(); ++i) {
        if (Sound_Queue[i].Flag == 1) {
          // The queue is cut after the overwritten entry and the timer goes on
          // untouched: an entry that is playing already is not played again.
          Sound_Queue[i] = entry;
          Sound_Queue.ReDim_Preserve(i);
          return 0;
        }
      }
      Sound_Queue.ReDim_Preserve(Sound_Queue.UBound() + 1);
      Sound_Queue[Sound_Queue.UBound()] = entry;
    }
    return 0;
  }

  // Text clips.
  int count = 0;
  if (!ok) Sound_Queue.ReDim(0, 0);
  // Fills slots 1 to count and skips records whose package number does not fit. It also overwrites
  // the caller's clip with the package number, so after a range clip holds the last one queued.
  auto enqueue = [&](const ClipRecord& r) {
    const auto qclip = Queue_Clip(r);
    if (!qclip) return;
    ++count;
    if (!Sound_Queue.Allocated() || Sound_Queue.UBound() < count) {
      if (!Sound_Queue.Allocated()) Sound_Queue.ReDim(0, count);
      else Sound_Queue.ReDim_Preserve(count);
    }
    Sound_Queue[count] = SoundQueueEntry{0, *qclip, r.Length(), kind};
    clip = QString::number(r.Package_Clip);
  };

  int first = 1, last = clips.UBound();
  if (kind == 6) {
    if (last == 1) first = 0;
  } else if (table) {
    const int exercise = Current_Exercise();
    if (table->Exercise_Ranges.In_Range(exercise)) {
      first = table->Exercise_Ranges[exercise].First_Clip;
      last = table->Exercise_Ranges[exercise].Last_Clip;
    }
  }
  // An end of 0 means up to the end of the table, so an exercise range of 0 to 0 covers the whole
  // table.
  if (last == 0) last = clips.UBound();

  std::int32_t result = 0;
  bool passed = false;
  // A range beyond the table plays nothing there: the walk keeps to the table,
  // whatever bounds a damaged table's exercise range holds.
  for (int j = std::max(first, clips.LBound()); j <= std::min(last, clips.UBound()); ++j) {
    const ClipRecord& rj = clips[j];
    // When the asked id is missing, a range starts at the next higher one. With ids 10, 20 and 30,
    // asking for 15 passes 10 and changes clip to 20. Asking for 5 finds nothing, since no smaller
    // id was passed, and a single clip (-2) needs an exact match. "OK" takes the first record
    // reached.
    if (platform::Val(clip) > rj.Clip_Id) passed = true;
    else if (Range_End != -2 && passed) clip = QString::number(rj.Clip_Id);
    if (!(platform::Val(clip) == rj.Clip_Id || clip == u"OK")) continue;

    if (Range_End == -2) {
      if (ok) Play_On_Player(player, rj.Start, rj.End);
      else enqueue(rj);
      result = rj.Length();
    } else if (ok) {
      // If no record has the id Range_End, m stays at j and the asked clip plays alone.
      int m = j;
      if (Range_End == -1) {
        m = std::min(last, clips.UBound());
      } else {
        for (int i = j; i <= std::min(last, clips.UBound()); ++i) {
          if (clips[i].Clip_Id == Range_End) {
            m = i;
            break;
          }
        }
      }
      Play_On_Player(player, rj.Start, clips[m].End);
    } else {
      for (int m = j; m <= std::min(last, clips.UBound()); ++m) {
        // Stops at the first id above the end, so with ids 10, 20 and 30 an end of 25 queues 10
        // and 20.
        if (Range_End != -1 && Range_End < clips[m].Clip_Id) break;
        enqueue(clips[m]);
      }
    }
    // The walk must end at the first match: enqueue has changed clip to a package number, which
    // could match a later record's id.
    break;
  }

  if (!ok) {
    Sound_Queue.ReDim_Preserve(count);
    Start_Queue_Timer();
  }
  return result;
}
