// Typing and checking on a painted board; run by hand.
#include "crossword_fixture.h"
#include "exercises/crossword/crossword_board.h"
#include "exercises/crossword/crossword_drawing.h"
#include "exercises/crossword/crossword_play.h"
#include "platform/picture_box.h"
#include "platform/services.h"

#include <benchmark/benchmark.h>

using namespace crossword;
using namespace crossword_test;

namespace {

// Passes each drawing callback of the play code on to the matching drawing function, so the
// timings include real painting. The other callbacks, such as sounds and progress, keep the base
// class's behaviour. The box is held by reference and must outlive the surface.
class Painting_Surface : public Crossword_Surface {
 public:
  explicit Painting_Surface(platform::PictureBox& box) : box_(box) {}
  void Draw_Crossword() override {
    QString clue;
    Paint_Active_Word(box_, clue);
  }
  // The qualifier is needed: unqualified, the name would find this member and hide the free
  // function.
  void Draw_Crossword_Cursor_Cell() override { crossword::Draw_Crossword_Cursor_Cell(box_); }
  void Draw_Word_Cell() override { crossword::Draw_Word_Cell(box_); }
  void Draw_Checked_Cell(int c, int r) override { crossword::Draw_Checked_Cell(box_, c, r); }

 private:
  platform::PictureBox& box_;
};

struct Board {
  platform::PictureBox box;
  // The board lives in globals, so constructing this replaces whatever the previous benchmark
  // left. Words must be loaded and placed before the grid is filled from them; the fixed seed
  // makes runs comparable.
  Board() {
    std::vector<Word_Spec> specs;
    for (const char* w : {"pojke", "grabb", "katt", "t-shirt", "säng", "kök", "stol", "bord", "dörr", "skola", "bok",
                          "penna", "lärare", "tårta"})
      specs.push_back({QString::fromUtf8(w), QString::fromUtf8(w)});
    Load_Words(specs);
    platform::Generator().Seed(1);
    Generate_Crossword();
    Reset_Board_Colours_And_Counters();
    Build_Placed_Words();
    Fill_Grid();
    Reset_Word_Solved();
    Alusta_harjoitus_uudestaan();
    box.resize(1000, 700);
    box.Set_FontName("Arial");
    box.Set_FontBold(true);
    Board_Top = 100;
    Fit_Grid_To_Window(box, 9000);
    // Replaces the cell size with the text height, rounded to nearest: 23.6 becomes 24.
    Cell_Size = static_cast<std::int16_t>(Cell_Text_Height(box) + 0.5);
    Draw_Initial_Board(box);
  }
};

void BM_DrawCrossword(benchmark::State& state) {
  Board b;
  Painting_Surface s(b.box);
  // Placed words count columns and rows from 1, the cursor from 0, so column 1 gives 0. Direction
  // 0 means across.
  Cursor_Col = static_cast<std::int16_t>(Placed_Words[0].Column - 1);
  Cursor_Row = static_cast<std::int16_t>(Placed_Words[0].Row - 1);
  Cursor_Across = Placed_Words[0].Direction == 0 ? 1 : 0;
  for (auto _ : state) s.Draw_Crossword();
}

void BM_TypeALetter(benchmark::State& state) {
  Board b;
  Painting_Surface s(b.box);
  for (auto _ : state) {
    // Typing moves the cursor on, so it returns to the word's first cell each round; otherwise
    // later rounds would type elsewhere.
    Cursor_Col = static_cast<std::int16_t>(Placed_Words[0].Column - 1);
    Cursor_Row = static_cast<std::int16_t>(Placed_Words[0].Row - 1);
    Cursor_Across = Placed_Words[0].Direction == 0 ? 1 : 0;
    Form_KeyDown(65, 0, s);
    Form_KeyPress(0xE4, s);
  }
}

void BM_EnterOnAWholeWord(benchmark::State& state) {
  Board b;
  Painting_Surface s(b.box);
  for (auto _ : state) {
    // Refilling and retyping stay outside the timing. Without the reset the cells would already be
    // judged right, and Enter would have nothing new to check.
    state.PauseTiming();
    Fill_Grid();
    Alusta_harjoitus_uudestaan();
    // Slot 2 exists only if at least three words were placed.
    const Placed_Word& w = Placed_Words[2];
    Cursor_Col = static_cast<std::int16_t>(w.Column - 1);
    Cursor_Row = static_cast<std::int16_t>(w.Row - 1);
    Cursor_Across = w.Direction == 0 ? 1 : 0;
    for (QChar c : w.Word) Form_KeyPress(static_cast<int>(c.toLower().unicode()), s);
    state.ResumeTiming();
    Form_KeyPress(13, s);
  }
}

}  // namespace

BENCHMARK(BM_DrawCrossword)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeALetter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnterOnAWholeWord)->Unit(benchmark::kMillisecond);
