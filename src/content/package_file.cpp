#include "content/package_file.h"

#include "platform/ansi.h"
#include "platform/cipher.h"
#include "platform/file_identity.h"
#include "platform/paths.h"
#include "platform/position_shift.h"
#include "platform/vb.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <limits>
#include <mutex>


using platform::VbError;

namespace {

[[noreturn]] void Fail(VbError::Code code, const QString& path, const char* what) {
  throw VbError(code, std::string(what) + ": " + path.toStdString());
}

void Check_Code(std::int16_t code, const QString& path) {
  if (code == -4) Fail(VbError::FileNotFound, path, "package cannot be opened");
  if (code != 0) Fail(VbError::FileIo, path, "package cannot be read");
}

std::int32_t Read_Header_Value(const QString& path, qint64 offset) {
  QByteArray bytes;
  Check_Code(Open_Read_Block(path, offset, 4, bytes), path);
  return qFromLittleEndian<qint32>(bytes.constData());
}

struct Header {
  std::int32_t names;  // P
  std::int32_t data;   // D
};

Header Read_Header(const QString& path) {
  QByteArray bytes;
  Check_Code(Open_Read_Block(path, 0, 8, bytes), path);
  return {qFromLittleEndian<qint32>(bytes.constData()), qFromLittleEndian<qint32>(bytes.constData() + 4)};
}

// The first bytes of the packages read last: a package's header, start table
// and name list are read again for every entry, so they are kept while the
// file keeps its identity. Course packages are never written while the
// program runs. Loads run on worker threads too.
constexpr qint64 Head_Bytes = 64 * 1024;

struct File_Head {
  QString path;
  platform::File_Identity identity;
  QByteArray bytes;
};

// The kept heads and their lock live to the end of the program, as the decode
// workers that read them do: they are never destroyed under a worker.
std::mutex& Head_Lock() {
  static auto* lock = new std::mutex;
  return *lock;
}

std::array<File_Head, 4>& Heads() {
  static auto* heads = new std::array<File_Head, 4>;
  return *heads;
}

std::size_t& Next_Head() {
  static std::size_t next = 0;
  return next;
}

// The block from a kept head; false when the file has none kept or the block
// lies beyond it.
bool Block_From_Head(const QString& path, const platform::File_Identity& identity, qint64 position, qint64 count,
                     QByteArray& block) {
  std::lock_guard<std::mutex> guard(Head_Lock());
  for (const File_Head& head : Heads()) {
    if (head.path != path || !(head.identity == identity) || position + count > head.bytes.size()) continue;
    block = head.bytes.mid(position, count);
    return true;
  }
  return false;
}

void Keep_Head(const QString& path, const platform::File_Identity& identity, QByteArray bytes) {
  std::lock_guard<std::mutex> guard(Head_Lock());
  Heads()[Next_Head()++ % Heads().size()] = {path, identity, std::move(bytes)};
}

struct Looked_At {
  QString resolved;
  platform::File_Identity identity;  // only when asked for
};

// The path in the letter case it has on disk. A file found under its own name
// is the name the case look-up would give, so one look serves both; a course
// copied with other letter cases ("PIN.KIZ") keeps its packages through the look-up.
Looked_At Look_At(const QString& path, bool withIdentity) {
  Looked_At file{platform::To_Slashes(path), {}};
  if (withIdentity) file.identity = platform::File_Identity::Of(file.resolved);
  if (!file.identity.file) {
    file.resolved = platform::Resolve_Path_Case(path);
    if (withIdentity) file.identity = platform::File_Identity::Of(file.resolved);
  }
  return file;
}

}  // namespace

std::int16_t Open_Read_Block(const QString& path, qint64 position, qint64 count, QByteArray& block) {
  block.clear();
  const bool inHead = position >= 0 && count >= 0 && position + count <= Head_Bytes;
  const Looked_At looked = Look_At(path, inHead);
  const QString& resolved = looked.resolved;
  const platform::File_Identity& identity = looked.identity;
  if (identity.file && Block_From_Head(resolved, identity, position, count, block)) return 0;
  QFile file(resolved);
  if (!file.open(QIODevice::ReadOnly)) return -4;
  if (position < 0 || !file.seek(position)) return -5;
  // A count the file cannot hold is a short read; asking for its memory first
  // would let a damaged header allocate gigabytes.
  if (count < 0 || count > std::numeric_limits<int>::max()) return -6;
  if (position + count > file.size()) return -8;
  if (identity.file) {
    // The whole head is read once and the block cut from it.
    const qint64 headSize = std::min(Head_Bytes, file.size());
    QByteArray head(static_cast<qsizetype>(headSize), '\0');
    if (!file.seek(0) || file.read(head.data(), headSize) != headSize) return -8;
    file.close();
    if (file.error() != QFileDevice::NoError) return -9;
    block = head.mid(position, count);
    // Kept only when the file is still the one that was looked at.
    if (identity.Settled() && platform::File_Identity::Of(resolved) == identity) Keep_Head(resolved, identity, std::move(head));
    return 0;
  }
  QByteArray bytes(static_cast<qsizetype>(count), '\0');
  if (file.read(bytes.data(), count) != count) return -8;
  file.close();
  if (file.error() != QFileDevice::NoError) return -9;
  block = std::move(bytes);
  return 0;
}

