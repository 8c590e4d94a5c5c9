#pragma once
// One running copy per user: a lock file in the lock folder
// ($LUMORA_LOCK_DIR, else the user's runtime folder), held with flock() for
// as long as this copy runs. The system lets go of it when the process ends in
// any way, so a copy that died leaves nothing to clean up, and taking the lock
// needs no write to the disk.
#include <QString>

namespace platform {

class InstanceLock {
 public:
  InstanceLock();
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  enum class Result { Acquired, Another_Copy, Failed };
  // Acquired when this copy now holds the lock; Another_Copy when another
  // copy runs; Failed when the lock cannot be made at all (a folder that
  // cannot be written, a lock file of another user).
  Result Acquire();
  QString Path() const { return path_; }

 private:
  QString path_;
  int fd_ = -1;
};

}  // namespace platform
