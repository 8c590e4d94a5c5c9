#include "platform/instance_lock.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

InstanceLock::InstanceLock() {
  QString dir = qEnvironmentVariable("LUMORA_LOCK_DIR");
  if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  QDir().mkpath(dir);
  QString user = qEnvironmentVariable("USER");
  if (user.isEmpty()) user = QStringLiteral("user");
  path_ = QDir(dir).filePath(QStringLiteral("lumora-%1.lock").arg(user));
}

InstanceLock::~InstanceLock() = default;

InstanceLock::Result InstanceLock::Acquire() {
  if (lock_ && lock_->isLocked()) return Result::Acquired;
  lock_ = std::make_unique<QLockFile>(path_);
  lock_->setStaleLockTime(0);  // a lock of a copy that died is taken over by its pid check
  if (lock_->tryLock(0)) return Result::Acquired;
  return lock_->error() == QLockFile::LockFailedError ? Result::Another_Copy : Result::Failed;
}

}  // namespace platform
