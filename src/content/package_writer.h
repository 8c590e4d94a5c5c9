#pragma once
// Writes package files: the one writer of the format that the readers of
// package_file.h take apart. Used by the course builder and the tests.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>
#include <optional>

struct Package_Source_Entry {
  QString path;      // the file the entry was made from, folders joined by "\"
  QByteArray bytes;  // the entry's bytes
};

// A package of the given slotList in order (slot 1 first). A slot without a value
// is empty: its start value is 0 and the name list does not mention it.
QByteArray Build_Package(const QVector<std::optional<Package_Source_Entry>>& slotList);
// The same for slotList that all hold an entry.
QByteArray Build_Package(const QVector<Package_Source_Entry>& entries);

// The layout underneath, for tests that need a package the high-level form
// cannot make: the start values as stored before shifting, the plain name list
// and the data area.
QByteArray Build_Package_Raw(const QVector<std::int32_t>& startValues, const QString& nameList,
                             const QByteArray& data);

// The four stored bytes of a start value at the given slot (the inverse of the
// reader's shift).
QByteArray Shifted_Start_Value(std::int32_t value, std::int32_t slot);
