#include "content/package_file.h"

#include "platform/ansi.h"
#include "platform/cipher.h"
#include "platform/paths.h"
#include "platform/position_shift.h"
#include "platform/vb.h"

#include <QFile>
#include <QtEndian>

#include <limits>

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

}  // namespace

std::int16_t Open_Read_Block(const QString& path, qint64 position, qint64 count, QByteArray& block) {
  block.clear();
  // A course copied with other letter cases ("PIN.KIZ") keeps its packages.
  QFile file(platform::Resolve_Path_Case(path));
  if (!file.open(QIODevice::ReadOnly)) return -4;
  if (position < 0 || !file.seek(position)) return -5;
  // A count the file cannot hold is a short read; asking for its memory first
  // would let a damaged header allocate gigabytes.
  if (count < 0 || count > std::numeric_limits<int>::max()) return -6;
  if (position + count > file.size()) return -8;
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
  QByteArray bytes = block;
  Free_Block(block);
  platform::PuraSalaus(bytes);
  return Ansi_Bytes_To_Text(bytes);
}

std::int32_t Read_Package_Entry_Offset(const QString& path, std::int32_t slot) {
  const qint64 start = 4 * (qint64(slot) - 1);
  if (start < 0 || start > std::numeric_limits<std::int32_t>::max() - 8)
    Fail(VbError::Overflow, path, "slot number overflows");
  QByteArray block;
  Check_Code(Open_Read_Block(path, 8 + start, 4, block), path);
  const QString shifted = platform::Scramble_Text(Ansi_Bytes_To_Text(block), static_cast<int>(start));
  Free_Block(block);
  const QByteArray bytes = platform::Text_To_Ansi(shifted);
  return qFromLittleEndian<qint32>(bytes.constData());
}

std::int32_t Package_Slot_Count(const QString& path) {
  return static_cast<std::int32_t>(Read_Package_Bytes(path).size() / 4);
}

Package_Name_Match Find_Package_Name(const QString& nameList, const QString& name, bool whole_path) {
  const QString sought = name.toLower();
  const QStringList soughtParts = sought.split(u'\\');
  for (const QString& line : nameList.split(QChar(10))) {
    const qsizetype semi = line.indexOf(u';');
    if (semi < 0) return {Package_Name_Match::Stopped, 0};
    const QStringList parts = line.left(semi).toLower().split(u'\\');
    bool match;
    if (whole_path) {
      if (soughtParts.size() > parts.size()) continue;
      match = parts.mid(parts.size() - soughtParts.size()).join(u'\\') == sought;
    } else {
      match = parts.last() == sought;
    }
    if (!match) continue;
    const QStringList fields = line.split(u';');
    if (fields.size() != 2) return {Package_Name_Match::Found, 0};
    const double value = platform::Val(fields[1]);
    // A slot beyond the 16-bit range cannot be asked for; it names no entry.
    if (value < -32768.5 || value >= 32767.5) return {Package_Name_Match::Found, 0};
    return {Package_Name_Match::Found, platform::CInt(value)};
  }
  return {Package_Name_Match::Not_Found, 0};
}

bool Package_Entry_Range_Of(const QString& path, std::int32_t slot, std::int32_t slotCount, std::int32_t dataStart,
                            Package_Entry_Range& range) {
  if (slot < 1 || slot > slotCount) return false;
  const std::int32_t start = Read_Package_Entry_Offset(path, slot);
  if (start == 0) return false;
  const qint64 position = qint64(start) + dataStart - 1;
  qint64 count = 0;
  if (slot == slotCount) {
    count = QFile(platform::Resolve_Path_Case(path)).size() - position;
  } else {
    std::int32_t next = 0;
    for (std::int32_t n = slot + 1; n <= slotCount && next == 0; ++n) next = Read_Package_Entry_Offset(path, n);
    if (next == 0) return false;
    count = qint64(next) - start;
  }
  if (count <= 0 || position < 0) return false;
  range = {position, count};
  return true;
}

QByteArray Read_Package_Entry(const QString& path, std::int32_t slot) {
  const std::int32_t dataStart = Package_Data_Start(path);
  const std::int32_t slotCount = Package_Slot_Count(path);
  Package_Entry_Range range;
  if (!Package_Entry_Range_Of(path, slot, slotCount, dataStart, range)) return {};
  QByteArray block;
  Check_Code(Open_Read_Block(path, range.position, range.count, block), path);
  return block;
}
