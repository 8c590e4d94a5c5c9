#include "fuzz_support.h"

#include "core/fatal_road.h"
#include "platform/dialogs.h"
#include "platform/services.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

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
  g_folder = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/lumora-fuzz-XXXXXX"));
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
