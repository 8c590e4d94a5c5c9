#pragma once
// A random crossword from the word list: up to five attempts, each hanging
// words across letters of words already placed, inside a box of 25 columns by
// 23 rows. The attempt with the most words is kept, shifted to start at 1, 1.
// Directions here: 1 down, 2 across.
#include "platform/vb_array.h"

#include <QChar>
#include <QString>

#include <array>
#include <cstdint>

namespace crossword {

inline constexpr int Max_Attempts = 5;
inline constexpr int Max_Layout_Words = 35;
inline constexpr int Box_Columns = 25;
inline constexpr int Box_Rows = 23;
inline constexpr int Longest_Word = 24;
inline constexpr int Letter_Cells = 25;
inline constexpr int Work_Columns = 101;  // 0..100
inline constexpr int Work_Rows = 81;      // 0..80

struct Crossword_Layout_Word {
  std::int16_t Word_Index = 0;
  std::int16_t Column = 0;
  std::int16_t Row = 0;
  std::int16_t Length = 0;
  std::int16_t Direction = 0;  // 1 down, 2 across
  std::array<QChar, Letter_Cells> Letters{};  // NUL past the word's end
  QString Word;
  QString Clue;
  std::int16_t Picture_Number = 0;
  std::int16_t Sound_Number = 0;
};

// The kept layout: index 0 holds no word, the words stand at 1..Layout_Word_Count.
inline platform::VbArray<Crossword_Layout_Word> Crossword_Layout{0, 0};
inline std::int16_t Layout_Word_Count = 0;

struct Work_Cell {
  QChar Letter;            // NUL: empty
  std::int16_t Mark = 0;   // sum of the directions passing through: 3 is a crossing
};

struct Layout_Box_Rect {
  std::int16_t Width = 0, Height = 0, First_Column = 0, First_Row = 0;
};

// The word as a draw gives it: trimmed, and cut before a remark in "(".
QString Drawn_Word(const QString& entryWord);
// Letter i of the word into letter cell i - 1 of the record.
void Store_Word_Letters(const QString& word, Crossword_Layout_Word& record);

// One generation over Crossword_Data's word list; the state of the routines
// below is that of the attempt in progress (public so that tests can set it up).
class Crossword_Generator {
 public:
  // -1 when the kept layout holds a word; the result goes to Crossword_Layout.
  std::int16_t Generate_Crossword();

  std::int16_t Place_Next_Word();
  QString Pick_Random_Word(std::int16_t& index);
  void Place_First_Word(std::int16_t index, const QString& word);
  std::int16_t Find_Crossing(std::int16_t index, const QString& word);
  std::int16_t Test_Word_Placement(const QString& word, std::int16_t direction, std::int16_t column, std::int16_t row);
  void Retry_Queued_Words();
  void Retry_Queued_Word(std::int16_t index);

  // A fresh attempt: empty grid, layout, queues.
  void Start_Attempt();
  // Marks for a new generation (the word list's size).
  void Start_Generation();

  Work_Cell& Cell(int column, int row) { return Work_Grid[static_cast<std::size_t>(row) * Work_Columns + column]; }
  std::int16_t Mark(int column, int row) const;
  QChar Letter(int column, int row) const;

  std::array<Work_Cell, Work_Columns * Work_Rows> Work_Grid{};
  platform::VbArray<Crossword_Layout_Word> Layout{0, 0};
  std::int16_t Word_Count = 0;
  platform::VbArray<Crossword_Layout_Word> Best_Layout{0, 0};
  std::int16_t Best_Count = 0;
  Layout_Box_Rect Layout_Box;
  platform::VbArray<std::int16_t> Word_Queue{0, 0};
  platform::VbArray<std::int16_t> Next_Queue{0, 0};
  bool Retry_Blocked = true;
  platform::VbArray<std::int16_t> Used_Marks;
  std::int16_t Direction = 0, Column = 0, Row = 0;  // the placement last accepted
  int Attempts_Made = 0;

  // Appends the word at the accepted placement and writes it into the grid.
  void Append_Placed_Word(std::int16_t index, const QString& word);
  // True when a word of the attempt equals it, ignoring case (an empty word always).
  bool Word_Taken(const QString& word) const;
};

// Generate_Crossword on a generator of its own.
std::int16_t Generate_Crossword();

}  // namespace crossword
