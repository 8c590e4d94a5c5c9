#include "fuzz_support.h"

#include "core/fatal_road.h"
#include "platform/dialogs.h"
#include "platform/services.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdlib>
#include <memory>

#include <sys/vfs.h>

namespace fuzz {

namespace {

struct Program_Ended {};

// Every box is answered OK and forgotten, so a long session keeps no record of them.
class Answering_Dialogs : public platform::Dialogs {
 public:
  platform::MsgResult Message_Box(const QString&, platform::MsgButtons buttons, platform::MsgIcon, const QString&,
                                  QWidget*) override {
    return buttons == platform::MsgButtons::YesNo || buttons == platform::MsgButtons::YesNoCancel
               ? platform::MsgResult::Yes
               : platform::MsgResult::Ok;
  }
};

std::vector<Registered_Target>& Registry() {
  static std::vector<Registered_Target> targets;
  return targets;
}

QTemporaryDir* g_folder = nullptr;

bool Is_Memory_Folder(const QString& path) {
  struct statfs fs {};
  constexpr decltype(fs.f_type) Tmpfs_Magic = 0x01021994;
  return ::statfs(QFile::encodeName(path).constData(), &fs) == 0 && fs.f_type == Tmpfs_Magic;
}

// Where the inputs are written. Every save of the program syncs its file and
// folder to the disk; on a disk shared with other work each sync waits its
// turn, and a target that saves (the learner data) ran about ten inputs a
// second. A memory file system keeps every step of the save (the temporary
// file, the sync, the read-back, the rename) and makes the syncs free.
QString Input_Base() {
  const QString temp = QDir::tempPath();
  if (Is_Memory_Folder(temp)) return temp;
  const QString shm = QStringLiteral("/dev/shm");
  if (QFileInfo(shm).isWritable() && Is_Memory_Folder(shm)) return shm;
  return temp;
}

}  // namespace

bool Register(const char* name, Target run, std::vector<Seed_Source> seeds) {
  Registry().push_back({QString::fromLatin1(name), run, std::move(seeds)});
  return true;
}

const std::vector<Registered_Target>& Targets() { return Registry(); }

void Start() {
  static bool started = false;
  if (started) return;
  started = true;
  if (!QApplication::instance()) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "lumora-fuzz";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
  }
  static Answering_Dialogs dialogs;
  platform::Set_Dialogs(&dialogs);
  Set_Fatal_Road_Hooks({[] {}, [] {}, [](int) { throw Program_Ended{}; }});
  g_folder = new QTemporaryDir(Input_Base() + QStringLiteral("/lumora-fuzz-XXXXXX"));
  // A run ends by exit(), which destroys no heap object: the folder goes here.
  std::atexit([] { delete g_folder; });
  qputenv("LUMORA_LOCK_DIR", QFile::encodeName(g_folder->path()));
}

QString Fresh_Folder() {
  const QString path = g_folder->path() + QStringLiteral("/input/");
  QDir(path).removeRecursively();
  QDir().mkpath(path);
  return path;
}

QString Write_Input(const QString& relativePath, const std::uint8_t* data, std::size_t size) {
  const QString path = g_folder->path() + QStringLiteral("/input/") + relativePath;
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(reinterpret_cast<const char*>(data), qint64(size));
  return path;
}

QByteArray Bytes(const std::uint8_t* data, std::size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

Modal_Closer::Modal_Closer() {
  timer_.setInterval(0);
  QObject::connect(&timer_, &QTimer::timeout, [] {
    if (QWidget* w = QApplication::activeModalWidget()) w->close();
  });
  timer_.start();
}

void Guarded(const std::function<void()>& step) {
  try {
    step();
  } catch (const Program_Ended&) {
  }
}

}  // namespace fuzz

#ifdef LUMORA_LIBFUZZER
// Qt and fontconfig keep a few allocations of their first use for the whole
// run; they are not the readers' leaks.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif
