/*
 * Builds a random crossword by drawing words and hanging each on a matching letter of a word
 * already placed. A word that fits nowhere waits in a queue, which is tried again after a later
 * word has been placed. Work_Grid, Layout and Layout_Box describe the attempt in progress and must
 * change together: an accepted test widens the box and leaves the position in Direction, Column
 * and Row, and Append_Placed_Word then writes the word there. Only the best attempt is copied out,
 * to Crossword_Layout.
 */
#include "exercises/crossword/crossword_generator.h"

#include "exercises/crossword/crossword_data.h"
#include "platform/services.h"
#include "platform/vb.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace crossword {

namespace {

const Crossword_Word& Entry(int index) { return Crossword_Data.Crossword_Words[index]; }

}  // namespace

// "TALO (house)" becomes "TALO"; a text that starts with the bracket becomes empty.
QString Drawn_Word(const QString& entryWord) {
  QString word = platform::Trim(entryWord);
  const qsizetype bracket = word.indexOf(u'(');
  if (bracket >= 0) word = platform::Trim(word.left(bracket));
  return word;
}

// Clearing first keeps letters of an earlier, longer word from staying behind. Letters past the
// last cell are dropped.
void Store_Word_Letters(const QString& word, Crossword_Layout_Word& record) {
  record.Letters.fill(QChar());
  for (int i = 0; i < word.size() && i < Letter_Cells; ++i) record.Letters[static_cast<std::size_t>(i)] = word[i];
}

// Outside the grid this gives 0, as for an empty cell, so the placement test can look at
// neighbours without checking edges. Cell has no such check.
std::int16_t Crossword_Generator::Mark(int column, int row) const {
  if (column < 0 || column >= Work_Columns || row < 0 || row >= Work_Rows) return 0;
  return Work_Grid[static_cast<std::size_t>(row) * Work_Columns + column].Mark;
}

QChar Crossword_Generator::Letter(int column, int row) const {
  if (column < 0 || column >= Work_Columns || row < 0 || row >= Work_Rows) return QChar();
  return Work_Grid[static_cast<std::size_t>(row) * Work_Columns + column].Letter;
}

void Crossword_Generator::Start_Generation() {
  Used_Marks.ReDim(0, crossword::Word_Count());
  Best_Layout.ReDim(0, 0);
  Best_Count = 0;
}

// Best_Layout and Best_Count are left alone, so a poor attempt cannot lose a better earlier one.
void Crossword_Generator::Start_Attempt() {
  // Every attempt draws from the whole word list: one that found little
  // leaves the next as much to place as the first had.
  Used_Marks.ReDim(0, crossword::Word_Count());
  Work_Grid.fill(Work_Cell{});
  Layout.ReDim(0, 0);
  Word_Count = 0;
  Word_Queue.ReDim(0, 0);
  Next_Queue.ReDim(0, 0);
  Retry_Blocked = true;
  Layout_Box = {};
}

std::int16_t Crossword_Generator::Generate_Crossword() {
  const int n = crossword::Word_Count();
  Start_Generation();
  Attempts_Made = 0;
  for (int attempt = 1; attempt <= Max_Attempts; ++attempt) {
    Start_Attempt();
    ++Attempts_Made;
    // A step draws one word or retries the whole queue. The retry comes first when a word has just
    // been placed, so the queue gets its chance at the new letters even when the draw has run dry.
    for (int step = 1; step <= Max_Layout_Words; ++step) {
      if (Word_Queue.UBound() > 0 && !Retry_Blocked) {
        Retry_Queued_Words();
      } else if (Place_Next_Word() == 0) {
        break;
      }
    }
    if (Best_Count < Word_Count && Word_Count <= Max_Layout_Words) {
      Best_Count = Word_Count;
      Best_Layout.ReDim(0, Word_Count);
      for (int j = 1; j <= Word_Count; ++j) {
        Crossword_Layout_Word record = Layout[j];
        // Positions become relative to the box: with First_Column 45, column 47 becomes 3. Only
        // the copy is shifted, because Layout must keep matching Work_Grid.
        record.Column = static_cast<std::int16_t>(record.Column - Layout_Box.First_Column + 1);
        record.Row = static_cast<std::int16_t>(record.Row - Layout_Box.First_Row + 1);
        Best_Layout[j] = record;
      }
    }
    // Further attempts are skipped once 70 percent of the list is placed, 7 of 10 words, or 25
    // words for a long list, since 0.7 * 35 is 24.5. An empty list also stops here after one
    // attempt.
    if (Best_Count >= Max_Layout_Words || 0.7 * n <= Best_Count || 0.7 * Max_Layout_Words <= Best_Count) break;
  }
  // A failed generation also clears the kept layout, so no earlier crossword remains in it.
  if (Best_Count < 1) {
    Crossword_Layout.ReDim(0, 0);
    Layout_Word_Count = 0;
    return 0;
  }
  Crossword_Layout = Best_Layout;
  Layout_Word_Count = Best_Count;
  return -1;
}

