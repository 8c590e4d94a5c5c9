// The main of every benchmark program: one application object (offscreen), then the benchmarks.
#include "support/late_benchmarks.h"

#include <benchmark/benchmark.h>

#include "platform/ahead_pool.h"
#include "platform/program_fonts.h"

#include <QApplication>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The fonts the program draws in, whatever else the machine has installed.
  platform::Read_Font_Configuration();
  QApplication app(argc, argv);
  ::benchmark::Initialize(&argc, argv);
  for (const test_support::Late_Benchmarks& late : test_support::Late_Benchmark_List())
    if (late.registration) late.registration();
  ::benchmark::RunSpecifiedBenchmarks();
  for (const test_support::Late_Benchmarks& late : test_support::Late_Benchmark_List())
    if (late.cleanup) late.cleanup();
  ::benchmark::Shutdown();
  platform::Wait_For_Work_Ahead();
  return 0;
}
