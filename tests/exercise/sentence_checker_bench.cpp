// Grading a typed 40-word sentence against its model, as the dictation and
// gap-fill screens do on every answer.
#include "exercise/sentence_checker.h"

#include <benchmark/benchmark.h>

#include <QStringList>

namespace {

const QString Model = QStringLiteral(
    "På lördag morgon cyklade Anna och hennes lillebror Erik till den stora sjön bakom skolan "
    "för att fiska med sin morfar som hade lovat att visa dem hur man sätter mask på kroken "
    "och väntar tills flötet försvinner under vattnet");

void Run(benchmark::State& state, const QString& typed) {
  QString codes, display;
  std::int16_t missing = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Check_Sentence(Model, typed, codes, display, missing));
    benchmark::ClobberMemory();
  }
}

void Typed_Right(benchmark::State& state) { Run(state, Model); }

// Three misspelt words, a swapped pair, a missing word and an extra one.
void Typical_Mistakes(benchmark::State& state) {
  QStringList words = Model.split(u' ');
  words[1] = QStringLiteral("lordag");
  words[9] = QStringLiteral("stor");
  words[25] = QStringLiteral("demm");
  words.swapItemsAt(4, 5);
  words.removeAt(30);
  words.insert(15, QStringLiteral("nu"));
  Run(state, words.join(u' '));
}

// Every word misspelt: each one is compared with every free model word.
void Every_Word_Misspelt(benchmark::State& state) {
  QStringList words = Model.split(u' ');
  for (QString& word : words) word = word.size() > 2 ? word.left(word.size() - 1) + u'x' : word + u'x';
  Run(state, words.join(u' '));
}

}  // namespace

BENCHMARK(Typed_Right)->Unit(benchmark::kMicrosecond);
BENCHMARK(Typical_Mistakes)->Unit(benchmark::kMicrosecond);
BENCHMARK(Every_Word_Misspelt)->Unit(benchmark::kMicrosecond);
