#pragma once
// A small file system of the test's own (tmpfs) that can be filled to the last
// byte, to see what a save does on a full disk. Making one needs the right to
// mount; without it Mounted() is false and the test skips.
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
  // Takes every free byte; Free() gives them back.
  void Fill();
  void Free();

 private:
  TempFolder folder_;
  bool mounted_ = false;
};

}  // namespace test_support
