#include "content/clip_tables.h"

#include "content/clip_player.h"
#include "content/folder_finder.h"
#include "content/sound_queue.h"
#include "core/program_settings.h"
#include "platform/paths.h"

#include <QFile>

ClipTableFile* Clip_Table(int kind, int set) {
  if (!Clip_Tables.Allocated() || kind < Clip_Tables.LBound(1) || kind > Clip_Tables.UBound(1) ||
      set < Clip_Tables.LBound(2) || set > Clip_Tables.UBound(2))
    return nullptr;
  return &Clip_Tables(kind, set);
}

void Load_Sound_Clip_Tables(std::int16_t set) {
  if (!Clip_Tables.Allocated() || Clip_Tables.UBound(1) <= 0) Clip_Tables.ReDim(0, 20, 0, 20);
  auto load = [](int kind, int s) {
    ClipTableFile* table = Clip_Table(kind, s);
    if (!table || (table->Clips.Allocated() && table->Clips.UBound() > 0)) return;
    std::int32_t k = -1;
    QString name = Sound_File_Suffix(k, kind) + QStringLiteral(".in2");
    Read_Record_File(name, *table);
  };
  for (int k = 0; k <= 6; ++k) load(k, set);
  // The item and feedback tables are always in set 1.
  for (int k = 4; k <= 6; ++k) load(k, 1);
}

bool Read_Record_File(QString& name, ClipTableFile& table) {
  if (Sound_Stem_Folder.isEmpty()) Sound_Stem_Folder = Sound_Folder;
  if (!Data_File_Exists(Sound_Stem_Folder + name)) {
    const QString folder = Find_Data_Folder(name, true);
    if (!folder.isEmpty()) Sound_Stem_Folder = folder;
  }
  name = Sound_Stem_Folder + name;
  if (!Data_File_Exists(name)) return false;
  QFile file(platform::Resolve_Path_Case(platform::To_Slashes(name)));
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  file.close();
  table = ClipTableFile{};
  ClipTableFile read;
  try {
    platform::Read_Record(bytes, read);
  } catch (const platform::VbError&) {
    return false;  // a damaged table stays empty
  }
  table = std::move(read);
  return true;
}

void Init_MCI_Commands() {
  Mci_Cmd_Play = QStringLiteral("play");
  Mci_Cmd_Play_Range = QStringLiteral("play from $(alku) to $(loppu)");
  Mci_Cmd_Stop = QStringLiteral("stop");
  Mci_Mode_Playing = QStringLiteral("526");
  Mci_Mode_Paused = QStringLiteral("529");
}

void Set_Clip_Range(std::int32_t start, std::int32_t end) {
  Clip_Start_Text = QString::number(start);
  Clip_End_Text = QString::number(end);
}
