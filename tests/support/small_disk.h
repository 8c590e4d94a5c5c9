#pragma once
// A small file system of the test's own (tmpfs) that can be filled to the last
// byte, to see what a save does on a full disk. It is mounted only in a mount
// namespace of the calling thread's own, so no other process sees it and it
// cannot outlive the test. Making one needs the right to mount (root); without
// it Mounted() is false and the test takes the failing writer instead.
#include "support/temp_folder.h"

#include <QString>

namespace test_support {

class SmallDisk {
 public:
  explicit SmallDisk(int kilobytes = 256);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool Mounted() const { return mounted_; }
  // The mount point, with a trailing "/".
  QString Path() const { return folder_.Path() + QStringLiteral("disk/"); }
  // Takes every free byte but the given number; Free() gives them back.
  void Fill(int leaveBytes = 0);
  void Free();

 private:
  TempFolder folder_;
  bool mounted_ = false;
  int outerNamespace_ = -1;  // the mount namespace the thread came from
  QString outerFolder_;
};

}  // namespace test_support
