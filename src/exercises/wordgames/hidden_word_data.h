#pragma once
// The hidden-word puzzle's shared state: the word list, the letter grid with
// its masks, the marking, the keyboard cursor, the counters, the hint numbers
// and the colours. It lives for one showing of the screen and is rebuilt at
// every load. The exercise number is Hidden_Word_Exercise_Number
// (core/current_exercise.h).
#include "platform/vb_array.h"

#include <QString>

#include <cstdint>

struct HiddenWord {
  QString Word_Text;          // the item's word as given
  QString Search_Form;        // the letters hidden in the grid (upper case once placed)
  QString Second_Text;
  QString Third_Text;
  std::int16_t List_Index = 0;  // place in the loaded list, 0-based
  QString Translation;
  std::int16_t Item_Mark = 0;
  std::int16_t Sound_Number = 0;
  std::int16_t Start_Row = 0;     // 1-based
  std::int16_t Start_Column = 0;  // 1-based
  std::int16_t Direction = 0;     // 1 to 8, see Direction_Step
  QString Help_Text;              // always empty; the help view reads it
  bool operator==(const HiddenWord&) const = default;
};

struct GridCell {
  QString Letter;
  std::int32_t Cover_Mask = 0;  // bits of the words through the cell; Filler_Mask for none
  std::int32_t Start_Mask = 0;  // bits of the words that begin here
  std::int32_t End_Mask = 0;    // bits of the words that end here
  bool operator==(const GridCell&) const = default;
};

inline constexpr std::int32_t Filler_Mask = 1000000;
inline constexpr int Max_Hidden_Words = 16;

// 0-based; word k owns bit k of the masks and hint label k.
inline platform::VbArray<HiddenWord> Hidden_Words;
// (column, row), both 0-based; allocated 0 to side, used 0 to side - 1.
inline platform::VbArray2<GridCell> Letter_Grid;
inline std::int16_t Grid_Columns = 0;
inline std::int16_t Grid_Rows = 0;
inline platform::VbArray<std::int16_t> Word_Found;  // per word: 0 open, -1 found
// (word, column): column 0 the cover bit, column 1 the start or end bit.
inline platform::VbArray2<std::int16_t> Selection_Start_Word_Bits;
inline platform::VbArray2<std::int16_t> Selection_End_Word_Bits;

inline std::int16_t Selection_Start = -1;  // Cell_Code of the marked first letter, -1 none
inline std::int16_t Selection_End = -1;
inline std::int16_t Cursor_Column = 0;  // the keyboard cursor, 0-based
inline std::int16_t Cursor_Row = 0;
inline std::int16_t Cell_Size = 0;
inline std::int16_t Hidden_Word_Count = 0;
inline std::int16_t Found_Word_Count = 0;
inline std::int16_t Wrong_Selection_Count = 0;
inline std::int16_t Next_Open_Word_Number = 1;  // 1-based
inline std::int16_t Active_Hint_Number = 1;     // 1-based
inline std::int16_t Underlined_Hint_Index = 0;  // 0-based
inline std::int32_t Hint_Fit_Width = 0;
inline std::int32_t Hint_Fit_Height = 0;
inline float Hint_Stripe_Inset = 0.03f;
inline std::int16_t Keyboard_Cursor_On = -1;  // 0 once every word is found

// &HBBGGRR values, set when the screen starts.
inline std::uint32_t Grid_Back_Colour = 0;
inline std::uint32_t Letter_Colour = 0;
inline std::uint32_t Start_Cell_Colour = 0;
inline std::uint32_t Cursor_Colour = 0;
inline std::uint32_t Hint_Fore_Colour = 0;
inline std::uint32_t Hint_Back_Colour = 0;
inline std::uint32_t Found_Colour = 0;
void Set_Hidden_Word_Colours();

// Rebuilds Hidden_Words from the loaded exercise: the first sixteen distinct
// search forms in item order (an item's word without its article). Always true.
bool Load_Hidden_Words();

// 2 to the power n; 1 for n of 0 or less.
std::int32_t Bit_Value(std::int16_t n);
// The column and row step of a direction 1 to 8 (up-right, right, down-right,
// down, down-left, left, up-left, up); false and no step for any other.
bool Direction_Step(std::int16_t direction, int& dc, int& dr);
// One cell along the word's direction; no bounds are checked.
void Step_Along_Word(std::int16_t& column, std::int16_t& row, const HiddenWord& word);

// A cell as column x 100 + row; -1 is no cell.
std::int16_t Cell_Code(int column, int row);
void Decode_Cell_Code(std::int16_t code, int& column, int& row);

// The grid side of a course: 11 for courses 1 and 2, 12 for 3 and 4, 13 for 5 and 6.
std::int16_t Hidden_Word_Grid_Side(std::int16_t course);
// Grid_Columns and Grid_Rows := side; Letter_Grid allocated afresh.
void Allocate_Letter_Grid(std::int16_t side);
// The cell at (column, row) when it lies in the used square, else null: every
// walk over a word's cells goes through this, so a record that would leave the
// grid changes nothing outside it.
GridCell* Grid_Cell(int column, int row);

// The text in upper case letter by letter (a letter never becomes two).
QString Upper_Case_Letters(const QString& text);
