// The hidden-word screen on its largest grid (13 x 13, fourteen words): the
// load up to the painted grid, and one cursor key or marking up to the
// redrawn cells. Run by hand.
#include "content/sound_queue.h"
#include "core/current_exercise.h"
#include "exercises/wordgames/hidden_word_screen.h"
#include "hidden_word_fixture.h"
#include "platform/picture_box.h"
#include "support/silent_bar_lines.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

namespace {

const std::vector<hidden_word_test::Item_Source> kTrip = {
    {"ett tåg"}, {"en biljett"}, {"en resväska"}, {"en båt"},   {"ett flygplan"}, {"en karta"},  {"ett pass"},
    {"en buss"}, {"ett hotell"}, {"en gata"},     {"ett slott"}, {"en hamn"},      {"en stad"},   {"en tunnelbana"}};

struct Screen_Setup {
  test_support::TempFolder tmp;
  test_support::Silent_Bar_Lines bar_lines;
  Screen_Setup() {
    Current_Course = 6;
    Current_Exercise_Number = 900;
    Picture_Folder = tmp.Path();
    Learner_Folder = tmp.Path();  // the run log of the missing sign stays here
    hidden_word_test::Load_Items(tmp, kTrip);
  }
};

void Open_To_Painted_Grid(benchmark::State& state) {
  Screen_Setup setup;
  for (auto _ : state) {
    auto screen = std::make_unique<frmPiilosana>();
    screen->Load();
    screen->show();
    screen->box->repaint();
    benchmark::DoNotOptimize(screen->Grid_Painted);
  }
}
BENCHMARK(Open_To_Painted_Grid)->Unit(benchmark::kMillisecond);

void Key_To_Redrawn_Cells(benchmark::State& state) {
  Screen_Setup setup;
  frmPiilosana screen;
  screen.Load();
  screen.show();
  screen.box->repaint();
  for (auto _ : state) {
    screen.Form_KeyDown(39, 0);
    screen.box->repaint();
  }
}
BENCHMARK(Key_To_Redrawn_Cells)->Unit(benchmark::kMicrosecond);

}  // namespace
