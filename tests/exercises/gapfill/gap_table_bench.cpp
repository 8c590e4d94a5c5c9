// The gap table and blanks of a five-page text with 150 gaps, as the screen
// builds them when it opens (target: under 50 ms), and one typed key stored.
#include "gap_fixture.h"

#include "core/display_settings.h"

#include <benchmark/benchmark.h>

namespace {

// Times opening a long gap text and typing one letter into it. Long_Text builds matching lists of
// sentences and gaps as JSON; Load then builds the table and Go_To_Gap puts in the blanks. The
// first benchmark repeats both steps each round, the second does them once and then only edits.
QByteArray Long_Text() {
  QByteArray text = "{\"kind\":\"tht\",\"number\":5,\"text\":[";
  QByteArray gaps = "[";
  for (int p = 0; p < 50; ++p) {
    text += p ? ",\"" : "\"";
    for (int s = 0; s < 3; ++s) {
      text += "Jag [heter] Emma och bor i en liten stad vid havet med min familj. ";
      gaps += (p || s) ? ",{\"box\":\"nimeni on\"}" : "{\"box\":\"nimeni on\"}";
    }
    text += "\"";
  }
  return text + "],\"gaps\":" + gaps + "]}";
}

void Open_150_Gaps(benchmark::State& state) {
  Reset_Display_Settings();
  const Exercise_Record record = gap_test::Record_Of(Long_Text().constData());
  gap_test::Fake_Gap_Window w;
  for (auto _ : state) {
    gap_test::Load(w, record, 0);
    Go_To_Gap(w, 0);
    benchmark::DoNotOptimize(Gap_Count);
  }
}
BENCHMARK(Open_150_Gaps)->Unit(benchmark::kMillisecond);

void Type_In_A_Gap(benchmark::State& state) {
  Reset_Display_Settings();
  gap_test::Fake_Gap_Window w;
  gap_test::Load(w, gap_test::Record_Of(Long_Text().constData()), 0);
  Go_To_Gap(w, 0);
  // A gap in the middle of the text, so an edit leaves about as many gaps to move behind it as
  // stand before it.
  const int g = Open_Gap_List[75];
  for (auto _ : state) {
    w.control.SetSelLength(0);
    w.control.SetSelStart(Gap_Fields[g].Start + 1);
    w.control.SetSelText(QStringLiteral("x"));
    // Selects the letter just typed and deletes it, so the text keeps its length from round to
    // round.
    w.control.SetSelStart(Gap_Fields[g].Start + 1);
    w.control.SetSelLength(1);
    w.control.SetSelText(QString());
  }
}
BENCHMARK(Type_In_A_Gap)->Unit(benchmark::kMicrosecond);

}  // namespace
