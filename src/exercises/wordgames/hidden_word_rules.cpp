/*
 * Writes the hidden words into the letter grid and judges each marking the learner makes on it. A
 * cell holds a letter and three bit masks with one bit per word: the words that cover it, start in
 * it and end in it. Free cells carry Filler_Mask instead, so a Cover_Mask of 0 comes to mean an
 * uncovered cell that shows the picture. Fill_Letter_Grid must run before Check_Selected_Word,
 * because it sizes the tables and sets the masks that the check subtracts from. The check works on
 * the shared cursor and marking state and reports through Hidden_Word_View.
 */
#include "exercises/wordgames/hidden_word_rules.h"

#include "content/package_clips.h"
#include "content/sound_queue.h"
#include "exercise/score_items.h"
#include "exercise/scoring.h"
#include "platform/dialogs.h"
#include "platform/services.h"

#include <QSet>

#include <cmath>
#include <cstdlib>

namespace {

int Word_Length(const HiddenWord& w) { return static_cast<int>(w.Search_Form.size()); }

// Calls visit(cell, j) for positions j = 1 to the word's length along its
// direction; cells outside the grid are passed as null.
template <class F>
void Walk_Word(const HiddenWord& w, F visit) {
  // Start_Column and Start_Row count from 1 and Grid_Cell from 0, so a word at column 3, row 1
  // starts at cell (2, 0).
  std::int16_t column = static_cast<std::int16_t>(w.Start_Column - 1);
  std::int16_t row = static_cast<std::int16_t>(w.Start_Row - 1);
  const int length = Word_Length(w);
  for (int j = 1; j <= length; ++j) {
    visit(Grid_Cell(column, row), column, row, j, length);
    Step_Along_Word(column, row, w);
  }
}

GridCell Cell_Or_Empty(int column, int row) {
  const GridCell* cell = Grid_Cell(column, row);
  return cell ? *cell : GridCell{};
}

int Last_Word_Index() { return Hidden_Words.UBound(); }

// Points still available of a score row; a row the table lacks has none.
float Available_Points(int row) { return Score_Items.In_Range(row) ? Score_Items[row].Available : 0.0f; }

const QString kFoundTitle = QStringLiteral("Löysit oikean sanan!");
const QString kFoundBefore = QStringLiteral(
    "Löysit oikean sanan, mutta löytämäsi kohta ei kuitenkaan käy, koska olet löytänyt tämän sanan jo aikaisemmin.");
const QString kOverlaps = QStringLiteral(
    "Löysit oikean sanan, mutta löytämäsi kohta ei kuitenkaan käy, koska se menee päällekkäin toisen sanan kanssa.  "
    "Merkitsen sanan löytyneeksi toisesta kohdasta.");

void Inform(const QString& text) {
  platform::Message_Box(text, platform::MsgButtons::Ok, platform::MsgIcon::Information, kFoundTitle);
}

// Does the open-or-found word k lie on the marked line and share a cell with it?
bool Conflicts(const HiddenWord& k, std::int16_t d, int x1, int y1, int x2, int y2) {
  // The caller passes only words parallel to direction d, so one number tells whether both lie on
  // the same line: column + row or row - column for the diagonals, the row or the column for the
  // rest.
  int dc = 0, dr = 0;
  Direction_Step(k.Direction, dc, dr);
  const int sc = k.Start_Column - 1, sr = k.Start_Row - 1;
  const int ec = sc + dc * (Word_Length(k) - 1), er = sr + dr * (Word_Length(k) - 1);
  bool sameLine = false;
  switch (d) {
    case 1: case 5: sameLine = x1 + y1 == sc + sr; break;
    case 2: case 6: sameLine = y1 == sr; break;
    case 3: case 7: sameLine = y1 - x1 == sr - sc; break;
    default: sameLine = x1 == sc; break;
  }
  if (!sameLine) return false;
  // On a shared line one axis is enough to compare. Columns 2 to 5 and 5 to 8 share a cell because
  // 2 <= 8 and 5 <= 5; columns 2 to 4 and 5 to 8 do not, since 5 <= 4 fails.
  const bool onRows = d == 4 || d == 8;
  const int a1 = onRows ? std::min(y1, y2) : std::min(x1, x2), a2 = onRows ? std::max(y1, y2) : std::max(x1, x2);
  const int b1 = onRows ? std::min(sr, er) : std::min(sc, ec), b2 = onRows ? std::max(sr, er) : std::max(sc, ec);
  return a1 <= b2 && b1 <= a2;
}

}  // namespace

