/*
 * Searches for a grid that holds as many of the loaded words as possible. Each attempt starts from
 * an empty grid and adds words one at a time: Pick_And_Place_Word draws a word, Place_Word chooses
 * the order of directions, and Try_Place_At tests one start cell and records a success. The steps
 * communicate through the shared Gen_ variables, above all the cursor and Gen_Pick, so they must
 * be set before Try_Place_At runs. The caller sets the side beforehand.
 */
#include "exercises/wordgames/hidden_word_generator.h"

#include "platform/services.h"
#include "platform/vb.h"

#include <cmath>

namespace {

int Draw_Below(int n) { return static_cast<int>(std::floor(platform::Generator().Rnd() * n)); }

// The last cell of a placed word.
void Last_Cell(const HiddenWord& w, int& column, int& row) {
  int dc = 0, dr = 0;
  Direction_Step(w.Direction, dc, dr);
  // A word of four letters takes three steps from its first cell: starting in 1-based column 3 and
  // running right, it ends in 0-based column 5.
  const int steps = static_cast<int>(w.Search_Form.size()) - 1;
  column = w.Start_Column - 1 + dc * steps;
  row = w.Start_Row - 1 + dr * steps;
}

bool Passes_Through(const HiddenWord& w, int column, int row) {
  int dc = 0, dr = 0;
  Direction_Step(w.Direction, dc, dr);
  int c = w.Start_Column - 1, r = w.Start_Row - 1;
  for (qsizetype i = 0; i < w.Search_Form.size(); ++i, c += dc, r += dr)
    if (c == column && r == row) return true;
  return false;
}

// Blanks at the ends and case are ignored when looking for duplicates, although the letters
// themselves are placed as given.
QString Compared_Form(const QString& text) { return Upper_Case_Letters(platform::Trim(text)); }

// Scans the room x rows start rectangle from a drawn start cell.
bool Scan_Starts(const QString& word, std::int16_t direction, std::int16_t columns, std::int16_t rows) {
  // The starting cell is remembered because the scan wraps round; meeting it again means the whole
  // rectangle has been tried. This relies on Try_Place_At putting the cursor back after a refusal,
  // or Next_Cell would go on from the wrong place.
  const std::int16_t startX = Gen_Cursor_X, startY = Gen_Cursor_Y;
  for (;;) {
    if (Try_Place_At(word, direction)) return true;
    Next_Cell(Gen_Cursor_X, Gen_Cursor_Y, columns, rows);
    if (Gen_Cursor_X == startX && Gen_Cursor_Y == startY) return false;
  }
}

bool Place_In_Direction(const QString& word, bool across) {
  const int length = static_cast<int>(word.size());
  if (across) {
    // Room is the number of start columns tried. A word of 4 letters in 11 columns has room 7, so
    // it starts in columns 0 to 6. Without any room there is nothing to draw from.
    const int room = Gen_Columns - length;
    if (room < 1) return false;
    Gen_Cursor_X = static_cast<std::int16_t>(Draw_Below(room));
    Gen_Cursor_Y = static_cast<std::int16_t>(Draw_Below(Gen_Rows));
    return Scan_Starts(word, 2, static_cast<std::int16_t>(room), Gen_Rows);
  }
  const int room = Gen_Rows - length;
  if (room < 1) return false;
  Gen_Cursor_X = static_cast<std::int16_t>(Draw_Below(Gen_Columns));
  Gen_Cursor_Y = static_cast<std::int16_t>(Draw_Below(room));
  return Scan_Starts(word, 4, Gen_Columns, static_cast<std::int16_t>(room));
}

}  // namespace

