// The big-picture screen with six places: the load up to the shown screen, a
// resize of the shown screen, and a wrong typed word up to its coloured
// letters. Run by hand.
#include "core/current_exercise.h"
#include "core/program_settings.h"
#include "exercise/exercise_loaders.h"
#include "exercises/listening/big_picture_screen.h"
#include "platform/text_control.h"
#include "support/fakes.h"
#include "support/silent_bar_lines.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>

#include <memory>

namespace {

// The benchmarks time frmIsokuva against an exercise built in memory. Each one creates a
// Screen_Setup before its timed loop. Its constructor fills the global exercise header and subtype
// that the screen loads from, and sets every scripted dialog answer to Ok. The setup is declared
// before the screen, so it also outlives it.
struct Screen_Setup {
  test_support::TempFolder tmp;
  test_support::ScriptedDialogs dialogs;
  test_support::Silent_Bar_Lines bar_lines;
  Screen_Setup() {
    dialogs.Answer_All(platform::MsgResult::Ok);
    Picture_Folder = tmp.Path();
    Data_Folder = tmp.Path();
    Current_Exercise_Subtype = 1;
    Current_Exercise_Header = Exercise_Header{};
    Current_Exercise_Header.Type_Name = QStringLiteral("Isokuva");
    Current_Exercise_Header.Items = VbArray<Exercise_Item>(1, 6);
    const char* words[] = {"ett bord", "en stol", "en lampa", "ett fönster", "en dörr", "en säng"};
    for (int i = 1; i <= 6; ++i) {
      Exercise_Item& item = Current_Exercise_Header.Items[i];
      item.Parts = VbArray<Exercise_Item_Part>(0, 0);
      // Text 1 of part 0 is the word to be typed. Items count from 1 and the array from 0, so item
      // 2 gets words[1], "en stol".
      item.Parts[0].Texts[1] = QString::fromUtf8(words[i - 1]);
      item.Texts[5] = QStringLiteral("sana %1").arg(i);
    }
  }
};

void Open_Six_Places(benchmark::State& state) {
  Screen_Setup setup;
  for (auto _ : state) {
    // A new screen is made and destroyed in each pass, so its destruction is timed too.
    auto screen = std::make_unique<frmIsokuva>();
    screen->Load();
    screen->show();
    screen->repaint();
  }
}
BENCHMARK(Open_Six_Places)->Unit(benchmark::kMillisecond);

void Open_Screen_Resized(benchmark::State& state) {
  Screen_Setup setup;
  frmIsokuva screen;
  screen.Load();
  screen.show();
  bool small = false;
  for (auto _ : state) {
    // The two sizes alternate, 800x600 first and then 1024x768, so each pass really changes the
    // size.
    screen.resize(small ? 1024 : 800, small ? 768 : 600);
    small = !small;
    screen.repaint();
  }
}
BENCHMARK(Open_Screen_Resized)->Unit(benchmark::kMillisecond);

void Key_To_Coloured_Letters(benchmark::State& state) {
  Screen_Setup setup;
  frmIsokuva screen;
  screen.Load();
  screen.show();
  screen.lblSana_Click(2);
  for (auto _ : state) {
    // A wrong text entered again unchanged is not judged anew, so the remembered texts are cleared
    // before each pass.
    screen.Last_Wrong_Text.clear();
    screen.Last_Shown_Text.clear();
    screen.rtfSana->SetText(QStringLiteral("en stil"));
    QTest::keyClick(screen.rtfSana, Qt::Key_Return);
    screen.rtfSana->repaint();
  }
}
BENCHMARK(Key_To_Coloured_Letters)->Unit(benchmark::kMicrosecond);

}  // namespace
