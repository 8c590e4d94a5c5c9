#pragma once
// Places the hidden words in the square, each across or down, so that words
// cross only at equal letters, never lie on one another in one direction and
// never chain end to start. Ten random attempts; the one that placed the most
// words wins, and Hidden_Words becomes its words in placing order.
//
// The draws of the program's one random generator come in a fixed order (per
// pick: the word; per direction tried: the direction once, then its start
// column and row), so a pinned seed pins the grid.
#include "exercises/wordgames/hidden_word_data.h"

#include <QChar>

#include <cstdint>

inline std::int16_t Gen_Side_Columns = 0;
inline std::int16_t Gen_Side_Rows = 0;
inline std::int16_t Gen_Columns = 0;
inline std::int16_t Gen_Rows = 0;
inline platform::VbArray2<QChar> Gen_Grid;  // null character: free
inline std::int16_t Gen_Cursor_X = 0;
inline std::int16_t Gen_Cursor_Y = 0;
inline std::int16_t Gen_Attempts = 10;
inline std::int16_t Gen_Attempt = 0;
inline std::int16_t Gen_Word_Total = 0;
inline platform::VbArray<std::int16_t> Gen_Used;  // -1 once drawn in the running attempt
inline std::int16_t Gen_Pick = 0;
inline platform::VbArray<HiddenWord> Gen_Placed;
inline std::int16_t Gen_Placed_Count = 0;
inline platform::VbArray<HiddenWord> Gen_Best;
inline std::int16_t Gen_Best_Count = 0;

// Reads Hidden_Words and the side; replaces Hidden_Words (one empty entry when
// nothing could be placed).
void Generate_Hidden_Word_Grid();
// True when one more word was placed in the running attempt.
bool Pick_And_Place_Word();
// Tries the word across and down over every start; true when placed.
bool Place_Word(const QString& word);
// Tests the word at the cursor in the direction; writes and records it when
// every rule holds. The cursor is left where it was.
bool Try_Place_At(const QString& word, std::int16_t direction);
// Moves the cursor one cell; false, and no move, when that leaves the grid.
bool Step_Cell(std::int16_t direction);
// The next position of a column-limit x row-limit rectangle, row by row,
// wrapping from the last cell to the first.
void Next_Cell(std::int16_t& column, std::int16_t& row, std::int16_t columnLimit, std::int16_t rowLimit);