void Free_Block(QByteArray& block) {
  block.clear();
  block.squeeze();
}

QString Ansi_Bytes_To_Text(const QByteArray& bytes) { return platform::Ansi_To_Text(bytes); }

namespace {

// The start value in the four stored bytes of the slot that begins at table position start.
std::int32_t Start_Value(const QByteArray& stored, qint64 start) {
  const QString shifted = platform::Scramble_Text(Ansi_Bytes_To_Text(stored), static_cast<int>(start));
  const QByteArray bytes = platform::Text_To_Ansi(shifted);
  return qFromLittleEndian<qint32>(bytes.constData());
}

// The start table as stored. Deciphering keeps the length, so it is read (and
// checked) as Read_Package_Bytes reads it, but not deciphered.
QByteArray Start_Table(const QString& path) {
  const std::int32_t p = Read_Header_Value(path, 0);
  if (p < 10) Fail(VbError::InvalidCall, path, "package has no start table");
  QByteArray block;
  Check_Code(Open_Read_Block(path, 8, qint64(p) - 9, block), path);
  return block;
}

}  // namespace

std::int32_t Package_Data_Start(const QString& path) {
  const std::int32_t d = Read_Header_Value(path, 4);
  if (d == std::numeric_limits<std::int32_t>::min()) Fail(VbError::Overflow, path, "package header overflows");
  return d - 1;
}

QString Read_Package_Bytes(const QString& path) {
  const std::int32_t p = Read_Header_Value(path, 0);
  if (p < 10) Fail(VbError::InvalidCall, path, "package has no start table");
  QByteArray block;
  Check_Code(Open_Read_Block(path, 8, qint64(p) - 9, block), path);
  const QByteArray bytes = block;
  Free_Block(block);
  return platform::PuraSalaus(Ansi_Bytes_To_Text(bytes));
}

QString Read_Package_Index(const QString& path) {
  const Header h = Read_Header(path);
  if (h.names < 10 || h.data <= h.names) Fail(VbError::InvalidCall, path, "package has no name list");
  QByteArray block;
  Check_Code(Open_Read_Block(path, qint64(h.names) - 1, qint64(h.data) - h.names, block), path);
  // A picture load reads the list again for every entry: the same bytes give
  // the same text, deciphered once per thread.
  thread_local QByteArray lastBytes;
  thread_local QString lastText;
  if (!lastBytes.isNull() && block == lastBytes) return lastText;
  QByteArray bytes = block;
  Free_Block(block);
  lastBytes = bytes;
  platform::PuraSalaus(bytes);
  lastText = Ansi_Bytes_To_Text(bytes);
  return lastText;
}

std::int32_t Read_Package_Entry_Offset(const QString& path, std::int32_t slot) {
  const qint64 start = 4 * (qint64(slot) - 1);
  if (start < 0 || start > std::numeric_limits<std::int32_t>::max() - 8)
    Fail(VbError::Overflow, path, "slot number overflows");
  QByteArray block;
  Check_Code(Open_Read_Block(path, 8 + start, 4, block), path);
  return Start_Value(block, start);
}

std::int32_t Package_Slot_Count(const QString& path) { return static_cast<std::int32_t>(Start_Table(path).size() / 4); }

namespace {

// The listed path matches the sought name: with whole_path the path ends in the
// name's components, otherwise its last component is the name. Both lowered.
bool Path_Matches(QStringView path, QStringView sought, bool whole_path) {
  if (!whole_path) return path.mid(path.lastIndexOf(u'\\') + 1) == sought;
  if (!path.endsWith(sought)) return false;
  return path.size() == sought.size() || path[path.size() - sought.size() - 1] == u'\\';
}

Package_Name_Match Listed_Slot(QStringView line) {
  const QStringList fields = line.toString().split(u';');
  if (fields.size() != 2) return {Package_Name_Match::Found, 0};
  const double value = platform::Val(fields[1]);
  // A slot beyond the 16-bit range cannot be asked for; it names no entry.
  if (value < -32768.5 || value >= 32767.5) return {Package_Name_Match::Found, 0};
  return {Package_Name_Match::Found, platform::CInt(value)};
}

}  // namespace

