/*
 * Turns keys into cursor moves and letters on the shared grid, and judges the typed cells on
 * Enter. For one key press Form_KeyDown must run before Form_KeyPress, since it may leave a
 * replacement character in Pending_Key. Form_KeyPress lists the cells typed into in Typed_Cells;
 * on Enter, Mark_Solved_Words compares whole words, then Check_Crossword_Entry colours and scores
 * the listed cells, empties the list and moves the cursor to a place that still needs an answer.
 * Cursor, grid and counters are globals, so there is one board at a time. Place_Hint_Pictures
 * separately decides which words' pictures the hint slots show.
 */
#include "exercises/crossword/crossword_play.h"

#include "core/display_settings.h"
#include "core/general_routines.h"
#include "exercise/scoring.h"
#include "exercises/crossword/crossword_board.h"
#include "exercises/crossword/crossword_generator.h"
#include "platform/ansi.h"

namespace crossword {

namespace {

// A letter that is typed but not yet checked does not count as open; an empty, blanked or wrong
// cell does.
bool Is_Open_Cell(const Crossword_Cell& c) {
  return c.Shown.isEmpty() || c.Colour == Wrong_Colour || (c.Shown == u" " && c.Colour == Letter_Colour);
}

// A right cell is left alone. The blank is a space and not an empty string, and the answer check
// judges it neither right nor wrong.
void Blank_Cell(int column, int row) {
  Crossword_Cell* c = Cell_At(column, row);
  if (c == nullptr || c->Colour == Right_Colour) return;
  c->Shown = QStringLiteral(" ");
  c->Colour = Letter_Colour;
}

// Upper case of a typed character; one the code page cannot hold keeps its form.
QString Upper_Typed(QChar c) {
  const QChar upper = c.toUpper();
  return QString(platform::Is_Ansi_Representable(upper) ? upper : c);
}

// Stricter than Word_Has_Open_Cell, because an unchecked letter also counts. A slot without a word
// gives false, the same answer as a word that is right throughout.
bool Word_Has_Cell_Not_Right(int slot) {
  const Placed_Word* w = Word_In_Slot(slot);
  if (w == nullptr) return false;
  for (int i = 0; i < w->Word.size(); ++i)
    if (!Is_Right_Cell(Letter_Column(*w, i), Letter_Row(*w, i))) return true;
  return false;
}

bool Word_Has_Open_Cell(int slot) {
  const Placed_Word* w = Word_In_Slot(slot);
  if (w == nullptr) return false;
  for (int i = 0; i < w->Word.size(); ++i) {
    const Crossword_Cell* c = Cell_At(Letter_Column(*w, i), Letter_Row(*w, i));
    if (c != nullptr && Is_Open_Cell(*c)) return true;
  }
  return false;
}

// Scores the item of the cursor direction first, then the crossing one. A cell with both items
// raises the counter by 2 and a cell with none leaves it, so Right_Count and Wrong_Count count
// scored items while Solved_Count counts cells.
void Score_Cell(const Crossword_Cell& cell, std::int16_t kind, std::int16_t& counter) {
  const std::int16_t a = Cursor_Across == 1 ? cell.Across_Item : cell.Down_Item;
  const std::int16_t b = Cursor_Across == 1 ? cell.Down_Item : cell.Across_Item;
  if (a > 0) {
    Score_Event(a, kind, -1, 100.0f);
    ++counter;
  }
  if (b > 0) {
    Score_Event(b, kind, -1, 100.0f);
    ++counter;
  }
}

}  // namespace

// The array is sized from Layout_Word_Count, so the layout must be chosen first.
void Reset_Word_Solved() { Word_Solved.ReDim(0, Layout_Word_Count); }

bool Is_Letter_Cell(int column, int row) {
  const Crossword_Cell* c = Cell_At(column, row);
  return c != nullptr && !c->Solution.isEmpty();
}

bool Is_Right_Cell(int column, int row) {
  const Crossword_Cell* c = Cell_At(column, row);
  return c != nullptr && c->Colour == Right_Colour;
}

// A slot is returned only when Word_In_Slot finds a word there, so callers may index Placed_Words
// with any result from 0 up.
int Word_Through(int column, int row, int across) {
  const Crossword_Cell* c = Cell_At(column, row);
  if (c == nullptr) return -1;
  const int slot = across == 1 ? c->Across_Word : c->Down_Word;
  return Word_In_Slot(slot) != nullptr ? slot : -1;
}

int Cursor_Word() { return Word_Through(Cursor_Col, Cursor_Row, Cursor_Across); }

// The range test makes slot -1, the answer for "no word", count as unsolved.
bool Word_Is_Solved(int slot) { return Word_Solved.In_Range(slot) && Word_Solved[slot] == -1; }

std::int16_t Cursor_Item() {
  const Crossword_Cell* c = Cell_At(Cursor_Col, Cursor_Row);
  if (c == nullptr) return 0;
  return Cursor_Across == 1 ? c->Across_Item : c->Down_Item;
}

std::vector<std::int16_t> Word_Score_Items(int slot) {
  std::vector<std::int16_t> items;
  const Placed_Word* w = Word_In_Slot(slot);
  if (w == nullptr) return items;
  for (int i = 0; i < w->Word.size(); ++i) {
    const Crossword_Cell* c = Cell_At(Letter_Column(*w, i), Letter_Row(*w, i));
    if (c == nullptr) continue;
    const std::int16_t item = w->Direction == 0 ? c->Across_Item : c->Down_Item;
    // Cells without an item are left out, so the list can be shorter than the word.
    if (item > 0) items.push_back(item);
  }
  return items;
}

// One pass over the grid, row by row and left to right, appends each cell to its across and its
// down word, so both kinds of text come out in reading order. An empty cell adds nothing and a
// blanked one adds a space.
std::vector<QString> Shown_Word_Texts() {
  std::vector<QString> texts(static_cast<std::size_t>(Word_Slots));
  for (int r = 0; r <= 23; ++r)
    for (int c = 0; c <= 25; ++c) {
      const Crossword_Cell& cell = Crossword_Grid(c, r);
      if (cell.Across_Word != No_Word && cell.Across_Word < Word_Slots)
        texts[static_cast<std::size_t>(cell.Across_Word)] += cell.Shown;
      if (cell.Down_Word != No_Word && cell.Down_Word < Word_Slots)
        texts[static_cast<std::size_t>(cell.Down_Word)] += cell.Shown;
    }
  return texts;
}

void Mark_Solved_Words() {
  const std::vector<QString> texts = Shown_Word_Texts();
  const int count = Placed_Word_Count();
  for (int k = 0; k < count && Word_Solved.In_Range(k); ++k) {
    const QString& text = texts[static_cast<std::size_t>(k)];
    const QString& word = Placed_Words[k].Word;
    // The length is compared before trimming, so a word with an empty cell fails: "tao" has 3
    // characters against 4 in "talo". The comparison uses the shown text and not the colours,
    // which is why it can run before the answer check.
    if (text.size() == word.size() && platform::Trim(text).toLower() == platform::Trim(word).toLower() &&
        Word_Solved[k] == 0)
      Word_Solved[k] = -1;
  }
}

// Steps through the filled slots as a ring; a step of 1 goes forward, any other value back. With
// slots 0 to 4 filled, forward from 4 gives 0 and back from 0 gives 4.
void Go_To_Adjacent_Word(int step, Crossword_Surface& surface) {
  int f = Cursor_Word();
  if (f < 0) return;  // no word in the cursor direction
  if (Cursor_Redraw == -1) surface.Draw_Word_Cell();
  if (step == 1) {
    ++f;
    if (Word_In_Slot(f) == nullptr) f = 0;
  } else {
    --f;
    if (f < 0) {
      f = Word_Slots - 1;
      while (f > 0 && Word_In_Slot(f) == nullptr) --f;
    }
  }
  const Placed_Word& w = Placed_Words[f];
  // Placed words count columns and rows from 1, the cursor from 0.
  Cursor_Col = static_cast<std::int16_t>(w.Column - 1);
  Cursor_Row = static_cast<std::int16_t>(w.Row - 1);
  Cursor_Across = w.Direction == 1 ? 0 : 1;
  // With an open cell in the word, the cursor passes over the right cells at its start, stopping
  // at the last letter at the latest. Without one it stays on the first letter.
  if (Word_Has_Open_Cell(f)) {
    for (int i = 0; i < w.Word.size() - 1 && Is_Right_Cell(Cursor_Col, Cursor_Row); ++i) {
      Cursor_Col = static_cast<std::int16_t>(Letter_Column(w, i + 1));
      Cursor_Row = static_cast<std::int16_t>(Letter_Row(w, i + 1));
    }
  }
  // Callers that make several jumps set Cursor_Redraw to 0 first and paint once at the end. The
  // progress display is updated either way.
  if (Cursor_Redraw == -1) {
    surface.Draw_Crossword();
    surface.Draw_Crossword_Cursor_Cell();
  }
  surface.Show_Progress(Cursor_Item());
}

void Add_Cell_To_List() {
  // Column and row share one number: column 12, row 7 gives 1207. The largest, 2523, fits 16 bits.
  const std::int16_t code = static_cast<std::int16_t>(Cursor_Col * 100 + Cursor_Row);
  for (int i = 0; i <= Typed_Cells.UBound() && Typed_Cells[i] != Free_Typed_Entry; ++i)
    if (Typed_Cells[i] == code) return;
  if (Typed_Cell_Count > Typed_Cells.UBound()) return;
  Typed_Cells[Typed_Cell_Count] = code;
  ++Typed_Cell_Count;
}

// A cell with one word takes that word's direction. At a crossing, across is preferred, except on
// the first cell of the down word, where down is; a solved word gives way to an unsolved one. When
// both are solved, the plain preference holds again.
void Choose_Typing_Direction(int flag, Crossword_Surface& surface) {
  const Crossword_Cell* cell = Cell_At(Cursor_Col, Cursor_Row);
  if (cell != nullptr) {
    const Placed_Word* a = Word_In_Slot(cell->Across_Word);
    const Placed_Word* d = Word_In_Slot(cell->Down_Word);
    if (a == nullptr) {
      Cursor_Across = 0;
    } else if (d == nullptr) {
      Cursor_Across = 1;
    } else {
      const bool a_solved = Word_Is_Solved(cell->Across_Word), d_solved = Word_Is_Solved(cell->Down_Word);
      if (Cursor_Row == d->Row - 1 && Cursor_Col == d->Column - 1)
        Cursor_Across = (d_solved && !a_solved) ? 1 : 0;
      else
        Cursor_Across = (!a_solved || d_solved) ? 1 : 0;
    }
  }
  // A flag other than 0 lets the mouse hover work out a direction without repainting the board.
  if (flag == 0) surface.Draw_Crossword();
}

void Form_KeyDown(int keyCode, int shift, Crossword_Surface& surface) {
  Pending_Key_Set = 0;
  const bool ctrl = (shift & 2) != 0;
  if (ctrl && (keyCode == 73 || keyCode == 77 || keyCode == 105 || keyCode == 109)) return;
  if (ctrl) {
    const bool caps = Key_Is_Toggled(20);
    // Caps Lock and Shift cancel each other out.
    const bool upper = caps != ((shift & 1) != 0);
    // Ctrl+S, Ctrl+C and Ctrl+O type letters missing from many keyboards: in Windows-1252, 223 is
    // ß, 199 and 231 are Ç and ç, 140 and 156 are Œ and œ.
    if (keyCode == 83) {
      Pending_Key = 223;
      Pending_Key_Set = -1;
    } else if (keyCode == 67) {
      Pending_Key = upper ? 199 : 231;
      Pending_Key_Set = -1;
    } else if (keyCode == 79 || keyCode == 111) {
      Pending_Key = upper ? 140 : 156;
      // Any other Ctrl combination leaves a pending 0, which Form_KeyPress drops, so no control
      // character lands in a cell. Code 17 is the Ctrl key itself.
      Pending_Key_Set = -1;
    } else if (keyCode != 17) {
      Pending_Key = 0;
      Pending_Key_Set = -1;
    }
  }
  const bool arrow = keyCode >= 37 && keyCode <= 40;
  const bool edit_or_arrow = keyCode == 8 || keyCode == 46 || arrow;
  // Called while the cursor still stands on the cell it is about to leave.
  if (edit_or_arrow) surface.Draw_Word_Cell();
  const std::int16_t remembered = Cursor_Across;

  if (keyCode == 46) Blank_Cell(Cursor_Col, Cursor_Row);
  // Backspace steps back along the typing direction and blanks the cell it reaches, not the one it
  // left. At the start of a word nothing happens; a right cell is stepped onto but keeps its
  // letter.
  if (keyCode == 8) {
    if (Cursor_Across == 0 && Cursor_Row > 0 && Is_Letter_Cell(Cursor_Col, Cursor_Row - 1)) {
      --Cursor_Row;
      Blank_Cell(Cursor_Col, Cursor_Row);
    } else if (Cursor_Across == 1 && Cursor_Col > 0 && Is_Letter_Cell(Cursor_Col - 1, Cursor_Row)) {
      --Cursor_Col;
      Blank_Cell(Cursor_Col, Cursor_Row);
    }
  }
  const auto item_of = [](int across) {
    const Crossword_Cell* c = Cell_At(Cursor_Col, Cursor_Row);
    return c == nullptr ? std::int16_t{0} : (across == 1 ? c->Across_Item : c->Down_Item);
  };
  // A shift of exactly 2 means Ctrl alone, so Ctrl+Shift with an arrow acts like the plain arrow.
  // A plain arrow moves one cell and sets the direction; at an edge or a gap neither changes.
  if (arrow && shift != 2) {
    if (keyCode == 40 && Cursor_Row < 23 && Is_Letter_Cell(Cursor_Col, Cursor_Row + 1)) {
      Cursor_Across = 0;
      ++Cursor_Row;
      surface.Show_Progress(item_of(0));
    } else if (keyCode == 38 && Cursor_Row > 0 && Is_Letter_Cell(Cursor_Col, Cursor_Row - 1)) {
      Cursor_Across = 0;
      --Cursor_Row;
      surface.Show_Progress(item_of(0));
    } else if (keyCode == 37 && Cursor_Col > 0 && Is_Letter_Cell(Cursor_Col - 1, Cursor_Row)) {
      Cursor_Across = 1;
      --Cursor_Col;
      surface.Show_Progress(item_of(1));
    } else if (keyCode == 39 && Cursor_Col < 25 && Is_Letter_Cell(Cursor_Col + 1, Cursor_Row)) {
      Cursor_Across = 1;
      ++Cursor_Col;
      surface.Show_Progress(item_of(1));
    }
  }
  if (arrow && shift == 2) {
    int col = Cursor_Col, row = Cursor_Row;
    bool moved = false;
    // Finds the nearest letter cell along the line, jumping over gaps. The last step down or right
    // can fall just off the board, where Is_Letter_Cell answers false.
    const auto scan = [&](int dc, int dr, int steps) {
      for (int k = 1; k <= steps && !moved; ++k) {
        if (Is_Letter_Cell(Cursor_Col + dc * k, Cursor_Row + dr * k)) {
          col = Cursor_Col + dc * k;
          row = Cursor_Row + dr * k;
          moved = true;
        }
      }
    };
    if (keyCode == 40 && Cursor_Row < 23) scan(0, 1, 24 - Cursor_Row);
    if (keyCode == 38 && Cursor_Row > 0) scan(0, -1, Cursor_Row);
    if (keyCode == 37 && Cursor_Col > 0) scan(-1, 0, Cursor_Col);
    if (keyCode == 39 && Cursor_Col < 25) scan(1, 0, 26 - Cursor_Col);
    if (moved) {
      Cursor_Col = static_cast<std::int16_t>(col);
      Cursor_Row = static_cast<std::int16_t>(row);
      // After a jump the direction comes from the words at the new cell, not from the arrow
      // pressed.
      Choose_Typing_Direction(0, surface);
    }
    surface.Show_Progress(item_of(1));
  }
  // A new direction means another active word, so the whole board is drawn before the cursor cell
  // goes on top.
  if (Cursor_Across != remembered) surface.Draw_Crossword();
  if (edit_or_arrow) surface.Draw_Crossword_Cursor_Cell();

  // Home goes to the first letter of the cursor word, End to the last.
  if (keyCode == 36 || keyCode == 35) {
    const Placed_Word* w = Word_In_Slot(Cursor_Word());
    if (w == nullptr) return;
    Cursor_Redraw = 0;
    surface.Draw_Word_Cell();
    const int i = keyCode == 36 ? 0 : static_cast<int>(w->Word.size()) - 1;
    Cursor_Col = static_cast<std::int16_t>(Letter_Column(*w, i));
    Cursor_Row = static_cast<std::int16_t>(Letter_Row(*w, i));
    surface.Draw_Crossword_Cursor_Cell();
    Cursor_Redraw = -1;
  }
  if (keyCode == 9) {
    if (Cursor_Word() < 0) return;
    const int step = shift == 1 ? -1 : 1;
    Cursor_Redraw = 0;
    surface.Draw_Word_Cell();
    Go_To_Adjacent_Word(step, surface);
    // Passes over words that are already right throughout. The test on Solved_Count ends the loop
    // on a full board, and the jump limit bounds it in any case.
    for (int jumps = 0; jumps <= 100 && Solved_Count != Cell_Count && !Word_Has_Cell_Not_Right(Cursor_Word());
         ++jumps)
      Go_To_Adjacent_Word(step, surface);
    Cursor_Redraw = -1;
    surface.Draw_Crossword();
    surface.Draw_Crossword_Cursor_Cell();
  }
}

void Form_KeyPress(int keyAscii, Crossword_Surface& surface) {
  // Form_KeyDown has already handled Tab.
  if (keyAscii == 9) return;
  if (Pending_Key_Set == -1) keyAscii = Pending_Key;
  if (keyAscii == 0) return;
  Pending_Key_Set = 0;
  if (keyAscii == 13) {
    // Enter does nothing unless a letter has been typed since the last check. AsetaINFO runs last
    // so that it shows the new counts.
    if (Typed_Since_Check == -1) {
      Mark_Solved_Words();
      Check_Crossword_Entry(surface);
      surface.AsetaINFO();
    }
    return;
  }
  if (keyAscii == 27 || keyAscii == 8) return;
  Crossword_Cell* cell = Cell_At(Cursor_Col, Cursor_Row);
  if (cell == nullptr || cell->Solution.isEmpty()) return;
  const QChar typed = platform::Ansi_Char(keyAscii & 0xFF);
  const bool right = cell->Colour == Right_Colour;
  // A typed space is no answer, so spaces alone do not make Enter start a check.
  if (typed != u' ' && !right) Typed_Since_Check = -1;
  // A right cell keeps its letter, but the cursor still moves on past it. Typing over a wrong cell
  // returns it to the plain letter colour until the next check.
  if (!right) {
    Add_Cell_To_List();
    cell->Colour = Letter_Colour;
    cell->Shown = Upper_Typed(typed);
  }
  surface.Draw_Word_Cell();
  if (Cursor_Across == 1) {
    if (Cursor_Col < 25 && Is_Letter_Cell(Cursor_Col + 1, Cursor_Row)) ++Cursor_Col;
  } else if (Cursor_Row < 23 && Is_Letter_Cell(Cursor_Col, Cursor_Row + 1)) {
    ++Cursor_Row;
  }
  surface.Draw_Crossword_Cursor_Cell();
}

void Check_Crossword_Entry(Crossword_Surface& surface) {
  // Remembered here because the search below can move the cursor to another word.
  const int entry_word = Cursor_Word();
  if (Solved_Count == Cell_Count) return;
  Typed_Since_Check = 0;
  bool same_line = true;
  int line = -1;
  for (int i = 0; i <= Typed_Cells.UBound() && Typed_Cells[i] != Free_Typed_Entry; ++i) {
    const int code = Typed_Cells[i];
    // Undoes the packing of Add_Cell_To_List: 1207 gives column 12 and row 7.
    const int column = code / 100, row = code - column * 100;
    // Across words share a row and down words a column, so this tells whether the typed cells all
    // lie on one line in the cursor direction.
    const int position = Cursor_Across == 1 ? row : column;
    if (i == 0) line = position;
    else if (position != line) same_line = false;
    Crossword_Cell* cell = Cell_At(column, row);
    if (cell == nullptr) continue;
    if (!cell->Solution.isEmpty()) {
      if (cell->Shown == cell->Solution) {
        cell->Colour = Right_Colour;
        Score_Cell(*cell, Score_Solved, Right_Count);
        // Form_KeyPress does not list right cells, so a cell is counted once and Solved_Count can
        // reach Cell_Count exactly.
        ++Solved_Count;
      } else if (!cell->Shown.isEmpty() && cell->Shown != u" ") {
        cell->Colour = Wrong_Colour;
        Score_Cell(*cell, Score_Wrong, Wrong_Count);
      }
    }
    surface.Draw_Checked_Cell(column, row);
  }
  // Readers stop at the first free entry, so the used entries must be freed as well as the count
  // reset.
  for (int i = 0; i <= Typed_Cell_Count && i <= Typed_Cells.UBound(); ++i) Typed_Cells[i] = Free_Typed_Entry;
  Typed_Cell_Count = 0;

  // On to the next place that needs an answer.
  bool entry_open = false;
  int first_open = -1;
  // Pass 0 looks at the word just answered and notes its first cell that is not right. Later
  // passes walk forward to a word with such a cell; on a full board the cursor stays put.
  for (int pass = 0; pass <= 100; ++pass) {
    const int w = Cursor_Word();
    bool open = false;
    if (const Placed_Word* pw = Word_In_Slot(w)) {
      for (int i = 0; i < pw->Word.size(); ++i) {
        if (!Is_Right_Cell(Letter_Column(*pw, i), Letter_Row(*pw, i))) {
          if (pass == 0 && !open) first_open = i;
          open = true;
        }
      }
    }
    if (pass == 0) entry_open = open;
    if (open) break;
    if (Solved_Count != Cell_Count) Go_To_Adjacent_Word(1, surface);
  }
  // The search stopped at pass 0 in this case, so the cursor direction is still that of the
  // answered word.
  if (entry_open) {
    if (const Placed_Word* pw = Word_In_Slot(entry_word)) {
      Cursor_Redraw = 0;
      surface.Draw_Word_Cell();
      Cursor_Col = static_cast<std::int16_t>(Letter_Column(*pw, first_open));
      Cursor_Row = static_cast<std::int16_t>(Letter_Row(*pw, first_open));
      surface.Draw_Crossword_Cursor_Cell();
      Cursor_Redraw = -1;
    }
  }
  // The word is spoken when the typed cells lay on one line and the word is now right throughout.
  // Word_Sound_Busy keeps a second check from starting a sound while this call is still running.
  if (same_line && !entry_open && Word_Sound_Busy != -1) {
    Word_Sound_Busy = -1;
    const Placed_Word* pw = Word_In_Slot(entry_word);
    if (pw != nullptr && Display_Settings.Sound_Settings.Feedback_Sounds == 1) surface.Play_Word(pw->Sound_Number);
    Word_Sound_Busy = 0;
  }
  if (Solved_Count == Cell_Count) {
    surface.Draw_Word_Cell();
    surface.Finish_Crossword();
  }
}

int Word_State(int slot) {
  const Placed_Word* w = Word_In_Slot(slot);
  // A slot without a word counts as untouched. Three right letters and one unchecked give 3.
  if (w == nullptr) return 2;
  int right = 0, wrong = 0, other = 0;
  for (int i = 0; i < w->Word.size(); ++i) {
    const Crossword_Cell* c = Cell_At(Letter_Column(*w, i), Letter_Row(*w, i));
    if (c == nullptr) continue;
    if (c->Colour == Right_Colour) ++right;
    else if (c->Colour == Wrong_Colour) ++wrong;
    else ++other;
  }
  if (right > 0 && wrong == 0 && other == 0) return 1;
  if (other > 0 && right == 0 && wrong == 0) return 2;
  return 3;
}

int Hint_Slot_Of(const platform::VbArray<Hint_Slot>& hint_slots, int word) {
  if (word < 0) return 0;
  const QString tag = QString::number(word);
  for (int k = 1; k <= hint_slots.UBound(); ++k)
    if (hint_slots[k].Visible && hint_slots[k].Tag == tag) return k;
  return 0;
}

std::vector<Picture_Load> Place_Hint_Pictures(platform::VbArray<Hint_Slot>& hint_slots, int activeWord) {
  std::vector<Picture_Load> loads;
  // The tag is set at once, so later searches see the word as shown; loading the picture itself is
  // left to the caller.
  const auto put = [&](int k, int word, int picture) {
    hint_slots[k].Tag = QString::number(word);
    loads.push_back({k, word, picture});
  };
  const Placed_Word* active = Word_In_Slot(activeWord);
  const int picture = active != nullptr ? active->Picture_Number : 0;
  // Nothing needs placing when the active word has no picture or a slot already shows it.
  bool placed = picture == 0 || Hint_Slot_Of(hint_slots, activeWord) != 0;
  for (int k = 1; !placed && k <= hint_slots.UBound(); ++k) {
    if (hint_slots[k].Visible && hint_slots[k].Tag.isEmpty()) {
      put(k, activeWord, picture);
      placed = true;
    }
  }
  // With no free slot, a picture is replaced in the order of Word_State: solved words first, then
  // untouched ones, then partly answered ones.
  for (int state = 1; !placed && state <= 3; ++state) {
    for (int k = 1; k <= hint_slots.UBound(); ++k) {
      if (!hint_slots[k].Visible) continue;
      bool ok = false;
      const int shown = hint_slots[k].Tag.toInt(&ok);
      if (ok && Word_State(shown) == state) {
        put(k, activeWord, picture);
        placed = true;
        break;
      }
    }
  }
  // The remaining free slots take the lowest-numbered words that have a picture not yet on show.
  for (int k = 1; k <= hint_slots.UBound(); ++k) {
    if (!hint_slots[k].Visible || !hint_slots[k].Tag.isEmpty()) continue;
    for (int j = 0; j < Word_Slots; ++j) {
      const Placed_Word* w = Word_In_Slot(j);
      if (w == nullptr || w->Picture_Number == 0 || Hint_Slot_Of(hint_slots, j) != 0) continue;
      put(k, j, w->Picture_Number);
      break;
    }
  }
  return loads;
}

}  // namespace crossword
