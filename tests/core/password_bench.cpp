// One check of a typed password against its stored form, as the login runs it
// on every key press of the password box. It must stay well under 20 ms.
#include "core/learner_code.h"

#include <benchmark/benchmark.h>

static void Password_Check(benchmark::State& state) {
  const QString stored = Stored_Password_Form(QStringLiteral("KISSA123"));
  for (auto _ : state) benchmark::DoNotOptimize(Password_Matches(QStringLiteral("KISSA12"), stored));
  state.SetLabel("iterations " + std::to_string(Password_Iterations));
}
BENCHMARK(Password_Check)->Unit(benchmark::kMillisecond);
