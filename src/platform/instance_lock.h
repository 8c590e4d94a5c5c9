#pragma once
// One running copy per user: a lock file in the lock folder
// ($LUMORA_LOCK_DIR, else the user's runtime folder).
#include <QLockFile>
#include <QString>

#include <memory>

namespace platform {

class InstanceLock {
 public:
  InstanceLock();
  ~InstanceLock();
  enum class Result { Acquired, Another_Copy, Failed };
  // Acquired when this copy now holds the lock; Another_Copy when another
  // copy runs; Failed when the lock cannot be made at all (a folder that
  // cannot be written, a lock file of another user).
  Result Acquire();
  QString Path() const { return path_; }

 private:
  QString path_;
  std::unique_ptr<QLockFile> lock_;
};

}  // namespace platform
