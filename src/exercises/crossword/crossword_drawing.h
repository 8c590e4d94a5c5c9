#pragma once
// The board on its picture box: the fit of the cells to the window, the first
// painting with the shadows, the active word and the cursor cell.
#include <QString>

#include <cstdint>
#include <functional>

namespace platform {
class PictureBox;
}

namespace crossword {

inline std::int16_t Board_Left = 0;
inline double Board_Font_Size = 35;
inline constexpr double Smallest_Board_Font = 6;

struct Board_Fit {
  double Font_Size = 35;
  int Cell = 0;  // the text height at that size
  int Left = 0;
};
// The largest letter size (35 down to 6 points) whose text height fits a cell of
// the board in the width of the box and above the hint label.
Board_Fit Fit_Board(double boxWidth, double hintTop, const std::function<double(double fontSize)>& textHeight);
// The same on the board's picture box: sets its font size, Board_Font_Size and Board_Left.
void Fit_Grid_To_Window(platform::PictureBox& pohja, double hintTop);
// The text height that gives the cell size at the fitted font.
double Cell_Text_Height(const platform::PictureBox& pohja);

// One cell with a fill (&HBBGGRR) and its shown letter; the dash step only
// where the first painting and the active word ask for it.
void Draw_Cell(platform::PictureBox& pohja, int column, int row, std::int32_t fill, bool dashStep);
void Draw_Initial_Board(platform::PictureBox& pohja, const std::function<void()>& yield = {});
// Gives the old active word its normal look and the word through the cursor
// cell in the cursor direction the active look. Returns that word's slot,
// -1 when none, and its clue text (a blank and the clue).
int Paint_Active_Word(platform::PictureBox& pohja, QString& clueText);
void Draw_Crossword_Cursor_Cell(platform::PictureBox& pohja);
void Draw_Word_Cell(platform::PictureBox& pohja);
// A cell the answer check judged: its letter at full size at the cell's top.
void Draw_Checked_Cell(platform::PictureBox& pohja, int column, int row);

}  // namespace crossword
