#pragma once
// What every fuzz target shares: one start of the program's outside world
// (offscreen windows, boxes that answer OK, fatal ends that return), a folder of
// its own for the input, and the registry of targets and their seeds.
//
// Under libFuzzer (LUMORA_LIBFUZZER) a target is the program's
// LLVMFuzzerTestOneInput; in the project's own build it is registered by name,
// so that the replay test and the seed writer reach every target.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace fuzz {

using Target = int (*)(const std::uint8_t* data, std::size_t size);

// Where the seeds of a target come from in the sample course: files matching a
// pattern (a path below the course folder, "*" and "?" in its last part), or,
// with entries set, the entries of those packages of that kind ("wmf"). A file
// kind the sample course holds none of is a seed made by its writer: `files`
// names it and `made` gives its bytes.
struct Seed_Source {
  QString files;
  QString entries = {};
  std::function<QByteArray()> made = {};
};

struct Registered_Target {
  QString name;
  Target run;
  std::vector<Seed_Source> seeds;
};

bool Register(const char* name, Target run, std::vector<Seed_Source> seeds);
const std::vector<Registered_Target>& Targets();

// Starts the outside world once; every target calls it first.
void Start();
// The target's own folder, emptied, with a trailing "/".
QString Fresh_Folder();
// Writes the input as a file below the folder and returns its path.
QString Write_Input(const QString& relativePath, const std::uint8_t* data, std::size_t size);
QByteArray Bytes(const std::uint8_t* data, std::size_t size);
// Runs a step; a fatal end of the program is one of the reader's roads, not a fault.
void Guarded(const std::function<void()>& step);

// While it lives, every modal window is closed as soon as it shows, as a
// learner's Esc would close it.
class Modal_Closer {
 public:
  Modal_Closer();

 private:
  QTimer timer_;
};

}  // namespace fuzz

#ifdef LUMORA_LIBFUZZER
#define LUMORA_FUZZ_TARGET(name, ...) extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
#else
#define LUMORA_FUZZ_TARGET(name, ...)                                                        \
  static int Fuzz_##name(const std::uint8_t* data, std::size_t size);                        \
  [[maybe_unused]] static const bool Registered_##name = fuzz::Register(#name, Fuzz_##name, __VA_ARGS__); \
  static int Fuzz_##name(const std::uint8_t* data, std::size_t size)
#endif
