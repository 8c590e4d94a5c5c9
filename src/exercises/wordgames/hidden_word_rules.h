#pragma once
// The rules of the hidden-word puzzle that need no window: writing the placed
// words and their masks into the letter grid with fillers that start no word,
// and judging a marking of a first and a last letter.
#include "exercises/wordgames/hidden_word_data.h"

#include <QString>

#include <cstdint>

// What the found-word check asks of the screen: cell redraws at the keyboard
// cursor, the cell images of the hidden picture, the hint labels, the result
// line and the progress gauge. The screen implements it; tests record it.
class Hidden_Word_View {
 public:
  virtual ~Hidden_Word_View() = default;
  // The cell at the keyboard cursor in its normal look and in the cursor look.
  virtual void Draw_Cell(std::uint32_t letterColour) = 0;
  virtual void Draw_Letter_Grid_Cursor_Cell(std::uint32_t letterColour) = 0;
  // Image index = Grid_Columns x row + column.
  virtual void Show_Cell_Image(int index) = 0;
  virtual void Show_All_Cell_Images() = 0;
  virtual std::uint32_t Hint_Fore_Colour(int index) const = 0;
  virtual void Set_Hint_Fore_Colour(int index, std::uint32_t colour) = 0;
  virtual void Set_Hint_Underline(int index, bool on) = 0;
  virtual QString Hint_Caption(int index) const = 0;
  virtual void Set_Hint_Caption(int index, const QString& caption) = 0;
  virtual void AsetaINFO() = 0;
  virtual void Draw_Progress(float value, float total) = 0;
};

// The letter part of building the grid: the selection tables and Word_Found
// sized, the words' letters and bits written, every free cell given a letter
// "A" to "Z" that with no neighbour spells a word's first two letters, and the
// free cells marked with Filler_Mask. Uses the keyboard cursor as its writing
// position.
void Fill_Letter_Grid();
// Draws at one cell before the fill takes the first allowed letter instead.
inline constexpr int Fill_Draw_Limit = 1000;

// One score row per word after placing (row k + 1 is word k), kept rows
// keeping their counts, every row and the total weighted 100 / words.
void Weight_Hidden_Word_Scores();

// Moves the underline to hint label index unless that word is found.
void Underline_Hint(Hidden_Word_View& view, int index);

// Judges the marking from Selection_Start to Selection_End: a found word is
// scored, written under its hint, heard and uncovered (the last one starts
// the deferred close); a word with the right letters in an unusable place is
// explained; anything else is a wrong try charged to the current word.
void Check_Selected_Word(Hidden_Word_View& view);
