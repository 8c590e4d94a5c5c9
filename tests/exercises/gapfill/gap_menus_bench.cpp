// The pop-up menu's preparation for a right click in a five-page text of 150
// sentences (target: under 5 ms), and five pages printed to PDF files (under 1 s).
#include "gap_fixture.h"

#include "core/display_settings.h"
#include "exercises/gapfill/gap_menus.h"
#include "exercises/gapfill/gap_printing.h"
#include "exercises/gapfill/gapfill_screen.h"
#include "exercises/gapfill/option_labels.h"
#include "platform/text_control.h"

#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Times two jobs on a long text built in memory: the menu preparation behind a right click, and
// printing to PDF. Long_Text writes an exercise source as JSON and Record_Of turns it into a
// record; one benchmark loads that into a real FrmAukko, the other into a Fake_Gap_Window. Set-up
// stands before each timing loop, so only the loop bodies are measured.
QByteArray Long_Text() {
  QByteArray text = "{\"kind\":\"tht\",\"number\":5,\"clip_ranges\":\"sentences\",\"text\":[";
  for (int p = 0; p < 50; ++p) {
    text += p ? ",\"" : "\"";
    for (int s = 0; s < 3; ++s) text += "Jag [heter] Emma och bor i en liten stad vid havet med min familj. ";
    text += "\"";
  }
  return text + "]}";
}

void Prepare_The_Popup(benchmark::State& state) {
  Reset_Display_Settings();
  Current_Exercise_Record = gap_test::Record_Of(Long_Text().constData());
  FrmAukko screen;
  screen.TXa->Load(Current_Exercise_Record.Rich_Text_Bytes(), 8);
  const long middle = screen.TXa->TextLength() / 2;
  for (auto _ : state) {
    long p = middle;
    screen.TutkiKuunteluMenu(p, 0);
    long none = 0;
    screen.TutkiKuunteluMenu(none, -1);
    screen.TutkiKlikattuSanaMenu(middle);
    // TutkiKuunteluMenu can leave this at -1 for its caller to clear after the pop-up; no pop-up
    // follows here, so each round clears it.
    Text_Update_Busy = 0;
  }
}
BENCHMARK(Prepare_The_Popup)->Unit(benchmark::kMillisecond);

void Print_Five_Pages_To_Pdf(benchmark::State& state) {
  Reset_Display_Settings();
  gap_test::Fake_Gap_Window w;
  gap_test::Load(w, gap_test::Record_Of(Long_Text().constData()), 0);
  w.control.SetPageWidth(12038.4);
  w.control.SetPageHeight(17107.2);
  w.control.SetPageMarginL(1152);
  w.control.SetPageMarginR(576);
  QTemporaryDir dir;
  Option_Labels none;
  for (auto _ : state) {
    // Printer and writer are made inside the loop, so their cost is part of the measured time, and
    // each round writes to the same paths.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("teksti.pdf")));
    Qt_Print_Writer writer(printer, w.control.PageWidth(), w.control.PageHeight());
    Print_Gap_Text(w.control, writer, none, 1, std::min(5, w.control.PageCount()), 1, 2);
  }
}
BENCHMARK(Print_Five_Pages_To_Pdf)->Unit(benchmark::kMillisecond);

}  // namespace
