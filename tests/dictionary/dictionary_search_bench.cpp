// One typed character through the search to filled rows and list, in a
// dictionary of 32,767 entries made with the program's writers: articles,
// forms, long shared beginnings; and the loading of its two files.
#include "dictionary_fixture.h"

#include "dictionary/dictionary_forms.h"
#include "dictionary/dictionary_window.h"

#include <QListWidget>

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <random>

namespace {

using namespace dictionary_test;
using Side = Dictionary_Side;

// Builds one large random dictionary, writes its files to a temporary folder and loads them into
// the global tables that the benchmarks below measure. Each benchmark calls Big() before its loop,
// so the building stays outside the measured time and any one of them can run alone. The typing
// benchmarks drive the search through Fake_View, while the last one opens the real window. As the
// tables are shared, the loading benchmark empties and refills them and leaves them loaded for the
// others.
struct Big_Dictionary {
  test_support::TempFolder dir;
  Big_Dictionary() {
    Data_Folder = dir.Path();
    Product_Code = QStringLiteral("qal");
    Excluded_Words = Articles;
    std::mt19937 random(3);
    const QString letters = QStringLiteral("aabcdefghijklmnoprsssttuvyåäö");
    // Repeated letters weight the draw: s stands three times among the 29, so more words begin
    // with it than with any other letter.
    auto word = [&](int length) {
      QString w;
      for (int i = 0; i < length; ++i) w += letters[random() % letters.size()];
      return w;
    };
    const QStringList articles = {"en ", "ett ", "att ", "det ", "", "", ""};
    QList<Dictionary_Entry> entries;
    // 32767 is the largest value an std::int16_t index can hold. A pass may add two entries, so
    // the second checks the size again.
    while (entries.size() < 32767) {
      // Every tenth word shares a long beginning with two thousand others.
      const bool shared = entries.size() % 10 == 0;
      const QString stem = (shared ? QStringLiteral("sammanfattnings") : QString()) + word(3 + random() % 8);
      const QString fi = (shared ? QStringLiteral("yhteenvetona") : QString()) + word(4 + random() % 8);
      // The inflection text is built from the stem: "bok" would give "boken, bokar". Four of the
      // seven article choices are real articles, the rest empty.
      entries << Dictionary_Entry{articles[random() % articles.size()] + stem, {}, stem + QStringLiteral("en, ") + stem + QStringLiteral("ar"),
                                  fi, QStringLiteral("substantiivi"), QString::number(random() % 400), QString::number(random() % 30000), true};
      if (entries.size() < 32767 && random() % 3 == 0)
        entries << Dictionary_Entry{stem + QStringLiteral("en"), articles[0] + stem, {}, {}, QStringLiteral("määräinen"), {}, {}, false};
    }
    dir.Write(QStringLiteral("chrqal.brx"), Alphabet_File_Bytes(Swedish_Order));
    // The character order has to be in place before the sorting, as the sort key is made from it;
    // Excluded_Words is set above for the same reason.
    Load_Alphabet();
    const Dictionary_Tables t = Sorted_Dictionary_Tables(entries);
    dir.Write(QStringLiteral("qalsanastoVieras.vek"), Foreign_Words_File_Bytes(t.Entries));
    dir.Write(QStringLiteral("qalsanastoINDEX.vek"), Word_Index_File_Bytes(t.Index));
    Load();
  }
  void Load() {
    Dictionary_Entries.Erase();
    Load_Word_Index();
    Load_Foreign_Words();
  }
};

// Built at the first call and kept until the process ends, so the temporary folder stays available
// for repeated loads.
Big_Dictionary& Big() {
  static Big_Dictionary* big = new Big_Dictionary;
  return *big;
}

// From the empty tables of start-up; dropping the previous tables is not timed.
void BM_LoadBothFiles(benchmark::State& state) {
  Big();
  for (auto _ : state) {
    state.PauseTiming();
    Dictionary_Entries.Erase();
    Dictionary_Word_Index.Erase();
    // Called while the clock stands, so work it does on the emptied tables is not counted as
    // loading.
    dictionary::Forms();
    state.ResumeTiming();
    Load_Word_Index();
    Load_Foreign_Words();
  }
  state.counters["entries"] = Dictionary_Entry_Count;
}
BENCHMARK(BM_LoadBothFiles)->Unit(benchmark::kMillisecond);

// state.range(0): 0 Finnish, 1 Swedish box; the text before and the character typed.
void Type_One(benchmark::State& state, Side side, const QString& before, const QString& typed) {
  Big();
  Fake_View view;
  for (auto _ : state) {
    state.PauseTiming();
    // Emptied first because Fake_View ignores a text equal to the present one. After
    // "sammanfattningsqqq" is shortened to "sammanfattnings", setting that same beginning again
    // would run no search.
    view.Type(side, QString());
    view.Type(side, before);
    // The wanted sense is looked at only in the first ten searches, so without the reset later
    // rounds would take another road than the first.
    Foreign_Search_Calls = 0;
    state.ResumeTiming();
    // The change handler runs inside this call, so the time covers the search, any shortening and
    // the filling of rows and list.
    view.Type(side, before + typed);
    benchmark::DoNotOptimize(view.items[0].size() + view.items[1].size());
  }
}

void BM_Swedish_Letter(benchmark::State& s) { Type_One(s, Side::Foreign, QStringLiteral("ka"), QStringLiteral("t")); }
// Besides the weight of s in the draw, all the words with the shared "sammanfattnings" fall under
// this letter.
void BM_Swedish_WorstFirstLetter(benchmark::State& s) { Type_One(s, Side::Foreign, QString(), QStringLiteral("s")); }
void BM_Swedish_LongBeginning(benchmark::State& s) {
  Type_One(s, Side::Foreign, QStringLiteral("sammanfattning"), QStringLiteral("s"));
}
// No generated word contains q, so all three typed letters have to be taken back before a
// beginning matches.
void BM_Swedish_NonWordShortened(benchmark::State& s) {
  Type_One(s, Side::Foreign, QStringLiteral("sammanfattnings"), QStringLiteral("qqq"));
}
// With the article typed, entries are compared whole instead of by the word after it.
void BM_Swedish_WithArticle(benchmark::State& s) { Type_One(s, Side::Foreign, QStringLiteral("en s"), QStringLiteral("a")); }
void BM_Finnish_Letter(benchmark::State& s) { Type_One(s, Side::Finnish, QStringLiteral("ka"), QStringLiteral("t")); }
void BM_Finnish_WorstFirstLetter(benchmark::State& s) { Type_One(s, Side::Finnish, QString(), QStringLiteral("y")); }
void BM_Finnish_LongBeginning(benchmark::State& s) {
  Type_One(s, Side::Finnish, QStringLiteral("yhteenveton"), QStringLiteral("a"));
}
void BM_Finnish_NonWordShortened(benchmark::State& s) {
  Type_One(s, Side::Finnish, QStringLiteral("yhteenvetona"), QStringLiteral("qqq"));
}
BENCHMARK(BM_Swedish_Letter)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Swedish_WorstFirstLetter)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Swedish_LongBeginning)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Swedish_NonWordShortened)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Swedish_WithArticle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Finnish_Letter)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Finnish_WorstFirstLetter)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Finnish_LongBeginning)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Finnish_NonWordShortened)->Unit(benchmark::kMicrosecond);

// The window from its making to its first list, as Open_Dictionary shows it.
void BM_OpenWindow(benchmark::State& state) {
  Big();
  for (auto _ : state) {
    Dictionary_Start_Word = QStringLiteral("sammanfattnings");
    Dictionary_Start_Mode = 2;
    Dictionary_Entry_Number = 0;
    frmSanakirja window;
    // A copy, because the look-up trims and lowers the text it is given and the start word should
    // stay as set.
    QString word = Dictionary_Start_Word;
    window.search.LöytyyköSanastosta(word);
    window.show();
    benchmark::DoNotOptimize(window.Lista_englanti->count());
    state.PauseTiming();
    window.hide();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);

}  // namespace
