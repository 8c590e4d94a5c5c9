/*
 * Packs entries into one byte array: an 8-byte header holding two positions, the shifted start
 * values, the name list as changed by SalaaTeksti, then the data end to end. Build_Package derives
 * the start values, list lines and data from the slots, and Build_Package_Raw lays them out.
 */
#include "content/package_writer.h"

#include "platform/ansi.h"
#include "platform/cipher.h"
#include "platform/position_shift.h"

#include <QtEndian>

#include <stdexcept>

QByteArray Shifted_Start_Value(std::int32_t value, std::int32_t slot) {
  char raw[4];
  qToLittleEndian<qint32>(value, raw);
  // The reader shifts up with the slot's table position as start; the
  // unshifting routine counts from position 1, so the table position is
  // padded in front of the four bytes and cut away again.
  const int start = 4 * (slot - 1);
  const QString padded = QString(start, QChar(0)) + platform::Ansi_To_Text(QByteArray(raw, 4));
  return platform::Text_To_Ansi(platform::Unscramble_Text(padded).mid(start));
}

QByteArray Build_Package_Raw(const QVector<std::int32_t>& startValues, const QString& nameList,
                             const QByteArray& data) {
  QByteArray table;
  for (qsizetype i = 0; i < startValues.size(); ++i)
    table += Shifted_Start_Value(startValues[i], static_cast<std::int32_t>(i + 1));
  QByteArray names = platform::Text_To_Ansi(nameList);
  platform::SalaaTeksti(names);
  // Both stored positions count from 1, so the first byte after the header is 9. With two slots
  // the table takes 8 bytes and the name list starts at 17; a list of 5 bytes then puts the data
  // at 22.
  const qint64 p = 9 + table.size();
  const qint64 d = p + names.size();
  if (d + data.size() > std::numeric_limits<std::int32_t>::max()) throw std::length_error("package too large");
  QByteArray out(8, '\0');
  qToLittleEndian<qint32>(static_cast<qint32>(p), out.data());
  qToLittleEndian<qint32>(static_cast<qint32>(d), out.data() + 4);
  return out + table + names + data;
}

QByteArray Build_Package(const QVector<std::optional<Package_Source_Entry>>& slotList) {
  QVector<std::int32_t> starts;
  QStringList lines;
  QByteArray data;
  for (qsizetype i = 0; i < slotList.size(); ++i) {
    if (!slotList[i]) {
      starts << 0;
      continue;
    }
    if (slotList[i]->bytes.isEmpty()) throw std::invalid_argument("a package entry needs bytes");
    // Starts count from 1 within the data area, which leaves 0 for an empty slot: entries of 10
    // and 5 bytes with a gap between them give 1, 0, 11.
    starts << static_cast<std::int32_t>(data.size() + 1);
    data += slotList[i]->bytes;
    lines << slotList[i]->path + u';' + QString::number(i + 1);
  }
  return Build_Package_Raw(starts, lines.join(QChar(10)), data);
}

QByteArray Build_Package(const QVector<Package_Source_Entry>& entries) {
  QVector<std::optional<Package_Source_Entry>> slotList;
  for (const auto& e : entries) slotList << e;
  return Build_Package(slotList);
}
