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

bool InstanceLock::Acquire() {
  if (lock_ && lock_->isLocked()) return true;
  lock_ = std::make_unique<QLockFile>(path_);
  lock_->setStaleLockTime(0);  // a lock of a copy that died is taken over by its pid check
  return lock_->tryLock(0);
}

}  // namespace platform
