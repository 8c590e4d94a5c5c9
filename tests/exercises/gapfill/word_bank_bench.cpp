// The word bank of a text with 60 gaps: one deal with its layout (target:
// under 5 ms), and one right word dropped on its gap, written, judged green
// and the hint boxes laid again (target: under 16 ms).
#include "gap_fixture.h"

#include "core/display_settings.h"
#include "exercise/exercise_end.h"
#include "exercise/score_items.h"
#include "exercises/gapfill/word_bank.h"
#include "platform/label.h"
#include "platform/services.h"

#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

QByteArray Sixty_Gaps() {
  QByteArray text = "{\"kind\":\"tht\",\"number\":18,\"modes\":[3],\"distractors\":[[\"bok\",\"\"],[\"gul\",\"\"]],\"text\":[";
  QByteArray gaps = "[";
  for (int i = 1; i <= 60; ++i) {
    text += (i > 1 ? ",\"" : "\"") + QByteArray("Emma [går") + QByteArray::number(i) + "] till skolan med Leo.\"";
    gaps += (i > 1 ? ",{}" : "{}");
  }
  return text + "],\"gaps\":" + gaps + "]}";
}

struct Bank {
  gap_test::Fake_Gap_Window w;
  QWidget column;
  Word_Labels labels;
  Bank() {
    Reset_Display_Settings();
    Display_Settings.Sound_Settings.Feedback_Sounds = 0;
    column.resize(200, 600);
    labels.Create_Template(&column);
    w.control.resize(600, 400);
    gap_test::Load(w, gap_test::Record_Of(Sixty_Gaps().constData()), 3);
    Go_To_Gap(w, 3);
    Init_Score_Items(Gap_Count);
    Build_Word_Bank(w, &column, labels, 3);
  }
};

void Deal_Sixty_Gaps(benchmark::State& state) {
  Bank bank;
  for (auto _ : state) {
    Bank_View_First = Bank_View_Last = 0;  // the view left the range: a full deal each time
    Shuffle_Word_Bank(bank.w, &bank.column, bank.labels);
  }
}
BENCHMARK(Deal_Sixty_Gaps)->Unit(benchmark::kMillisecond);

void Drop_A_Right_Word(benchmark::State& state) {
  Bank bank;
  Shuffle_Word_Bank(bank.w, &bank.column, bank.labels);
  for (auto _ : state) {
    state.PauseTiming();
    int label = 0, gap = 0;
    for (int i = 1; i < bank.labels.Count() && !label; ++i) {
      const int g = bank.labels[i]->Tag.toInt();
      if (g > 0 && Gap_Fields[g].Answered_Right == 0) label = i, gap = g;
    }
    if (!label) {
      state.SkipWithError("no word left");
      break;
    }
    Selected_Item = static_cast<std::int16_t>(label);
    Dropped_Word = bank.labels[label]->Caption();
    state.ResumeTiming();
    benchmark::DoNotOptimize(Place_Word_In_Gap(bank.w, bank.labels, gap));
  }
}
BENCHMARK(Drop_A_Right_Word)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