// Returns 0 only when nothing is left to draw. -1 means the step was used, also when the word went
// to the queue instead of the board.
std::int16_t Crossword_Generator::Place_Next_Word() {
  std::int16_t index = 0;
  const QString word = Pick_Random_Word(index);
  if (platform::Trim(word).isEmpty()) return 0;
  if (Word_Count == 0) {
    Place_First_Word(index, word);
    return -1;
  }
  if (Find_Crossing(index, word)) {
    Append_Placed_Word(index, word);
    Retry_Blocked = false;
    return -1;
  }
  // The word has just been tested against every placed word, so a retry is pointless until another
  // one is placed.
  Word_Queue.Push_Back(index);
  Retry_Blocked = true;
  return -1;
}

bool Crossword_Generator::Word_Taken(const QString& word) const {
  const QString trimmed = platform::Trim(word);
  // Starts at 0 on purpose: that element holds an empty word, so blank entries count as taken and
  // are never placed.
  for (int k = 0; k <= Word_Count; ++k)
    if (platform::Trim(Layout[k].Word).compare(trimmed, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QString Crossword_Generator::Pick_Random_Word(std::int16_t& index) {
  const int n = crossword::Word_Count();
  if (!Used_Marks.In_Range(n) || Used_Marks.UBound() != n) Used_Marks.ReDim(0, n);
  // A double: a single-precision product could round up to n + 1.
  int i = static_cast<int>(std::floor((n + 1) * platform::Generator().Rnd()));
  i = std::clamp(i, 0, n);
  const auto next = [n](int k) { return k >= n ? 0 : k + 1; };
  const auto unusable = [&](int k) {
    return Used_Marks[k] == -1 || platform::Trim(Entry(k).Word).size() > Longest_Word;
  };
  int tries = 0;
  for (;;) {
    for (int moves = 0; unusable(i) && moves <= n; ++moves) i = next(i);
    index = static_cast<std::int16_t>(i);
    // Every entry drawn, rejected or too long: nothing is left to draw.
    if (unusable(i)) return {};
    ++tries;
    const QString word = Drawn_Word(Entry(i).Word);
    if (tries > n + 1) return {};
    // Marked before the checks below, so a rejected entry is not drawn again in this attempt.
    Used_Marks[i] = -1;
    if (word.size() == 1 || word.size() > Longest_Word || Word_Taken(word)) continue;
    return word;
  }
}

// Centres the word near column 50, row 40, leaving room on all sides. Five letters stand down from
// row 38 to 42; 24 letters, one more than Box_Rows, lie across from column 38. Layout_Box starts
// as exactly this word.
void Crossword_Generator::Place_First_Word(std::int16_t index, const QString& word) {
  const QString w = platform::Trim(word);
  const auto length = static_cast<std::int16_t>(w.size());
  Crossword_Layout_Word record;
  Store_Word_Letters(w, record);
  record.Clue = platform::Trim(Entry(index).Clue);
  record.Word_Index = index;
  record.Word = word;
  record.Picture_Number = Entry(index).Picture_Number;
  record.Sound_Number = Entry(index).Sound_Number;
  record.Length = length;
  // A word longer than the box is high stands across, or nothing could cross it.
  if (length > Box_Rows) {
    record.Direction = 2;
    record.Row = 40;
    record.Column = static_cast<std::int16_t>(50 - length / 2);
    Layout_Box = {length, 1, record.Column, record.Row};
  } else {
    record.Direction = 1;
    record.Column = 50;
    record.Row = static_cast<std::int16_t>(40 - length / 2);
    Layout_Box = {1, length, record.Column, record.Row};
  }
  Layout.ReDim(0, 1);
  Layout[1] = record;
  Word_Count = 1;
  for (int i = 0; i < length; ++i) {
    Work_Cell& cell = record.Direction == 1 ? Cell(record.Column, record.Row + i) : Cell(record.Column + i, record.Row);
    cell.Letter = record.Letters[static_cast<std::size_t>(i)];
    cell.Mark = static_cast<std::int16_t>(cell.Mark + record.Direction);
  }
}

// Call only right after Find_Crossing has succeeded: the position comes from the members it set,
// and Layout_Box already includes the word.
void Crossword_Generator::Append_Placed_Word(std::int16_t index, const QString& word) {
  Crossword_Layout_Word record;
  Store_Word_Letters(word, record);
  record.Clue = platform::Trim(Entry(index).Clue);
  record.Word_Index = index;
  record.Word = word;
  record.Picture_Number = Entry(index).Picture_Number;
  record.Sound_Number = Entry(index).Sound_Number;
  record.Direction = Direction;
  record.Column = Column;
  record.Row = Row;
  record.Length = static_cast<std::int16_t>(platform::Trim(word).size());
  ++Word_Count;
  Layout.ReDim_Preserve(Word_Count);
  Layout[Word_Count] = record;
  for (int i = 0; i < record.Length; ++i) {
    Work_Cell& cell = Direction == 1 ? Cell(Column, Row + i) : Cell(Column + i, Row);
    cell.Letter = record.Letters[static_cast<std::size_t>(i)];
    // A cell where two words meet gets 1 + 2 = 3, which the placement test recognises as a
    // crossing. Its letter is rewritten with the same letter.
    cell.Mark = static_cast<std::int16_t>(cell.Mark + (Direction == 1 ? 1 : 2));
  }
}

// Tries every pair of equal letters, case included, first with the newest word and then with all
// from the oldest. The members hold a usable position only when this returns -1.
std::int16_t Crossword_Generator::Find_Crossing(std::int16_t index, const QString& word) {
  const auto try_partner = [&](const Crossword_Layout_Word& p) {
    for (int i = 1; i <= p.Length; ++i) {
      for (int j = 1; j <= word.size(); ++j) {
        if (word[j - 1] != p.Letters[static_cast<std::size_t>(i - 1)]) continue;
        if (p.Direction == 1) {
          Direction = 2;
          // The start is moved back so that letter j lands on letter i of the partner. For a
          // partner down at column 50, row 38, with i = 3 and j = 2, the word starts at column 49,
          // row 40.
          Column = static_cast<std::int16_t>(p.Column - (j - 1));
          Row = static_cast<std::int16_t>(p.Row + (i - 1));
        } else {
          Direction = 1;
          Column = static_cast<std::int16_t>(p.Column + (i - 1));
          Row = static_cast<std::int16_t>(p.Row - (j - 1));
        }
        if (Test_Word_Placement(word, Direction, Column, Row)) return true;
      }
    }
    return false;
  };
  if (Word_Count < 1) return 0;
  if (try_partner(Layout[Word_Count])) return -1;
  for (int k = 1; k <= Word_Count; ++k)
    if (try_partner(Layout[k])) return -1;
  return 0;
}

// Not a pure test: acceptance widens Layout_Box, so an accepted word has to be placed. A refusal
// changes nothing.
std::int16_t Crossword_Generator::Test_Word_Placement(const QString& word, std::int16_t direction, std::int16_t column,
                                                      std::int16_t row) {
  const int length = static_cast<int>(word.size());
  const bool across = direction == 2;
  if (direction != 1 && direction != 2) return 0;
  if (column < 1 || row < 1) return 0;
  // Keeps the cell after the word inside the grid: five letters may start at column 95, with 100
  // as the free cell, but not at 96.
  if (across && column + length > Work_Columns - 1) return 0;
  if (!across && row + length > Work_Rows - 1) return 0;
  // The cells just before and after the word stay empty.
  if (across ? (!Letter(column - 1, row).isNull() || !Letter(column + length, row).isNull())
             : (!Letter(column, row - 1).isNull() || !Letter(column, row + length).isNull()))
    return 0;
  const int parallel = across ? 2 : 1;
  const int crossing = across ? 1 : 2;
  for (int k = 1; k <= length; ++k) {
    const int x = across ? column + k - 1 : column;
    const int y = across ? row : row + k - 1;
    const QChar own = Letter(x, y);
    if (!own.isNull() && own != word[k - 1]) return 0;
    // The two cells beside the letter: above and below for a word across, left and right for one
    // down.
    const int a = across ? Mark(x, y - 1) : Mark(x - 1, y);
    const int b = across ? Mark(x, y + 1) : Mark(x + 1, y);
    if (a == parallel || b == parallel) return 0;
    // A neighbour marked 3 also belongs to a parallel word. It rules out the inner letters at
    // once, while the first and last letter still go through the two tests below.
    if (k > 1 && k < length && (a == 3 || b == 3)) return 0;
    // A perpendicular word may touch the new word only where it crosses it.
    if ((a == crossing || a == 3) && Mark(x, y) != crossing) return 0;
    if ((b == crossing || b == 3) && Mark(x, y) != crossing) return 0;
  }
  const int last_column = across ? column + length - 1 : column;
  const int last_row = across ? row : row + length - 1;
  int first_c = column, first_r = row, end_c = last_column, end_r = last_row;
  // Without this condition an unset box, all zeros, would pull the first column and row to 0 and
  // make the size far too large.
  if (Word_Count > 0 || Layout_Box.Width > 0) {
    first_c = std::min<int>(first_c, Layout_Box.First_Column);
    first_r = std::min<int>(first_r, Layout_Box.First_Row);
    end_c = std::max<int>(end_c, Layout_Box.First_Column + Layout_Box.Width - 1);
    end_r = std::max<int>(end_r, Layout_Box.First_Row + Layout_Box.Height - 1);
  }
  // The box must hold the old words and the new one. With a box at column 50, rows 38 to 42, four
  // letters across from column 49, row 40 give columns 49 to 52, so width 4 and height 5.
  const int width = end_c - first_c + 1, height = end_r - first_r + 1;
  if (width > Box_Columns || height > Box_Rows) return 0;
  Layout_Box = {static_cast<std::int16_t>(width), static_cast<std::int16_t>(height),
                static_cast<std::int16_t>(first_c), static_cast<std::int16_t>(first_r)};
  return -1;
}

void Crossword_Generator::Retry_Queued_Words() {
  Next_Queue.ReDim(0, 0);
  const platform::VbArray<std::int16_t> queue = Word_Queue;
  // One pass in queue order. Words placed early in the pass can carry later ones, but a word that
  // failed earlier waits for the next retry.
  for (int k = 1; k <= queue.UBound(); ++k) Retry_Queued_Word(queue[k]);
  Word_Queue = Next_Queue;
  Retry_Blocked = true;
}

void Crossword_Generator::Retry_Queued_Word(std::int16_t index) {
  // Returning without queueing drops the word for the rest of the attempt.
  const QString word = Drawn_Word(Entry(index).Word);
  // The same word under another entry may have been placed meanwhile.
  if (Word_Taken(word)) return;
  if (Find_Crossing(index, word)) {
    Append_Placed_Word(index, word);
    return;
  }
  Next_Queue.Push_Back(index);
}

std::int16_t Generate_Crossword() {
  // The work grid is a member array of 101 * 81 cells, so the generator lives on the heap instead
  // of the stack. The result outlasts it in Crossword_Layout.
  auto generator = std::make_unique<Crossword_Generator>();
  return generator->Generate_Crossword();
}

}  // namespace crossword
