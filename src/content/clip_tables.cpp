#include "content/clip_tables.h"

#include "content/clip_player.h"
#include "content/folder_finder.h"
#include "content/sound_queue.h"
#include "core/program_settings.h"
#include "platform/ahead_pool.h"
#include "platform/file_identity.h"
#include "platform/paths.h"
#include "platform/thread_handover.h"

#include <QFile>

#include <algorithm>
#include <future>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The table file names of the kinds, each once, in the order the load reads them.
QStringList Table_Names() {
  QStringList names;
  for (int kind = 0; kind <= 6; ++kind) {
    std::int32_t k = -1;
    const QString name = Sound_File_Suffix(k, kind) + QStringLiteral(".in2");
    if (!names.contains(name)) names << name;
  }
  return names;
}

// The folder tables are read from while it holds them.
QString Stem_Folder() { return Sound_Stem_Folder.isEmpty() ? Sound_Folder : Sound_Stem_Folder; }

// A damaged table stays empty.
bool Parsed_Table(const QByteArray& bytes, ClipTableFile& table) {
  table = ClipTableFile{};
  ClipTableFile read;
  try {
    platform::Read_Record(bytes, read);
  } catch (const platform::VbError&) {
    return false;
  }
  table = std::move(read);
  return true;
}

// What a worker read of one table file. parsed is false for a damaged table.
struct Table_Read {
  QString path;  // as opened
  platform::File_Identity identity;
  bool parsed = false;
  ClipTableFile table;
};

std::optional<Table_Read> Read_Table(const QString& path) {
  Table_Read read;
  read.path = path;
  read.identity = platform::File_Identity::Of(path);
  if (!read.identity.file || !read.identity.Settled()) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  file.close();
  if (!(platform::File_Identity::Of(path) == read.identity)) return std::nullopt;
  read.parsed = Parsed_Table(bytes, read.table);
  return read;
}

// The GUI thread's: one reading per table file asked for ahead.
struct Table_Ahead {
  QString path;
  std::future<std::optional<Table_Read>> reading;  // taken once
};
std::vector<Table_Ahead>& Tables_Ahead() {
  static std::vector<Table_Ahead> tables;
  return tables;
}

// What was read ahead of this file, once, while the file stands as it was read.
std::optional<Table_Read> Take_Table_Ahead(const QString& path) {
  auto& tables = Tables_Ahead();
  const auto it = std::find_if(tables.begin(), tables.end(), [&path](const Table_Ahead& t) { return t.path == path; });
  if (it == tables.end()) return std::nullopt;
  std::optional<Table_Read> read = it->reading.get();
  tables.erase(it);
  if (!read || !(platform::File_Identity::Of(path) == read->identity)) return std::nullopt;
  return read;
}

}  // namespace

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
  Tables_Ahead().clear();  // a worker still reading drops its table by itself
}

void Read_Sound_Clip_Tables_Ahead() {
  Tables_Ahead().clear();
  for (const QString& name : Table_Names()) {
    // A table that is not where the tables are is sought by the load itself,
    // which may ask for the course's disc.
    if (!Data_File_Exists(Stem_Folder() + name)) continue;
    const QString path = platform::Resolve_Path_Case(platform::To_Slashes(Stem_Folder() + name));
    auto promise = std::make_shared<std::promise<std::optional<Table_Read>>>();
    Tables_Ahead().push_back({path, promise->get_future()});
    // With the login window's package, asked for second (content/jpeg_decode_ahead.h):
    // after the start window's picture, before the login window's pictures,
    // which the window needs after the tables.
    platform::Start_Handed_Over(
        platform::Ahead_Pool(),
        [promise, path] {
          try {
            promise->set_value(Read_Table(path));
          } catch (...) {
            promise->set_value(std::nullopt);  // the load reads it itself
          }
        },
        -2);
  }
}

bool Read_Record_File(QString& name, ClipTableFile& table) {
  Sound_Stem_Folder = Stem_Folder();
  if (!Data_File_Exists(Sound_Stem_Folder + name)) {
    const QString folder = Find_Data_Folder(name, true);
    if (!folder.isEmpty()) Sound_Stem_Folder = folder;
  }
  name = Sound_Stem_Folder + name;
  if (!Data_File_Exists(name)) return false;
  const QString path = platform::Resolve_Path_Case(platform::To_Slashes(name));
  if (std::optional<Table_Read> ahead = Take_Table_Ahead(path)) {
    table = std::move(ahead->table);
    return ahead->parsed;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  file.close();
  return Parsed_Table(bytes, table);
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
