// The speed game's two busy moments: one step of the ball sequence (the last
// ball drawn normal, the next one lit) and an Enter that judges a challenge of
// ten words. Run by hand.
#include "exercise/word_pairs.h"
#include "exercises/wordgames/speed_game_screen.h"
#include "platform/vb_timer.h"
#include "support/fakes.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

struct Game_Setup {
  test_support::TempFolder tmp;
  test_support::ScriptedDialogs dialogs;  // the missing pictures' messages
  platform::VirtualTime time;  // the step timer ticks only when the benchmark says
  frmNopeuspeli game;
  Game_Setup() {
    dialogs.Answer_All(platform::MsgResult::Ok);
    game.resize(1024, 768);
    game.show();
    QApplication::setActiveWindow(&game);
    game.Form_Resize();
  }
};

void Step_Draws_Two_Balls(benchmark::State& state) {
  Game_Setup setup;
  frmNopeuspeli& game = setup.game;
  game.btnAloita_Click();
  if (game.PicNappi.size() != 5 || !game.isActiveWindow()) state.SkipWithError("the game was not laid out");
  for (auto _ : state) {
    game.tmrViive_Timer();
    // Every lit ball counts as pressed, so the sequence never ends.
    game.Balls_Pressed = game.Balls_Shown;
    if (game.Balls_Shown > 250) game.Balls_Shown = game.Balls_Pressed = 0;
  }
}
BENCHMARK(Step_Draws_Two_Balls)->Unit(benchmark::kMicrosecond);

void Enter_Judges_Ten_Rows(benchmark::State& state) {
  Game_Setup setup;
  frmNopeuspeli& game = setup.game;
  // The game's own load found no words here; these are the challenge's.
  Speed_Game_Pairs = platform::VbArray<WordPair>(0, 0);
  const char* words[][2] = {{"en hund", "koira"}, {"en katt", "kissa"},  {"en häst", "hevonen"}, {"en ko", "lehmä"},
                            {"en gris", "sika"},  {"ett får", "lammas"}, {"en fågel", "lintu"},  {"en fisk", "kala"},
                            {"en mus", "hiiri"},  {"en kanin", "kani"}};
  for (int p = 0; p < 5; ++p) {
    WordPair w;
    w.Marker = 1;
    w.WordA = QString::fromUtf8(words[2 * p][0]);
    w.TranslationA = QString::fromUtf8(words[2 * p][1]);
    w.WordB = QString::fromUtf8(words[2 * p + 1][0]);
    w.TranslationB = QString::fromUtf8(words[2 * p + 1][1]);
    Speed_Game_Pairs.Push_Back(w);
  }
  game.Challenge_Size = 10;
  game.Show_Challenge();
  if (game.Challenge_Rows != 10) state.SkipWithError("no challenge of ten words");
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < game.Challenge_Rows; ++i) {
      game.tbEngSana[i]->Set_Colours(0xFFFFFF, 0);
      game.tbEngSana[i]->setText(game.tbEngSana[i]->Tag);
    }
    state.ResumeTiming();
    int key = 13;
    game.tbEngSana_KeyPress(0, key);
  }
  Speed_Game_Pairs = platform::VbArray<WordPair>(0, 0);
}
BENCHMARK(Enter_Judges_Ten_Rows)->Unit(benchmark::kMicrosecond);

}  // namespace
