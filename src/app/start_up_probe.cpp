#include "app/start_up_probe.h"

#include <QElapsedTimer>

#include <cstdio>

namespace {
QElapsedTimer& Clock() {
  static QElapsedTimer clock;
  return clock;
}
bool On() { return qEnvironmentVariableIsSet("LUMORA_STARTUP_PROBE"); }
}  // namespace

void Start_Up_Probe_Begin() { Clock().start(); }

void Start_Up_Probe_Mark(const QString& what) {
  if (!On()) return;
  if (!Clock().isValid()) Clock().start();
  std::fprintf(stderr, "lumora-probe: %lld ms %s\n", static_cast<long long>(Clock().elapsed()), qPrintable(what));
  std::fflush(stderr);
}

bool Start_Up_Probe_Ends_At(const QString& stage) {
  return On() && qEnvironmentVariable("LUMORA_STARTUP_PROBE").compare(stage, Qt::CaseInsensitive) == 0;
}
