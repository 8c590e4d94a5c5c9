#pragma once
// The inputs that once broke a reader (tests/fuzz/found/<target>/), which the
// fuzz replay runs through their targets; a test of the mended behaviour reads
// the same file.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace test_support {

inline QByteArray Found_Input(const QString& target, const QString& name) {
  QFile f(QStringLiteral(LUMORA_FUZZ_FOUND) + u'/' + target + u'/' + name);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace test_support
