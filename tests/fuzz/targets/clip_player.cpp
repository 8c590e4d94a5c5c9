// The clip player's look-ups in a sound kind's clip table (".in2"): the table
// read from the input as the program reads it, then clips asked for by
// number, by "OK" and by range, for a text kind and an item kind, with the
// kind's recording open on the player and without it (the sound queue).
// The asked numbers come from the table's own clips and from the input's
// last bytes.
#include "../fuzz_support.h"

#include "content/clip_player.h"
#include "content/clip_tables.h"
#include "content/sound_queue.h"
#include "core/current_exercise.h"
#include "core/display_settings.h"
#include "core/program_settings.h"
#include "platform/audio_engine.h"

namespace {

// Opens every file, or none (a recording the player cannot play), and plays nothing.
class Silent_Engine : public platform::AudioEngine {
 public:
  bool refuse = false;
  int Open(const QString&) override {
    open_ = !refuse;
    return open_ ? 0 : platform::Mci_Err_Invalid_File;
  }
  void Close() override { open_ = false; }
  int Play(long long, long long) override { return 0; }
  void Stop() override {}
  bool Is_Open() const override { return open_; }
  bool Playing() const override { return false; }
  long long Length_Ms() override { return 100000; }
  void Play_Clip(const QByteArray&, int) override {}
  void Stop_Clip() override {}
  bool Clip_Playing() const override { return false; }
  int Output_Device_Count() const override { return 1; }

 private:
  bool open_ = false;
};

}  // namespace

LUMORA_FUZZ_TARGET(clip_player, {{QStringLiteral("aanet/*.in2")}}) {
  fuzz::Start();
  // A look-up walks the table: the course's largest tables, tens of thousands
  // of clips asked for a hundred times, say nothing the smaller ones do not.
  if (size > 65536) return 0;
  static Silent_Engine engine;
  platform::Set_Audio_Engine(&engine);
  Sound_Folder = fuzz::Fresh_Folder();
  Sound_Stem_Folder = Sound_Folder;
  Data_Folder = Sound_Folder;
  Picture_Folder = Sound_Folder;
  Product_Code = QStringLiteral("qal");
  Ini_Sound = 1;
  Display_Settings.Sound_Settings.Sounds_On = 1;
  fuzz::Write_Input(QStringLiteral("clips.in2"), data, size);
  const std::uint8_t tail = size == 0 ? 0 : data[size - 1];
  const std::uint8_t before = size < 2 ? 0 : data[size - 2];
  fuzz::Guarded([&] {
    ClipTableFile table;
    QString name = QStringLiteral("clips.in2");
    if (!Read_Record_File(name, table)) return;
    Clip_Tables = {};
    Clip_Tables.ReDim(0, 20, 0, 20);
    // The recording of every kind is there; the player plays it unless the last byte is odd.
    for (const char* suffix : {"_TXT", "_AU", "_easy", "_sk", "_pal"})
      fuzz::Write_Input(QStringLiteral("qal") + QString::fromLatin1(suffix) + QStringLiteral(".snd"), data, 0);
    engine.refuse = tail & 1;
    platform::MciControl& player = frmNappikuvat::Instance().MCISoitin;
    player.Set_Command(QStringLiteral("Close"));
    player.Set_FileName(QString());
    Current_Exercise_Number = static_cast<std::int16_t>(before % 8);
    QStringList asked{QStringLiteral("OK"), QString::number(static_cast<std::int8_t>(before)),
                      QString::number(before * 1000), QStringLiteral("99999999999")};
    int listed = 0;
    for (const ClipRecord& r : table.Clips) {
      if (++listed > 8) break;
      asked << QString::number(r.Clip_Id) << QString::number(r.Package_Clip);
    }
    const std::int32_t rangeEnds[] = {-2, -1, before, table.Clips.Empty() ? 0 : table.Clips.Items().back().Clip_Id};
    for (const std::int32_t kind : {0, 4, 6}) {
      Clip_Tables(kind, 1) = table;
      for (const QString& number : asked) {
        for (const std::int32_t rangeEnd : rangeEnds) {
          QString clip = number;
          Play_Sound_Clip(player, clip, rangeEnd, kind, tail % 3);
        }
      }
    }
  });
  Sound_Queue = {};
  return 0;
}
