// The hidden-word generator on its largest case, 16 words of 2 to 12 letters
// on 13 x 13, and the letter fill of the result. Run by hand.
#include "exercises/wordgames/hidden_word_generator.h"
#include "exercises/wordgames/hidden_word_rules.h"
#include "platform/services.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

namespace {

// Times grid generation and letter filling on one word list, with all data passed through globals.
// Set_List must come first, then the generator; the fill benchmark also sets the word count and
// allocates the grid before its loop.
const QStringList kWords = {"IS",        "BÅT",     "DÖRR",     "GLASS",     "BANANE",  "ELEFANT",
                            "JORDGUBBE", "NYCKELPIGA", "SJUKSKÖTERSKA", "RESVÄSKAN", "BILJETT", "TÅG",
                            "FLYGPLATS", "KARTA",   "TUNNELBANA", "HÅLLPLATS"};

void Set_List() {
  Hidden_Words = platform::VbArray<HiddenWord>(0, static_cast<int>(kWords.size()) - 1);
  // Cuts the one 13-letter word to 12 letters; the others stay whole.
  for (int i = 0; i < kWords.size(); ++i) Hidden_Words[i].Search_Form = kWords[i].left(12);
  Gen_Side_Columns = Gen_Side_Rows = 13;
}

void Generate_16_Words(benchmark::State& state) {
  std::uint64_t seed = 0;
  long long worst = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A fresh list for each pass, set up while the timing is paused.
    Set_List();
    // Seeds count up from 1, so passes differ but a rerun repeats them.
    platform::Generator().Seed(++seed);
    state.ResumeTiming();
    QElapsedTimer t;
    t.start();
    Generate_Hidden_Word_Grid();
    // Kept apart because the average would hide one slow seed.
    worst = std::max(worst, t.nsecsElapsed());
  }
  state.counters["worst_ms"] = static_cast<double>(worst) / 1e6;
}
// A fixed count keeps the set of seeds, and so the worst case, comparable between runs.
BENCHMARK(Generate_16_Words)->Iterations(1000);

void Fill_13_By_13(benchmark::State& state) {
  Set_List();
  platform::Generator().Seed(1);
  Generate_Hidden_Word_Grid();
  Hidden_Word_Count = static_cast<std::int16_t>(Hidden_Words.Count());
  Allocate_Letter_Grid(13);
  // Generation stays outside the loop, so each pass times the fill alone.
  for (auto _ : state) Fill_Letter_Grid();
}
BENCHMARK(Fill_13_By_13);

}  // namespace
