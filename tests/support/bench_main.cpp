// The main of every benchmark program: one application object (offscreen), then the benchmarks.
#include "support/late_benchmarks.h"

#include <benchmark/benchmark.h>

#include "content/jpeg_decode_ahead.h"

#include <QApplication>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::benchmark::Initialize(&argc, argv);
  for (const test_support::Late_Benchmarks& late : test_support::Late_Benchmark_List())
    if (late.registration) late.registration();
  ::benchmark::RunSpecifiedBenchmarks();
  for (const test_support::Late_Benchmarks& late : test_support::Late_Benchmark_List())
    if (late.cleanup) late.cleanup();
  ::benchmark::Shutdown();
  Wait_For_Decodes_Ahead();
  return 0;
}
