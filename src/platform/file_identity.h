#pragma once
// What tells one state of a file from another without reading it: its device,
// inode, size and times. Readers keep what they parsed from a file while its
// identity stays the same; a file written anew is another inode, and a file
// changed in the last two seconds is never kept, since a change within the
// file system's clock tick can leave its times as they were.
#include <QString>

#include <sys/types.h>
#include <time.h>

namespace platform {

struct File_Identity {
  bool file = false;  // a regular file that could be looked at
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = -1;
  timespec modified{}, changed{};

  static File_Identity Of(const QString& path);
  // Neither written nor changed in the last two seconds.
  bool Settled() const;
  bool operator==(const File_Identity& other) const;
};

}  // namespace platform
