#pragma once
// Saving a whole file so that a failed or interrupted save never costs the old
// one: the bytes go to a file of their own beside it, written unbuffered and
// synced, are read back and compared, and only then is the new file renamed
// over the old one. Such a file of its own that a killed save left behind is
// removed, once the file is old enough to be no save under way, by a clean-up of
// its folder that runs beside the first save into that folder, and so is a
// lock of a shared file that a killed save left behind.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;

namespace platform {

// Writes the bytes to the open device; returns what the device's write returned.
using Save_Writer = std::function<qint64(QIODevice& file, const QByteArray& bytes)>;

struct Save_Result {
  bool ok = false;
  // 75 the file could not be made, 57 writing or replacing failed, 70 the
  // file may no longer be replaced (its lock was taken over)
  int error_number = 0;
  QString why;
};

// Asked right before the new file replaces the old one: false stops the save.
using Save_Permission = std::function<bool()>;

// Replaces the file at the path by the bytes. The writer, when given, does the
// writing (tests use it to fail as a device would); else the standard write.
// The permission, when given, is asked once the bytes are known to be on disk.
Save_Result Save_File_Checked(const QString& path, const QByteArray& bytes, const Save_Writer& writer = {},
                              const Save_Permission& may_replace = {});

// The writer that every checked save uses when its caller gives none; tests set
// their own. Returns the old one.
Save_Writer Set_Default_Save_Writer(Save_Writer writer);

// Removes the files of killed saves from the folder, their temporaries and the
// locks of shared files: those older than any save under way can be.
void Remove_Left_Over_Temporaries(const QString& folder);
// The same among the folder's names as listed, the folder itself not read.
void Remove_Left_Over_Temporaries(const QString& folder, const QStringList& names);
// Returns once the clean-ups of left-over files started so far have run (tests).
void Wait_For_Left_Over_Clean_Ups();

}  // namespace platform
