// Enter in the dialogue's answer box: a wrong 60-character line judged against
// the line and its variants, and the colours of the letter-by-letter feedback.
#include "exercises/dialogue/dialogue_rules.h"

#include <benchmark/benchmark.h>

namespace {

void Wrong_Typed_Line(benchmark::State& state) {
  DialogueLine line;
  line.State = 2;
  line.Text = QStringLiteral("Jag heter Olli och jag bor i ett stort gult hus nära skolan.");
  line.Variants.ReDim(0, 1);
  line.Variants[0] = {QStringLiteral("Jag heter Olli, jag bor i ett stort gult hus vid skolan."), 1};
  line.Variants[1] = {QStringLiteral("Mitt namn är Olli och jag bor i ett gult hus nära skolan."), 2};
  const QString typed = QStringLiteral("Jag hetr Olli och jag bor i ett stor gul hus nara skolan");
  for (auto _ : state) {
    DialogueLine judged = line;
    const Typed_Judgement j = Judge_Typed_Line(judged, typed, QStringLiteral("Anna"), QStringLiteral("Olli"));
    benchmark::DoNotOptimize(Feedback_Colours(j.Feedback_Text, j.Feedback_Codes));
  }
}
BENCHMARK(Wrong_Typed_Line)->Unit(benchmark::kMicrosecond);

}  // namespace
