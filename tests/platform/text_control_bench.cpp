// Opening a long exercise text: reading the formatted text and laying it out.
#include "platform/rtf.h"
#include "platform/text_control.h"

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>

namespace {

// About five printed pages: paragraphs of Swedish with a gap field in each sentence.
QByteArray Five_Pages() {
  QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue255;}\\fs24 ";
  for (int p = 0; p < 60; ++p) {
    rtf += "\\pard\\li300 ";
    for (int s = 0; s < 5; ++s) {
      rtf += "Det var en g\\'e5ng en {\\b katt} som bodde i ett ";
      // The numbers run on across paragraphs, from A0 to A299 (p 59, s 4: 59 * 5 + 4), so each gap
      // has its own data. Group 1024 is what BM_Type_In_Gap passes to FieldNext to find a gap.
      rtf += "{\\field{\\*\\fldinst{A" + QByteArray::number(p * 5 + s) + "}\\lumgroup1024}{\\fldrslt\\ul\\cf1 \\~\\~\\~\\~\\~}}";
      rtf += " hus vid sj\\'f6n. ";
    }
    rtf += "\\par ";
  }
  return rtf + "}";
}

void BM_Open_Long_Text(benchmark::State& state) {
  const QByteArray text = Five_Pages();
  platform::TextControl control;
  control.resize(700, 500);
  control.SetPageWidth(6804);
  for (auto _ : state) {
    control.Load(text);
    benchmark::DoNotOptimize(control.TextHeight());  // the whole layout
  }
  state.counters["pages"] = control.PageCount();
}
BENCHMARK(BM_Open_Long_Text)->Unit(benchmark::kMillisecond);

void BM_Type_In_Gap(benchmark::State& state) {
  platform::TextControl control;
  control.resize(700, 500);
  control.SetPageWidth(6804);
  control.Load(Five_Pages());
  // Lays the text out before the loop, so that the first timed pass does not carry the cost of the
  // first layout.
  control.TextHeight();
  const int gap = control.FieldNext(0, 1024);
  control.SetFieldCurrent(gap);
  for (auto _ : state) {
    // An edit leaves the caret behind the new letter, so each pass selects again. One character
    // replaces one, which keeps the gap the same length however many passes run.
    control.SetSelStart(control.FieldStart());
    control.SetSelLength(1);
    control.SetSelText("a");
    benchmark::DoNotOptimize(control.TextHeight());
  }
}
BENCHMARK(BM_Type_In_Gap)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {
void BM_Read_Only(benchmark::State& state) {
  const QByteArray text = Five_Pages();
  for (auto _ : state) {
    // A fresh document for each pass; making and destroying it is part of the measured time.
    QTextDocument doc;
    platform::Read_Rtf(text, doc);
    benchmark::DoNotOptimize(doc.characterCount());
  }
}
BENCHMARK(BM_Read_Only)->Unit(benchmark::kMillisecond);
}  // namespace
