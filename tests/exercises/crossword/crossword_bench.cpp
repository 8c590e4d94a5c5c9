// Crossword generation and board filling; run by hand.
#include "crossword_fixture.h"
#include "exercises/crossword/crossword_board.h"
#include "exercises/crossword/crossword_generator.h"
#include "platform/services.h"

#include <benchmark/benchmark.h>

using namespace crossword;
using namespace crossword_test;

namespace {

// Times two stages of the crossword: generating a layout from a word list, and turning one
// finished layout into a numbered board. Words are loaded into the shared crossword data before
// the timed loop, so loading is not measured. Generation takes a new seed in each iteration, while
// board filling repeats one and the same layout.
const char* const Swedish[] = {
    "katt", "hund", "häst", "fisk", "fågel", "mus", "ko", "gris", "hus", "skola", "bok", "penna", "bord", "stol",
    "fönster", "dörr", "lampa", "säng", "kök", "mjölk", "bröd", "ost", "smör", "äpple", "banan", "päron", "boll",
    "cykel", "bil", "buss", "tåg", "båt", "sol", "måne", "stjärna"};

std::vector<Word_Spec> Real_Words(int count) {
  std::vector<Word_Spec> specs;
  for (int k = 0; k < count; ++k) {
    // The table holds 35 words, so k = 35 wraps to the first and becomes katt35, and k = 199
    // becomes banan199.
    QString w = QString::fromUtf8(Swedish[k % 35]);
    if (k >= 35) w += QString::number(k);  // distinct words past the first 35
    specs.push_back({w, QStringLiteral("vihje")});
  }
  return specs;
}

void Generate(benchmark::State& state, const std::vector<Word_Spec>& specs) {
  Load_Words(specs);
  std::uint64_t seed = 1;
  for (auto _ : state) {
    // Seeds restart at 1 with each call, so a given iteration number stands for the same sequence
    // of draws in each run.
    platform::Generator().Seed(seed++);
    benchmark::DoNotOptimize(Generate_Crossword());
  }
}

void BM_Generate35RealWords(benchmark::State& state) { Generate(state, Real_Words(35)); }
void BM_Generate200Words(benchmark::State& state) { Generate(state, Real_Words(200)); }
void BM_GenerateOneRepeatedLetter(benchmark::State& state) {
  std::vector<Word_Spec> specs;
  // Lengths run from 2 to 21 and then start over, so 2 to 16 occur twice. Any letter matches any
  // other, which leaves the letter comparison nothing to reject.
  for (int k = 0; k < 35; ++k) specs.push_back({QString(2 + k % 20, u'a'), QString()});
  Generate(state, specs);
}

void BM_FillGridAndNumber(benchmark::State& state) {
  Load_Words(Real_Words(35));
  platform::Generator().Seed(1);
  Generate_Crossword();
  for (auto _ : state) {
    Reset_Board_Colours_And_Counters();
    Build_Placed_Words();
    Fill_Grid();
    benchmark::DoNotOptimize(Lisää_indeksit());
  }
}

}  // namespace

BENCHMARK(BM_Generate35RealWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Generate200Words)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateOneRepeatedLetter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillGridAndNumber)->Unit(benchmark::kMillisecond);
