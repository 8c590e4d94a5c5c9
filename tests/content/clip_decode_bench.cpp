// How long the longest clip of the sample course takes from its request to
// PCM: the cut from the sound package and the whole decode.
#include "content/clip_tables.h"
#include "content/package_clips.h"
#include "platform/sound/mp3_decoder.h"
#include "platform/record_io.h"
#include "support/sample_course.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

namespace {

struct Longest {
  QString snd;
  int clip = 0;
  int ms = 0;
};

Longest Find_Longest(const QString& soundDir) {
  Longest best;
  for (const QString& in2 : QDir(soundDir).entryList({QStringLiteral("*.in2")})) {
    QFile f(soundDir + in2);
    if (!f.open(QIODevice::ReadOnly)) continue;
    ClipTableFile table;
    platform::Read_Record(f.readAll(), table);
    for (int n = table.Clips.LBound(); n <= table.Clips.UBound(); ++n) {
      const int ms = table.Clips[n].End - table.Clips[n].Start;
      if (ms > best.ms) best = {soundDir + QString(in2).replace(QStringLiteral(".in2"), QStringLiteral(".snd")),
                                table.Clips[n].Package_Clip, ms};
    }
  }
  return best;
}

void BM_LongestSampleClip(benchmark::State& state) {
  // The sample course, built once by the course builder of this build.
  const QString course = test_support::Shared_Sample_Course();
  const Longest longest = Find_Longest(course + QStringLiteral("aanet/"));
  for (auto _ : state) {
    QByteArray pcm;
    platform::Pcm_Format format;
    platform::Decode_Mp3(Read_Package_Clip(longest.snd, longest.clip), pcm, format);
    benchmark::DoNotOptimize(pcm.data());
  }
  state.counters["clip_ms"] = longest.ms;
}
BENCHMARK(BM_LongestSampleClip)->Unit(benchmark::kMillisecond);

}  // namespace