Package_Name_Match Find_Package_Name(const QString& nameList, const QString& name, bool whole_path) {
  const QString sought = name.toLower();
  // The list is lowered once (and kept for the next search of the same list);
  // a list whose lowering changes its length (a letter lowering to two) is
  // matched line by line.
  thread_local QString lastList, lastLowered;
  if (lastList.isNull() || nameList != lastList) {
    lastList = nameList;
    lastLowered = nameList.toLower();
  }
  const QString lowered = lastLowered;
  const bool sameShape = lowered.size() == nameList.size();
  qsizetype from = 0;
  for (;;) {
    qsizetype end = nameList.indexOf(QChar(10), from);
    const bool last = end < 0;
    if (last) end = nameList.size();
    const QStringView line = QStringView(nameList).mid(from, end - from);
    const qsizetype semi = line.indexOf(u';');
    if (semi < 0) return {Package_Name_Match::Stopped, 0};
    const QString lineLowered = sameShape ? QString() : line.left(semi).toString().toLower();
    const QStringView path = sameShape ? QStringView(lowered).mid(from, semi) : QStringView(lineLowered);
    if (Path_Matches(path, sought, whole_path)) return Listed_Slot(line);
    if (last) return {Package_Name_Match::Not_Found, 0};
    from = end + 1;
  }
}

namespace {

// The range of entry N from its start value, the next non-empty one's, or the
// file's size for the last slot.
template <class Start_Of, class File_Size>
bool Entry_Range(std::int32_t slot, std::int32_t slotCount, std::int32_t dataStart, Start_Of start_of,
                 File_Size file_size, Package_Entry_Range& range) {
  if (slot < 1 || slot > slotCount) return false;
  const std::int32_t start = start_of(slot);
  if (start == 0) return false;
  const qint64 position = qint64(start) + dataStart - 1;
  qint64 count = 0;
  if (slot == slotCount) {
    count = file_size() - position;
  } else {
    std::int32_t next = 0;
    for (std::int32_t n = slot + 1; n <= slotCount && next == 0; ++n) next = start_of(n);
    if (next == 0) return false;
    count = qint64(next) - start;
  }
  if (count <= 0 || position < 0) return false;
  range = {position, count};
  return true;
}

}  // namespace

bool Package_Entry_Range_Of(const QString& path, std::int32_t slot, std::int32_t slotCount, std::int32_t dataStart,
                            Package_Entry_Range& range) {
  return Entry_Range(
      slot, slotCount, dataStart, [&path](std::int32_t n) { return Read_Package_Entry_Offset(path, n); },
      [&path] { return QFile(platform::Resolve_Path_Case(path)).size(); }, range);
}

namespace {

// The data start and start table of the packages read last on this thread: a
// picture load asks for the data start, the slot count and two start values
// of every entry it reads, each a read of its own. Kept, like the heads, while
// the file keeps its identity; made by the same reads, so a damaged package
// raises as they do.
struct Package_Directory {
  QString path;
  platform::File_Identity identity;
  std::int32_t dataStart = 0;
  QByteArray table;  // as stored
};

constexpr qsizetype Most_Kept_Table_Bytes = 64 * 1024;

const Package_Directory* Directory_Of(const QString& path) {
  thread_local std::array<Package_Directory, 4> kept;
  thread_local std::size_t next = 0;
  const Looked_At file = Look_At(path, true);
  if (!file.identity.file || !file.identity.Settled()) return nullptr;
  for (const Package_Directory& d : kept)
    if (d.path == file.resolved && d.identity == file.identity) return &d;
  Package_Directory made{file.resolved, file.identity, Package_Data_Start(path), Start_Table(path)};
  if (made.table.size() > Most_Kept_Table_Bytes || !(platform::File_Identity::Of(file.resolved) == file.identity))
    return nullptr;
  Package_Directory& slot = kept[next++ % kept.size()];
  slot = std::move(made);
  return &slot;
}

}  // namespace

bool Package_Entry_Range_Of(const QString& path, std::int32_t slot, Package_Entry_Range& range) {
  const Package_Directory* directory = Directory_Of(path);
  if (!directory) {
    const std::int32_t dataStart = Package_Data_Start(path);
    return Package_Entry_Range_Of(path, slot, Package_Slot_Count(path), dataStart, range);
  }
  // The start values from the kept table, the size from the look at the file.
  return Entry_Range(
      slot, static_cast<std::int32_t>(directory->table.size() / 4), directory->dataStart,
      [directory](std::int32_t n) {
        const qint64 start = 4 * (qint64(n) - 1);
        return Start_Value(directory->table.mid(start, 4), start);
      },
      [directory] { return qint64(directory->identity.size); }, range);
}

platform::File_Identity Package_File_Identity(const QString& path) { return Look_At(path, true).identity; }

QByteArray Read_Package_Entry(const QString& path, std::int32_t slot) {
  Package_Entry_Range range;
  if (!Package_Entry_Range_Of(path, slot, range)) return {};
  QByteArray block;
  Check_Code(Open_Read_Block(path, range.position, range.count, block), path);
  return block;
}
