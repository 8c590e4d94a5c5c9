#pragma once
// A test's own temporary folder, with its own lock folder for the single-copy lock.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace test_support {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  // The folder's path with a trailing "/".
  QString Path() const;
  QString File(const QString& name) const;
  void Write(const QString& name, const QByteArray& bytes) const;
  QByteArray Read(const QString& name) const;

 private:
  QTemporaryDir dir_;
  QByteArray oldLockDir_;
};

}  // namespace test_support
