/*
 * Builds the crossword board in stages that share global tables: the stored layout becomes a list
 * of placed words, their letters are written into the grid with some cells shown beforehand, and
 * the cells still open are numbered as score items. Each stage reads what the one before it left,
 * so a new layout needs them run in that order. Small lookups find a slot, a cell or the place of
 * a word's letter.
 */
#include "exercises/crossword/crossword_board.h"

#include "exercise/exercise_end.h"
#include "exercises/crossword/crossword_data.h"
#include "exercises/crossword/crossword_generator.h"
#include "platform/vb.h"

#include <algorithm>

namespace crossword {

namespace {

// Case per character: a whole-text upper case would turn ß into "SS".
QString Upper_Chars(const QString& text) {
  QString out = text;
  for (QChar& c : out) c = c.toUpper();
  return out;
}

QString Lower_Chars(const QString& text) {
  QString out = text;
  for (QChar& c : out) c = c.toLower();
  return out;
}

bool Is_Given_Character(const QString& c) { return c == u" " || c == u"-" || c == u"/"; }

}  // namespace

// Has to run before Fill_Grid, which paints cells with these colours and adds to Solved_Count
// without clearing it.
void Reset_Board_Colours_And_Counters() {
  Right_Count = 0;
  Wrong_Count = 0;
  Wrong_Colour = 192;
  Solved_Count = 0;
  Cursor_Redraw = -1;
  Board_Colour = 0xFFFF80;
  Cell_Fill_Colour = 0x80FFFF;
  Letter_Colour = 0x800000;
  Cursor_Colour = 0x8080FF;
  Right_Colour = 0x8000;
}

// Null covers both a slot number out of range and an empty slot, so callers need a single test.
Placed_Word* Word_In_Slot(int slot) {
  if (slot < 0 || slot >= Word_Slots) return nullptr;
  Placed_Word& w = Placed_Words[slot];
  return w.Word.isEmpty() ? nullptr : &w;
}

Crossword_Cell* Cell_At(int column, int row) {
  if (column < 0 || column >= Grid_Columns || row < 0 || row >= Grid_Rows) return nullptr;
  return &Crossword_Grid(column, row);
}

// Counts up to the first empty slot; a word behind a gap would not be counted, so slots must be
// filled without gaps.
int Placed_Word_Count() {
  int k = 0;
  while (k < Word_Slots && !Placed_Words[k].Word.isEmpty()) ++k;
  return k;
}

// Column and Row count from 1 but grid cells from 0: in an across word at Column 3, letter i = 2
// lies in grid column 4.
int Letter_Column(const Placed_Word& word, int i) { return word.Column - 1 + (word.Direction == 0 ? i : 0); }
int Letter_Row(const Placed_Word& word, int i) { return word.Row - 1 + (word.Direction == 1 ? i : 0); }

void Build_Placed_Words() {
  Placed_Words.ReDim(0, Word_Slots - 1);
  // The layout counts from 1 and the slots from 0, and the last slot is left unwritten here.
  const int count = std::min<int>(Layout_Word_Count, Word_Slots - 1);
  int smallest = 100;
  for (int i = 1; i <= count; ++i) {
    const Crossword_Layout_Word& r = Crossword_Layout[i];
    Placed_Word& w = Placed_Words[i - 1];
    w.Word_Index = r.Word_Index;
    QString word;
    for (QChar c : r.Letters) {
      if (c.isNull()) break;
      word += c;
    }
    w.Word = Upper_Chars(word);
    w.Clue = r.Clue;
    w.Picture_Number = r.Picture_Number;
    w.Sound_Number = r.Sound_Number;
    w.Column = r.Column;
    w.Row = r.Row;
    w.Direction = r.Direction == 2 ? 0 : 1;
    smallest = std::min<int>(smallest, w.Column);
  }
  // Shifts the words left so that the leftmost starts in column 1: if the smallest column is 3,
  // columns 3 and 7 become 1 and 5. Rows stay as stored.
  if (smallest > 1)
    for (int k = 0; k < Word_Slots - 1; ++k)
      Placed_Words[k].Column = static_cast<std::int16_t>(Placed_Words[k].Column - (smallest - 1));
}

// Marks with "*" the letters that tell the word from its listed alternatives; the result is empty
// when there are none. A letter that no alternative has in that place settles it alone: KATU
// against "kissa" gives "K*TU". Otherwise several places may be marked: KANA against "kala" and
// "sana" gives "*a*a".
QString Common_Letter_Pattern(std::int16_t wordIndex, const QString& word) {
  const auto& words = Crossword_Data.Crossword_Words;
  if (!words.In_Range(wordIndex)) return {};
  const auto& list = words[wordIndex].Text_List;
  if (!list.In_Range(1) || list[1].Text.isEmpty()) return {};
  const QString w = platform::Trim(word);
  std::vector<QString> alt;
  for (int j = 1; j <= list.UBound(); ++j) alt.push_back(list[j].Text);
  const auto char_at = [](const QString& text, int i) { return i < text.size() ? text.mid(i, 1) : QString(); };
  for (int i = 0; i < w.size(); ++i) {
    const QString c = Lower_Chars(w.mid(i, 1));
    if (std::none_of(alt.begin(), alt.end(), [&](const QString& a) { return char_at(a, i) == c; }))
      return w.left(i) + u'*' + w.mid(i + 1);
  }
  const QString lower = Lower_Chars(w);
  QString result;
  for (int i = 0; i < w.size(); ++i) {
    const QString c = lower.mid(i, 1);
    int last = -1;
    for (int j = 0; j < static_cast<int>(alt.size()); ++j)
      if (char_at(alt[static_cast<std::size_t>(j)], i) != c) last = j;
    if (last >= 0) {
      result += u'*';
      // This alternative is now told apart; overwriting it with the word itself keeps it from
      // causing another "*" further on.
      alt[static_cast<std::size_t>(last)] = lower;
    } else {
      result += c;
    }
  }
  return result;
}

void Fill_Grid() {
  Cell_Count = 0;
  for (int c = 0; c < Grid_Columns; ++c)
    for (int r = 0; r < Grid_Rows; ++r) {
      Crossword_Grid(c, r) = Crossword_Cell{};
      Crossword_Grid(c, r).Colour = Letter_Colour;
    }
  for (auto& t : Typed_Cells) t = Free_Typed_Entry;
  Typed_Cell_Count = 0;
  const auto& words = Crossword_Data.Crossword_Words;
  // Cursor_Col and Cursor_Row double as the walking position here, so afterwards they stand
  // wherever the last word's walk stopped.
  for (int k = 0; k < Word_Slots - 1 && !Placed_Words[k].Word.isEmpty(); ++k) {
    const Placed_Word& slot = Placed_Words[k];
    Cursor_Col = static_cast<std::int16_t>(slot.Column - 1);
    Cursor_Row = static_cast<std::int16_t>(slot.Row - 1);
    bool flag = false;
    if (words.In_Range(slot.Word_Index)) {
      const Crossword_Word& own = words[slot.Word_Index];
      const QString own_word = platform::Trim(own.Word);
      const QString own_clue = platform::Trim(own.Clue);
      for (int w = 1; w <= words.UBound(); ++w) {
        if (w == slot.Word_Index) continue;
        const QString other = platform::Trim(words[w].Word);
        // Another word of the same length under the same clue would fit as well, so this word
        // needs a letter shown to settle which one is meant.
        if (other.size() == slot.Word.size() && other.size() == own_word.size() &&
            platform::Trim(words[w].Clue) == own_clue && other != own_word) {
          flag = true;
          break;
        }
      }
    }
    const QString pattern = Common_Letter_Pattern(slot.Word_Index, slot.Word);
    if (!platform::Trim(pattern).isEmpty()) flag = true;
    for (int i = 0; i < slot.Word.size(); ++i) {
      Crossword_Cell* cell = Cell_At(Cursor_Col, Cursor_Row);
      if (cell == nullptr) break;  // a stored layout is checked before it gets here
      const QString c = slot.Word.mid(i, 1);
      const QString upper = Upper_Chars(c);
      // A letter cell is counted for its first word only; a crossing word finds Solution filled
      // and takes the other branch, where only given characters add to the counters, as cells
      // solved from the start.
      if (!Is_Given_Character(c) && cell->Solution.isEmpty()) {
        ++Cell_Count;
        cell->Solution = upper;
      } else {
        cell->Solution = upper;
        if (Is_Given_Character(cell->Solution)) {
          ++Cell_Count;
          ++Solved_Count;
          cell->Colour = Right_Colour;
          cell->Shown = cell->Solution;
          cell->Given = -1;
        }
      }
      // Shows the first letter that differs from the pattern, the A of KATU for "K*TU", then drops
      // the flag, so this step shows at most one letter per word. An empty pattern differs at
      // once, which shows the first letter.
      if (flag && upper != Upper_Chars(pattern.mid(i, 1))) {
        // A cell that both its words pre-show is solved once.
        if (cell->Given == 0) ++Solved_Count;
        cell->Shown = upper;
        cell->Colour = Right_Colour;
        cell->Given = -1;
        flag = false;
      }
      if (slot.Direction == 0) {
        cell->Across_Word = static_cast<std::int16_t>(k);
        ++Cursor_Col;
      } else {
        cell->Down_Word = static_cast<std::int16_t>(k);
        ++Cursor_Row;
      }
    }
  }
}

// Numbers the open cells from 1, column by column and downwards, and returns how many numbers were
// given. A crossing cell takes two, across first: if the first open cell is a crossing it gets 1
// and 2, and a following down-only cell gets 3.
std::int16_t Lisää_indeksit() {
  int next = 1, count = 0;
  for (int c = 0; c < Grid_Columns; ++c) {
    for (int r = 0; r < Grid_Rows; ++r) {
      Crossword_Cell& cell = Crossword_Grid(c, r);
      if (cell.Solution.isEmpty() || cell.Given != 0) continue;
      const bool across = cell.Across_Word != No_Word, down = cell.Down_Word != No_Word;
      if (across && down) {
        cell.Across_Item = static_cast<std::int16_t>(next);
        cell.Down_Item = static_cast<std::int16_t>(next + 1);
        next += 2;
        count += 2;
      } else if (down) {
        cell.Down_Item = static_cast<std::int16_t>(next++);
        ++count;
      } else if (across) {
        cell.Across_Item = static_cast<std::int16_t>(next++);
        ++count;
      }
    }
  }
  return static_cast<std::int16_t>(count);
}

void Alusta_harjoitus_uudestaan() { Init_Score_Items(Lisää_indeksit()); }

// False when the grid is empty or when each filled cell is already shown, so that nothing is left
// to score.
bool Board_Has_Score_Items() {
  for (const Crossword_Cell& cell : Crossword_Grid.Items())
    if (!cell.Solution.isEmpty() && cell.Given == 0) return true;
  return false;
}

}  // namespace crossword
