// The matching screen with eight sentences: the load up to the shown screen,
// and one pair judged up to its coloured labels. Run by hand.
#include "exercise/exercise_loaders.h"
#include "exercises/matching/matching_data.h"
#include "exercises/matching/matching_screen.h"
#include "platform/label.h"
#include "core/program_settings.h"
#include "support/fakes.h"
#include "support/silent_bar_lines.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

namespace {

// Sets up the global exercise both benchmarks open. Message boxes are answered with OK so that
// none can stop a run, and the picture folder is a temporary one, as no item here names a picture.
struct Screen_Setup {
  test_support::TempFolder tmp;
  test_support::ScriptedDialogs dialogs;
  test_support::Silent_Bar_Lines bar_lines;
  Screen_Setup() {
    dialogs.Answer_All(platform::MsgResult::Ok);
    Picture_Folder = tmp.Path();
    Current_Exercise_Header = Exercise_Header{};
    Current_Exercise_Header.Type_Name = QStringLiteral("Yhdistely");
    Current_Exercise_Header.Items = VbArray<Exercise_Item>(1, 8);
    const char* words[] = {"sover", "springer", "sjunger", "simmar", "äter", "läser", "spelar", "dricker"};
    for (int i = 1; i <= 8; ++i) {
      Exercise_Item& item = Current_Exercise_Header.Items[i];
      const QString word = QString::fromUtf8(words[i - 1]);
      item.Texts[1] = QStringLiteral("Min syster %1 nu på kvällen.").arg(word);
      item.Texts[2] = QStringLiteral("Min syster (1) nu på kvällen.");
      item.Texts[4] = QString::number(100 + i);
      item.Parts = VbArray<Exercise_Item_Part>(0, 0);
      item.Parts[0].Texts[1] = word;
    }
  }
};

// The screen is created and destroyed inside the loop, so each measured round includes its
// teardown as well. repaint() draws at once, where update() would only queue the drawing for an
// event loop that does not run here.
void Open_Eight_Sentences(benchmark::State& state) {
  Screen_Setup setup;
  for (auto _ : state) {
    auto screen = std::make_unique<frmYhdistely>();
    screen->Load();
    screen->show();
    screen->repaint();
  }
}
BENCHMARK(Open_Eight_Sentences)->Unit(benchmark::kMillisecond);

// The setup is declared before the screen and so outlives it.
void Drop_To_Coloured_Labels(benchmark::State& state) {
  Screen_Setup setup;
  frmYhdistely screen;
  screen.Load();
  screen.show();
  for (auto _ : state) {
    // Word_Label_Items[1] is the sentence that word label 1 belongs to; taking another one keeps
    // the pair wrong. A right pair would be solved on the first round and leave nothing to judge
    // afterwards.
    int w = 1, s = screen.Word_Label_Items[1] == 1 ? 2 : 1;  // a wrong pair, judged again and again
    screen.Check_Matching_Drop(w, s);
    screen.lblLause[s]->repaint();
    screen.lblSana[w]->repaint();
  }
}
BENCHMARK(Drop_To_Coloured_Labels)->Unit(benchmark::kMicrosecond);

}  // namespace