void Fill_Letter_Grid() {
  const int words = Hidden_Words.Count();
  Selection_Start_Word_Bits = platform::VbArray2<std::int16_t>(0, words - 1, 0, 1);
  Selection_End_Word_Bits = platform::VbArray2<std::int16_t>(0, words - 1, 0, 1);
  // The masks are built by addition below, so bits left from an earlier grid would spoil them.
  for (int r = 0; r < Grid_Rows; ++r)
    for (int c = 0; c < Grid_Columns; ++c)
      if (GridCell* cell = Grid_Cell(c, r)) *cell = GridCell{};
  Word_Found = platform::VbArray<std::int16_t>(0, words - 1);

  for (int k = 0; k < words; ++k) {
    const HiddenWord& w = Hidden_Words[k];
    const std::int32_t bit = Bit_Value(static_cast<std::int16_t>(k));
    Cursor_Column = static_cast<std::int16_t>(w.Start_Column - 1);
    Cursor_Row = static_cast<std::int16_t>(w.Start_Row - 1);
    const int length = Word_Length(w);
    for (int i = 1; i <= length; ++i) {
      if (GridCell* cell = Grid_Cell(Cursor_Column, Cursor_Row)) {
        cell->Letter = QString(w.Search_Form[i - 1].toUpper());
        // A word passes a cell once, so adding its bit works like setting it. Where words cross,
        // the cell collects the bits of each.
        cell->Cover_Mask += bit;
        if (i == 1) cell->Start_Mask += bit;
        if (i == length) cell->End_Mask += bit;
      }
      Step_Along_Word(Cursor_Column, Cursor_Row, w);
    }
  }

  // The two-letter beginnings that a filler and a neighbour must not spell.
  QSet<QString> beginnings;
  for (const HiddenWord& w : Hidden_Words)
    if (w.Search_Form.size() >= 2) beginnings.insert(w.Search_Form.left(2));
  auto spells_a_beginning = [&](int column, int row, QChar letter) {
    // Both orders are tried, since a word may run either way. Neighbours without a letter are
    // passed over; they are tested against this cell when their own turn comes.
    for (int dr = -1; dr <= 1; ++dr)
      for (int dc = -1; dc <= 1; ++dc) {
        if (dc == 0 && dr == 0) continue;
        const GridCell* n = Grid_Cell(column + dc, row + dr);
        if (!n || n->Letter.isEmpty()) continue;
        if (beginnings.contains(QString(letter) + n->Letter) || beginnings.contains(n->Letter + letter)) return true;
      }
    return false;
  };
  for (int r = 0; r < Grid_Rows; ++r)
    for (int c = 0; c < Grid_Columns; ++c) {
      GridCell* cell = Grid_Cell(c, r);
      if (!cell || !cell->Letter.isEmpty()) continue;
      QChar letter;
      int draws = 0;
      do {
        // Rnd gives at least 0 and less than 1, so the codes run from 65 to 90: 0.5 gives 65 + 13
        // = 78, the letter N.
        letter = QChar(65 + static_cast<int>(std::floor(platform::Generator().Rnd() * 26)));
        ++draws;
      } while (spells_a_beginning(c, r, letter) && draws < Fill_Draw_Limit);
      // The count alone does not show a failure, because the last permitted draw may have been a
      // good one.
      if (draws >= Fill_Draw_Limit && spells_a_beginning(c, r, letter)) {
        // Every redraw was refused: the first allowed letter, else the last drawn.
        for (char a = 'A'; a <= 'Z'; ++a)
          if (!spells_a_beginning(c, r, QChar(a))) {
            letter = QChar(a);
            break;
          }
      }
      cell->Letter = QString(letter);
    }

  for (int r = 0; r < Grid_Rows; ++r)
    for (int c = 0; c < Grid_Columns; ++c)
      if (GridCell* cell = Grid_Cell(c, r); cell && cell->Cover_Mask == 0) cell->Cover_Mask = Filler_Mask;
}