void Generate_Hidden_Word_Grid() {
  Gen_Columns = Gen_Side_Columns;
  Gen_Rows = Gen_Side_Rows;
  Gen_Attempts = 10;
  // Hidden_Words must stay unchanged until the attempts are over, since Gen_Used and Gen_Pick
  // index into it.
  Gen_Word_Total = static_cast<std::int16_t>(Hidden_Words.Count());
  Gen_Best = platform::VbArray<HiddenWord>(0, 0);
  Gen_Best_Count = 0;
  for (Gen_Attempt = 1; Gen_Attempt <= Gen_Attempts; ++Gen_Attempt) {
    Gen_Used = platform::VbArray<std::int16_t>(0, Gen_Word_Total - 1);
    Gen_Grid = platform::VbArray2<QChar>(0, Gen_Columns - 1, 0, Gen_Rows - 1);
    Gen_Placed = platform::VbArray<HiddenWord>(0, 0);
    Gen_Placed_Count = 0;
    for (int i = 0; i < Gen_Word_Total; ++i)
      if (!Pick_And_Place_Word()) break;
    // Only a strictly larger count replaces the best, so on a tie the earlier attempt stays.
    if (Gen_Placed_Count > Gen_Best_Count) {
      Gen_Best = platform::VbArray<HiddenWord>(0, Gen_Placed_Count - 1);
      for (int i = 0; i < Gen_Placed_Count; ++i) Gen_Best[i] = Gen_Placed[i];
      Gen_Best_Count = Gen_Placed_Count;
    }
    // Once every word is placed, no further attempt can do better, and no more random numbers are
    // drawn.
    if (Gen_Best_Count >= Gen_Word_Total) break;
  }

  // The lower limit of 1 leaves one blank entry when nothing was placed, so the array is never
  // given an upper bound of -1.
  Hidden_Words = platform::VbArray<HiddenWord>(0, std::max<int>(Gen_Best_Count, 1) - 1);
  for (int i = 0; i < Gen_Best_Count; ++i) {
    const HiddenWord& b = Gen_Best[i];
    HiddenWord& w = Hidden_Words[i];
    w.Word_Text = b.Word_Text;
    w.Search_Form = Upper_Case_Letters(b.Search_Form);
    w.List_Index = b.List_Index;
    w.Translation = b.Translation;
    w.Item_Mark = b.Item_Mark;
    w.Sound_Number = b.Sound_Number;
    w.Start_Row = b.Start_Row;
    w.Start_Column = b.Start_Column;
    w.Direction = b.Direction;
    w.Second_Text = b.Second_Text;
    w.Third_Text = b.Third_Text;
  }
}

bool Pick_And_Place_Word() {
  const int n = Hidden_Words.Count();
  // Words are drawn with replacement, and drawing a used one costs one of the n draws. A call can
  // therefore return false while undrawn words remain, and the caller then ends the attempt.
  for (int draw = 0; draw < n; ++draw) {
    const int k = Draw_Below(n);
    Gen_Pick = static_cast<std::int16_t>(k);
    if (Gen_Used[k] == -1) continue;
    // The mark is set before the tests, so a word that is refused or finds no place is not tried
    // again in this attempt.
    Gen_Used[k] = -1;
    const QString word = Hidden_Words[k].Search_Form;
    const QString compared = Compared_Form(word);
    bool duplicate = false;
    for (int p = 0; p < Gen_Placed_Count && !duplicate; ++p)
      duplicate = Compared_Form(Gen_Placed[p].Search_Form) == compared;
    if (duplicate || word.size() > Gen_Columns || word.size() <= 1) continue;
    if (Place_Word(word)) return true;
  }
  return false;
}

bool Place_Word(const QString& word) {
  // One draw settles which direction goes first. The other draws its start cell only if the first
  // fails, so the number of random draws depends on the outcome.
  const bool acrossFirst = Draw_Below(2) == 0;
  return Place_In_Direction(word, acrossFirst) || Place_In_Direction(word, !acrossFirst);
}

