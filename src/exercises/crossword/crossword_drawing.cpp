/*
 * Fits the crossword to a picture box and paints its cells, words and cursor. Fitting sets the
 * font and the left edge but not Cell_Size, which is only read here, so it must be set to suit the
 * font before anything is painted. A cell is painted as a filled box, which covers what was there,
 * and then as its letter in the cell's own colour. Paint_Active_Word keeps Active_Word up to date,
 * and the checked cells choose their fill by it.
 */
#include "exercises/crossword/crossword_drawing.h"

#include "core/general_routines.h"
#include "exercises/crossword/crossword_board.h"
#include "exercises/crossword/crossword_play.h"
#include "platform/colour.h"
#include "platform/picture_box.h"
#include "platform/vb.h"

#include <QPainter>

#include <cmath>

namespace crossword {

namespace {

int Round_Even(double v) { return static_cast<int>(platform::Round(v)); }

// Cell geometry in 32 bits: wide boards overflow 16-bit sums.
std::int32_t Cell_Left(int column) { return static_cast<std::int32_t>(column) * Cell_Size + Board_Left; }
std::int32_t Cell_Top(int row) { return static_cast<std::int32_t>(row) * Cell_Size + Board_Top; }

// Both edges are scaled to pixels from board units, instead of adding a rounded width, so
// neighbouring cells share the same edge pixel and rounding leaves no gaps. A QRect built from two
// points includes both corners, so the fill reaches exactly as far as the frame drawn over it.
void Box(platform::PictureBox& pohja, std::int32_t left, std::int32_t top, std::int32_t fill,
         QColor frame = Qt::black) {
  QImage& image = pohja.hdc();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  const int x1 = Round_Even(pohja.Scale_X_To_Pixels(left)), y1 = Round_Even(pohja.Scale_Y_To_Pixels(top));
  const int x2 = Round_Even(pohja.Scale_X_To_Pixels(left + Cell_Size));
  const int y2 = Round_Even(pohja.Scale_Y_To_Pixels(top + Cell_Size));
  p.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), platform::From_Bgr(static_cast<std::uint32_t>(fill)));
  p.setPen(QPen(frame, 0));
  p.setBrush(Qt::NoBrush);
  p.drawRect(x1, y1, x2 - x1, y2 - y1);
}

void Print_At(platform::PictureBox& pohja, double x, double y, const QString& text) {
  pohja.Set_CurrentX(x);
  pohja.Set_CurrentY(y);
  pohja.Print(text);
}

// The letter centred across the cell, an accented capital a point smaller and lower.
void Print_Letter(platform::PictureBox& pohja, const Crossword_Cell& cell, std::int32_t left, std::int32_t top) {
  if (cell.Shown.isEmpty()) return;
  pohja.Set_ForeColor(static_cast<std::uint32_t>(cell.Colour));
  if (Is_Accented_Capital(cell.Shown)) {
    // The width is measured after the font change, so the smaller letter is centred by its own
    // width. The size must be put back afterwards, or the following cells would be printed smaller
    // and smaller.
    const double size = pohja.FontSize();
    Board_Font_Size = size - 1;
    pohja.Set_FontSize(Board_Font_Size);
    Print_At(pohja, std::floor((Cell_Size - pohja.TextWidth(cell.Shown)) / 2 + left), top + 30, cell.Shown);
    Board_Font_Size = size;
    pohja.Set_FontSize(size);
  } else {
    Print_At(pohja, std::floor((Cell_Size - pohja.TextWidth(cell.Shown)) / 2 + left), top, cell.Shown);
  }
}

void Print_Dash(platform::PictureBox& pohja, const Crossword_Cell& cell, std::int32_t left, std::int32_t top) {
  if (cell.Shown != u"-") return;
  pohja.Set_ForeColor(static_cast<std::uint32_t>(cell.Colour));
  Print_At(pohja, std::floor((Cell_Size - pohja.TextWidth(QStringLiteral("-"))) / 2 + left), top, QStringLiteral("-"));
}

// Repaints crossing cells too, so a cell shared by two words keeps the fill of the word painted
// last.
void Paint_Word(platform::PictureBox& pohja, int slot, std::int32_t fill) {
  const Placed_Word* w = Word_In_Slot(slot);
  if (w == nullptr) return;
  for (int i = 0; i < w->Word.size(); ++i) Draw_Cell(pohja, Letter_Column(*w, i), Letter_Row(*w, i), fill, true);
}

void Paint_Cursor_Cell(platform::PictureBox& pohja, std::int32_t fill) {
  const Crossword_Cell* cell = Cell_At(Cursor_Col, Cursor_Row);
  if (cell == nullptr) return;
  Box(pohja, Cell_Left(Cursor_Col), Cell_Top(Cursor_Row), fill);
  Print_Letter(pohja, *cell, Cell_Left(Cursor_Col), Cell_Top(Cursor_Row));
  pohja.Refresh();
}

}  // namespace

