#pragma once
// A lock beside a file in a folder that several machines share (a school's
// learner folder on a network share), so that one save at a time reads what
// the others saved, merges and replaces the file. The lock is a file of its
// own made by an exclusive create, which a network share keeps atomic where
// flock() and fcntl() may not reach the other machines. It names its holder:
// the machine, the process, the time and a token of its own.
//
// A holder that crashed leaves its lock behind. A lock of a process of this
// machine that no longer runs is taken over at once; any other once it has
// stood unchanged for the stale time, measured by this machine's own steady
// clock, so that the clocks of the machines and of the file server need not
// agree. A holder checks that the lock is still its own before it replaces
// the file: one paused for longer than the stale time fails its save instead
// of writing over what another machine saved meanwhile.
#include <QByteArray>
#include <QString>

#include <chrono>

#include <sys/types.h>

namespace platform {

struct Shared_Lock_Times {
  std::chrono::milliseconds stale{4000};    // an unchanged lock this old is left over
  std::chrono::milliseconds give_up{6000};  // no lock by then: the save fails
};
// The times every lock uses from here on; tests set shorter ones. Returns the old ones.
Shared_Lock_Times Set_Shared_Lock_Times(Shared_Lock_Times times);

// The lock's name beside the file of the name: "." + name + ".lukko".
QString Shared_Lock_Name(const QString& fileName);
// The pattern of such names, for a folder's filter.
QString Shared_Lock_Pattern();

class Shared_File_Lock {
 public:
  // The lock of the file at the path; nothing is taken yet.
  explicit Shared_File_Lock(const QString& path);
  ~Shared_File_Lock();  // lets go of a lock still held
  Shared_File_Lock(const Shared_File_Lock&) = delete;
  Shared_File_Lock& operator=(const Shared_File_Lock&) = delete;

  enum class Outcome {
    Held,    // this holder has the lock
    Busy,    // another holder kept it up to the give-up time
    Failed,  // the lock cannot be made at all (a folder that cannot be written)
  };
  // Waits for the lock up to the give-up time, taking over one left over.
  Outcome Acquire();
  // True while the lock file is still the one this holder made.
  bool Still_Held() const;
  // Removes the lock when it is still this holder's.
  void Release();
  // Why Acquire did not give the lock.
  QString Error() const { return error_; }
  QString Lock_Path() const { return lock_path_; }

 private:
  QString lock_path_;
  QByteArray content_;
  ino_t inode_ = 0;
  bool held_ = false;
  QString error_;
};

}  // namespace platform
