// The deferred close waits for the sound queue's last clip without spinning:
// the CPU time of the wait stays a small part of its real time. Compare the
// benchmark's CPU column with its Time column (about 300 ms of real time).
#include "content/sound_queue.h"
#include "support/fake_audio.h"

#include <benchmark/benchmark.h>

namespace {

void BM_DeferredCloseWaitsForTheQueue(benchmark::State& state) {
  test_support::FakeAudioEngine engine;
  frmNappikuvat& window = frmNappikuvat::Instance();
  for (auto _ : state) {
    // One entry of a kind that plays nothing: only its 300 ms delay passes.
    Sound_Queue.ReDim(0, 1);
    Sound_Queue[1] = SoundQueueEntry{0, 1, 300, 9};
    window.Timer_Äänisoitto.Tag.clear();
    window.Timer_Äänisoitto.Set_Enabled(false);
    window.Timer_Äänisoitto.Set_Interval(1);
    window.Timer_Äänisoitto.Set_Enabled(true);
    window.Lopetuskello_Timer();
  }
  frmNappikuvat::Unload();
}
BENCHMARK(BM_DeferredCloseWaitsForTheQueue)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