// The tighter of width and height sets the cell limit. With Board_Top 100, a box 8200 wide and a
// hint at 5150, the room is 8000 by 5000; 20 columns and 10 rows allow 400 and 500, so the limit
// is 400.
Board_Fit Fit_Board(double boxWidth, double hintTop, const std::function<double(double)>& textHeight) {
  int columns = 0, rows = 0;
  for (int c = 0; c < Grid_Columns; ++c)
    for (int r = 0; r < Grid_Rows; ++r)
      if (!Crossword_Grid(c, r).Solution.isEmpty()) {
        columns = std::max(columns, c);
        rows = std::max(rows, r);
      }
  // From highest used index to count. An empty grid counts as one column and one row, which keeps
  // the divisions below from dividing by zero.
  ++columns;
  ++rows;
  const int height = Round_Even(hintTop - 50 - Board_Top);
  const int width = Round_Even(boxWidth - 2.0 * Board_Top);
  int cell = static_cast<int>(std::floor(static_cast<double>(width) / columns));
  cell = std::min(cell, static_cast<int>(std::floor(static_cast<double>(height) / rows)));
  Board_Fit fit;
  fit.Font_Size = 35;
  while (textHeight(fit.Font_Size) > cell && fit.Font_Size > Smallest_Board_Font) fit.Font_Size -= 1;
  // The cell takes the text height itself, not the limit, so it is usually a little smaller. It
  // can exceed the limit when even the smallest font is too high.
  fit.Cell = Round_Even(textHeight(fit.Font_Size));
  fit.Left = Round_Even((width - static_cast<double>(fit.Cell) * columns) / 2);
  return fit;
}

// The sample joins accented capitals and a descender, so the height covers both extremes of a
// line.
double Cell_Text_Height(const platform::PictureBox& pohja) { return pohja.TextHeight(QStringLiteral("ÄÅy")); }

// Measuring changes the box's font as a side effect, hence the final Set_FontSize. Board_Font_Size
// is read back from the box, so it holds the size the box reports.
void Fit_Grid_To_Window(platform::PictureBox& pohja, double hintTop) {
  const Board_Fit fit = Fit_Board(pohja.ScaleWidth(), hintTop, [&](double size) {
    pohja.Set_FontSize(size);
    return Cell_Text_Height(pohja);
  });
  pohja.Set_FontSize(fit.Font_Size);
  Board_Font_Size = pohja.FontSize();
  Board_Left = static_cast<std::int16_t>(fit.Left);
}

void Draw_Cell(platform::PictureBox& pohja, int column, int row, std::int32_t fill, bool dashStep) {
  const Crossword_Cell* cell = Cell_At(column, row);
  if (cell == nullptr) return;
  const std::int32_t left = Cell_Left(column), top = Cell_Top(row);
  Box(pohja, left, top, fill);
  if (dashStep) Print_Dash(pohja, *cell, left, top);
  Print_Letter(pohja, *cell, left, top);
}

// The order left to right and top to bottom matters: a shadow falls on the cells to the right and
// below, and those are painted later and cover it. The shadow stays visible only where no such
// cell follows.
void Draw_Initial_Board(platform::PictureBox& pohja, const std::function<void()>& yield) {
  for (int y = 0; y <= 23; ++y) {
    for (int x = 0; x <= 25; ++x) {
      const Crossword_Cell& cell = Crossword_Grid(x, y);
      if (cell.Solution.isEmpty()) continue;
      const std::int32_t left = Cell_Left(x), top = Cell_Top(y);
      // The shadow shows only as a thin strip, so it is framed in its own colour.
      Box(pohja, left + 20, top + 20, 0xC00000, platform::From_Bgr(0xC00000));
      Box(pohja, left, top, Cell_Fill_Colour);
      Print_Dash(pohja, cell, left, top);
      Print_Letter(pohja, cell, left, top);
      if (yield) yield();
    }
  }
  pohja.Refresh();
}

// The old word is painted before the new one, so a cell they share ends with the active fill. When
// no word passes through the cursor, the clue is empty and Active_Word keeps its value.
int Paint_Active_Word(platform::PictureBox& pohja, QString& clueText) {
  Paint_Word(pohja, Active_Word, Cell_Fill_Colour);
  clueText.clear();
  const int w = Cursor_Word();
  if (w >= 0) {
    clueText = u' ' + Placed_Words[w].Clue;
    Paint_Word(pohja, w, Active_Fill_Colour);
    Active_Word = w;
  }
  pohja.Refresh();
  return w;
}

// This and Draw_Word_Cell act on the cell under the cursor at the time of the call, so a cell must
// get its word look back before the cursor leaves it.
void Draw_Crossword_Cursor_Cell(platform::PictureBox& pohja) { Paint_Cursor_Cell(pohja, Cursor_Colour); }
void Draw_Word_Cell(platform::PictureBox& pohja) { Paint_Cursor_Cell(pohja, Active_Fill_Colour); }

void Draw_Checked_Cell(platform::PictureBox& pohja, int column, int row) {
  const Crossword_Cell* cell = Cell_At(column, row);
  if (cell == nullptr) return;
  // Either direction counts, so a crossing cell keeps the active fill even when it is judged as
  // part of the other word.
  const bool active = cell->Across_Word == Active_Word || cell->Down_Word == Active_Word;
  const std::int32_t fill = active ? Active_Fill_Colour : Cell_Fill_Colour;
  if (cell->Shown.isEmpty() || cell->Solution.isEmpty()) return;
  const std::int32_t left = Cell_Left(column), top = Cell_Top(row);
  Box(pohja, left, top, fill);
  pohja.Set_ForeColor(static_cast<std::uint32_t>(cell->Colour));
  Print_At(pohja, std::floor((Cell_Size - pohja.TextWidth(cell->Shown)) / 2 + left), top, cell->Shown);
  pohja.Refresh();
}

}  // namespace crossword
