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
  // True when this copy now holds the lock; false when another copy runs.
  bool Acquire();
  QString Path() const { return path_; }

 private:
  QString path_;
  std::unique_ptr<QLockFile> lock_;
};

}  // namespace platform