void Weight_Hidden_Word_Scores() {
  const int n = Hidden_Words.Count();
  if (n < 1) return;
  if (!Score_Items.Allocated() || Score_Items.Empty()) Score_Items = Score_Items_Table(0, n);
  else Score_Items.ReDim_Preserve(n);
  // Row 0, the total, gets the same value as the word rows: with 8 words each row has 12.5
  // available.
  for (Score_Item& row : Score_Items) row.Available = 100.0f / static_cast<float>(n);
}

void Underline_Hint(Hidden_Word_View& view, int index) {
  // A found word leaves the underline where it was. Otherwise the old label is cleared before the
  // new one is set, so choosing the same index again still ends with an underline.
  if (view.Hint_Fore_Colour(index) == Found_Colour) return;
  view.Set_Hint_Underline(Underlined_Hint_Index, false);
  view.Set_Hint_Underline(index, true);
  Underlined_Hint_Index = static_cast<std::int16_t>(index);
}

void Check_Selected_Word(Hidden_Word_View& view) {
  const int last = Last_Word_Index();
  for (int k = 0; k <= last; ++k)
    for (int c = 0; c <= 1; ++c) {
      Selection_Start_Word_Bits(k, c) = 0;
      Selection_End_Word_Bits(k, c) = 0;
    }

  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Decode_Cell_Code(Selection_Start, x1, y1);
  Decode_Cell_Code(Selection_End, x2, y2);
  std::int32_t firstCover = Cell_Or_Empty(x1, y1).Cover_Mask, firstStart = Cell_Or_Empty(x1, y1).Start_Mask;
  std::int32_t lastCover = Cell_Or_Empty(x2, y2).Cover_Mask, lastEnd = Cell_Or_Empty(x2, y2).End_Mask;

  // f becomes the index of the word to credit or stays -1; charge tells whether a marking without
  // credit costs a wrong try. The branches below set these two, and the last part acts on them.
  int f = -1;
  bool charge = true;
  const bool straight = x1 == x2 || y1 == y2 || std::abs(x2 - x1) == std::abs(y2 - y1);
  if (straight) {
    // The defaults describe a marking straight up, and a single cell falls here too. From (2, 5)
    // to (5, 2) the column grows and the row shrinks, so d = 1 and letters = 5 - 2 + 1 = 4.
    std::int16_t d = 8;
    int letters = y1 - y2 + 1;
    if (x1 < x2 && y1 > y2) d = 1, letters = x2 - x1 + 1;
    else if (x1 < x2 && y1 == y2) d = 2, letters = x2 - x1 + 1;
    else if (x1 < x2 && y1 < y2) d = 3, letters = x2 - x1 + 1;
    else if (x1 == x2 && y1 < y2) d = 4, letters = y2 - y1 + 1;
    else if (x1 > x2 && y1 < y2) d = 5, letters = x1 - x2 + 1;
    else if (x1 > x2 && y1 == y2) d = 6, letters = x1 - x2 + 1;
    else if (x1 > x2 && y1 > y2) d = 7, letters = x1 - x2 + 1;
    int dc = 0, dr = 0;
    Direction_Step(d, dc, dr);
    QString read;
    for (int i = 0; i < letters; ++i) read += Cell_Or_Empty(x1 + dc * i, y1 + dr * i).Letter;

    int w = -1;
    // The grid letters are upper case and the comparison is exact. If two words share a
    // Search_Form, the higher index is taken.
    for (int k = 0; k <= last; ++k)
      if (read == Hidden_Words[k].Search_Form) w = k;

    if (w >= 0 && Word_Found[w] == 0) {
      Word_Found[w] = -1;
      HiddenWord& word = Hidden_Words[w];
      const std::int32_t bit = Bit_Value(static_cast<std::int16_t>(w));
      if (x1 == word.Start_Column - 1 && y1 == word.Start_Row - 1 && d == word.Direction) {
        // The marking lies on the word's own place.
        charge = false;
        // Going down from the highest bit, a bit that fits in the remainder belongs to the mask.
        // With bits 1, 2 and 4 for words 0 to 2, a mask of 5 gives word 2, leaves 1, passes word 1
        // and gives word 0.
        for (int k = last; k >= 0; --k) {
          const std::int32_t b = Bit_Value(static_cast<std::int16_t>(k));
          if (firstCover >= b) firstCover -= b, Selection_Start_Word_Bits(k, 0) = 1;
          if (firstStart >= b) firstStart -= b, Selection_Start_Word_Bits(k, 1) = 1;
          if (lastCover >= b) lastCover -= b, Selection_End_Word_Bits(k, 0) = 1;
          if (lastEnd >= b) lastEnd -= b, Selection_End_Word_Bits(k, 1) = 1;
        }
        bool released = false;
        for (int k = 0; k <= last; ++k) {
          if (Selection_Start_Word_Bits(k, 1) != 1 || Selection_End_Word_Bits(k, 1) != 1 ||
              Selection_Start_Word_Bits(k, 0) != Selection_End_Word_Bits(k, 0))
            continue;
          f = k;
          if (released) continue;  // the word's bits go once
          released = true;
          Walk_Word(word, [&](GridCell* cell, int column, int row, int j, int length) {
            if (!cell) return;
            cell->Cover_Mask -= bit;
            // A cell that another word still covers keeps its letter. With 10 columns, row 2 and
            // column 3 give image 23.
            if (cell->Cover_Mask == 0) view.Show_Cell_Image(Grid_Columns * row + column);
            if (j == 1) cell->Start_Mask -= bit;
            if (j == length) cell->End_Mask -= bit;
          });
        }
      } else {
        // The right letters were marked in another place, which is accepted unless it overlaps a
        // parallel word. Opposite directions differ by 4, so a marking with d = 2 is tested
        // against directions 2 and 6.
        bool noConflict = true;
        for (int k = 0; k <= last && !Hidden_Words[k].Search_Form.isEmpty() && noConflict; ++k) {
          const HiddenWord& other = Hidden_Words[k];
          if (k == w) continue;
          if (other.Direction != d - 4 && other.Direction != d && other.Direction != d + 4) continue;
          if (Conflicts(other, d, x1, y1, x2, y2)) noConflict = false;
        }
        if (noConflict) {
          // The word moves to the marked place; its old cells of no other word stay as fillers.
          Walk_Word(word, [&](GridCell* cell, int, int, int j, int length) {
            if (!cell) return;
            cell->Cover_Mask -= bit;
            if (cell->Cover_Mask == 0) cell->Cover_Mask = Filler_Mask;
            if (j == 1) cell->Start_Mask -= bit;
            if (j == length) cell->End_Mask -= bit;
          });
          // The new place must be stored between the two walks, since Walk_Word takes its path
          // from these fields: the first walk clears the old place and the second uncovers the new
          // one.
          word.Start_Column = static_cast<std::int16_t>(x1 + 1);
          word.Start_Row = static_cast<std::int16_t>(y1 + 1);
          word.Direction = d;
          Walk_Word(word, [&](GridCell* cell, int column, int row, int, int) {
            if (!cell || cell->Cover_Mask != Filler_Mask) return;
            cell->Cover_Mask = 0;
            view.Show_Cell_Image(Grid_Columns * row + column);
          });
          f = w;
        } else {
          // The marked place cannot be used, so the word is uncovered at its own place and still
          // credited through f.
          charge = false;
          Walk_Word(word, [&](GridCell* cell, int column, int row, int j, int length) {
            if (!cell) return;
            if (cell->Cover_Mask == Filler_Mask) cell->Cover_Mask = 0;
            else cell->Cover_Mask -= bit;
            if (cell->Cover_Mask == 0) view.Show_Cell_Image(Grid_Columns * row + column);
            if (j == 1) cell->Start_Mask -= bit;
            if (j == length) cell->End_Mask -= bit;
          });
          f = w;
          Inform(kOverlaps);
        }
      }
    } else if (w >= 0) {
      charge = false;
      Inform(kFoundBefore);
    }
  }

  if (f >= 0) {
    const HiddenWord& found = Hidden_Words[f];
    // Draw_Cell paints at the cursor, so the cursor is lent to the first marked cell to take off
    // its start colour and then put back.
    const std::int16_t keptColumn = Cursor_Column, keptRow = Cursor_Row;
    Cursor_Column = static_cast<std::int16_t>(x1);
    Cursor_Row = static_cast<std::int16_t>(y1);
    view.Draw_Cell(Letter_Colour);
    Cursor_Column = keptColumn;
    Cursor_Row = keptRow;

    // After the last word no open one turns up, and Next_Open_Word_Number keeps its old value.
    for (int k = 0; k <= last; ++k)
      if (Word_Found[k] == 0) {
        Next_Open_Word_Number = static_cast<std::int16_t>(k + 1);
        break;
      }
    Active_Hint_Number = Next_Open_Word_Number;
    Underline_Hint(view, Active_Hint_Number - 1);
    ++Found_Word_Count;
    Score_Event(static_cast<std::int16_t>(f + 1), Score_Solved, -1, 100.0f);
    view.AsetaINFO();
    view.Draw_Progress(Available_Points(f + 1), Available_Points(0));
    Selection_Start = -1;
    view.Set_Hint_Fore_Colour(f, Found_Colour);
    view.Set_Hint_Caption(f, view.Hint_Caption(f) + u'\n' + QStringLiteral("  ") + found.Word_Text + u' ' +
                                 found.Second_Text);
    Stop_Playback();
    std::int32_t kind = 1, flag = 1;
    std::int16_t clip = found.Sound_Number;
    Play_Sound_Item(kind, clip, flag);

    // The cursor leaves cells that nothing covers any more; one round at most.
    const int cells = Grid_Columns * Grid_Rows;
    // A full round may meet no covered cell; the cursor then returns to this place.
    const std::int16_t fromColumn = Cursor_Column, fromRow = Cursor_Row;
    for (int step = 0; step < cells && Cell_Or_Empty(Cursor_Column, Cursor_Row).Cover_Mask < 1; ++step) {
      ++Cursor_Column;
      if (Cursor_Column >= Grid_Columns) {
        Cursor_Column = 0;
        if (++Cursor_Row >= Grid_Rows) Cursor_Row = 0;
      }
    }
    if (Cell_Or_Empty(Cursor_Column, Cursor_Row).Cover_Mask < 1) {
      Cursor_Column = fromColumn;
      Cursor_Row = fromRow;
    }
    view.Draw_Letter_Grid_Cursor_Cell(Letter_Colour);

    if (Found_Word_Count == Hidden_Word_Count) {
      view.Show_All_Cell_Images();
      Arm_Deferred_Close();
    }
  } else if (charge) {
    // Selection_Start stays set after a wrong try, so the learner can choose another last letter
    // for the same first one.
    ++Wrong_Selection_Count;
    Score_Event(Active_Hint_Number, Score_Wrong, -1, 100.0f);
    view.AsetaINFO();
    view.Draw_Progress(Available_Points(Active_Hint_Number), Available_Points(0));
  }
}