bool Try_Place_At(const QString& word, std::int16_t direction) {
  const std::int16_t x0 = Gen_Cursor_X, y0 = Gen_Cursor_Y;
  const int length = static_cast<int>(word.size());
  auto reject = [&] {
    Gen_Cursor_X = x0;
    Gen_Cursor_Y = y0;
    return false;
  };
  // A word may not begin on the last cell of a placed word; the matching test after the steps
  // keeps its own last cell off the start of a placed one.
  for (int p = 0; p < Gen_Placed_Count; ++p) {
    int c = 0, r = 0;
    Last_Cell(Gen_Placed[p], c, r);
    if (c == x0 && r == y0) return reject();
  }
  // Walking to the last cell also proves that the word stays inside the grid, which the unchecked
  // Gen_Grid accesses below depend on.
  for (int i = 1; i < length; ++i)
    if (!Step_Cell(direction)) return reject();
  const int x1 = Gen_Cursor_X, y1 = Gen_Cursor_Y;
  for (int p = 0; p < Gen_Placed_Count; ++p)
    if (Gen_Placed[p].Start_Column - 1 == x1 && Gen_Placed[p].Start_Row - 1 == y1) return reject();

  int dc = 0, dr = 0;
  Direction_Step(direction, dc, dr);
  // The whole path is tested before a letter is written, so a refusal leaves the grid untouched.
  // An equal letter allows a crossing, but not with a word running in the same direction, which
  // would overlap.
  for (int i = 0, c = x0, r = y0; i < length; ++i, c += dc, r += dr) {
    const QChar held = Gen_Grid(c, r);
    if (!held.isNull() && held != word[i]) return reject();
    for (int p = 0; p < Gen_Placed_Count; ++p)
      if (Gen_Placed[p].Direction == direction && Passes_Through(Gen_Placed[p], c, r)) return reject();
  }

  for (int i = 0, c = x0, r = y0; i < length; ++i, c += dc, r += dr) Gen_Grid(c, r) = word[i];
  // Gen_Placed already has one entry at the start of an attempt, so it grows only from the second
  // word on.
  if (Gen_Placed_Count > 0) Gen_Placed.ReDim_Preserve(Gen_Placed_Count);
  const HiddenWord& source = Hidden_Words[Gen_Pick];
  HiddenWord& placed = Gen_Placed[Gen_Placed_Count];
  placed = HiddenWord{};
  placed.Search_Form = word;
  placed.List_Index = Gen_Pick;
  placed.Word_Text = source.Word_Text;
  placed.Translation = source.Translation;
  placed.Item_Mark = source.Item_Mark;
  placed.Sound_Number = source.Sound_Number;
  placed.Second_Text = source.Second_Text;
  placed.Third_Text = source.Third_Text;
  // The cursor is 0-based while the recorded start is 1-based; Last_Cell and Passes_Through
  // subtract the 1 again.
  placed.Start_Column = static_cast<std::int16_t>(x0 + 1);
  placed.Start_Row = static_cast<std::int16_t>(y0 + 1);
  placed.Direction = direction;
  ++Gen_Placed_Count;
  Gen_Cursor_X = x0;
  Gen_Cursor_Y = y0;
  return true;
}

bool Step_Cell(std::int16_t direction) {
  int dc = 0, dr = 0;
  // An unknown direction counts as standing still, not as leaving the grid.
  if (!Direction_Step(direction, dc, dr)) return true;
  const int c = Gen_Cursor_X + dc, r = Gen_Cursor_Y + dr;
  if (c < 0 || c >= Gen_Columns || r < 0 || r >= Gen_Rows) return false;
  Gen_Cursor_X = static_cast<std::int16_t>(c);
  Gen_Cursor_Y = static_cast<std::int16_t>(r);
  return true;
}

void Next_Cell(std::int16_t& column, std::int16_t& row, std::int16_t columnLimit, std::int16_t rowLimit) {
  // With limits 7 and 11, (6, 0) is followed by (0, 1), and (6, 10) by (0, 0).
  ++column;
  if (column >= columnLimit) {
    column = 0;
    ++row;
    if (row >= rowLimit) row = 0;
  }
}
