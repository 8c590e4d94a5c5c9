#pragma once
// The board the crossword is played on: the placed words, the 27 x 25 cells
// with their solutions, shown letters, words, colours, score items and
// pre-shown marks, the typed-cell list, the cursor and the counters.
// Directions here: 1 down, 0 across; board columns and rows count from 0.
#include "platform/vb_array.h"

#include <QString>

#include <cstdint>

namespace crossword {

inline constexpr int Grid_Columns = 27;  // 0..26
inline constexpr int Grid_Rows = 25;     // 0..24
inline constexpr int Word_Slots = 101;   // 0..100
inline constexpr std::int16_t No_Word = 1000;
inline constexpr std::int16_t Free_Typed_Entry = 9999;

struct Placed_Word {
  std::int16_t Word_Index = 0;
  QString Word;  // upper case
  QString Clue;
  std::int16_t Picture_Number = 0;
  std::int16_t Sound_Number = 0;
  std::int16_t Row = 0;     // 1-based
  std::int16_t Column = 0;  // 1-based
  std::int16_t Direction = 0;  // 1 down, 0 across
};

struct Crossword_Cell {
  QString Solution;  // one upper-case character; empty outside every word
  QString Shown;
  std::int16_t Across_Word = No_Word;
  std::int16_t Down_Word = No_Word;
  std::int32_t Colour = 0;
  std::int16_t Across_Item = 0;
  std::int16_t Down_Item = 0;
  std::int16_t Given = 0;  // -1: pre-shown
};

inline platform::VbArray<Placed_Word> Placed_Words{0, Word_Slots - 1};
inline platform::VbArray2<Crossword_Cell> Crossword_Grid{0, Grid_Columns - 1, 0, Grid_Rows - 1};
inline platform::VbArray<std::int16_t> Typed_Cells{0, 700};
inline std::int16_t Typed_Cell_Count = 0;
inline std::int16_t Cursor_Col = 0;
inline std::int16_t Cursor_Row = 0;
inline std::int16_t Cursor_Across = 0;  // 1 across, 0 down
inline std::int16_t Cell_Count = 0;
inline std::int16_t Solved_Count = 0;
inline std::int16_t Right_Count = 0;
inline std::int16_t Wrong_Count = 0;
inline std::int32_t Board_Colour = 0xFFFF80;
inline std::int32_t Cell_Fill_Colour = 0x80FFFF;
inline std::int32_t Right_Colour = 0x8000;
inline std::int32_t Wrong_Colour = 192;
inline std::int32_t Letter_Colour = 0x800000;
inline std::int32_t Cursor_Colour = 0x8080FF;
inline std::int16_t Cell_Size = 0;
inline std::int16_t Board_Top = 100;
inline std::int16_t Cursor_Redraw = -1;

// The start's colours and counters (before Fill_Grid).
void Reset_Board_Colours_And_Counters();

void Build_Placed_Words();
void Fill_Grid();
QString Common_Letter_Pattern(std::int16_t wordIndex, const QString& word);
// Numbers the score items cell by cell, down each column from column 0; returns their count.
std::int16_t Lisää_indeksit();
void Alusta_harjoitus_uudestaan();

// Safe lookups: nullptr for a slot that holds no word (1000 and past the last
// word) and for a cell off the grid.
Placed_Word* Word_In_Slot(int slot);
Crossword_Cell* Cell_At(int column, int row);
// The number of words on the board (slots 0..count-1).
int Placed_Word_Count();
// Board cell of letter i (0-based) of a placed word.
int Letter_Column(const Placed_Word& word, int i);
int Letter_Row(const Placed_Word& word, int i);
// True when some letter cell is not pre-shown, so there is something to score.
bool Board_Has_Score_Items();

}  // namespace crossword
