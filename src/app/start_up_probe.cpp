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
  // To a hundredth of a millisecond: the steps of the start are a few tenths each.
  std::fprintf(stderr, "lumora-probe: %.2f ms %s\n", Clock().nsecsElapsed() / 1e6, qPrintable(what));
  std::fflush(stderr);
}

bool Start_Up_Probe_Ends_At(const QString& stage) {
  return On() && qEnvironmentVariable("LUMORA_STARTUP_PROBE").compare(stage, Qt::CaseInsensitive) == 0;
}
