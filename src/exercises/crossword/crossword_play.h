#pragma once
// Solving the crossword on the board: the keys and typing, the answer check,
// the typing direction at crossings, the solved words and the cells of the
// cursor word. The painting and the outside effects go through a surface that
// the screen implements (tests record them).
#include "platform/vb_array.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace crossword {

inline constexpr std::int32_t Active_Fill_Colour = 0xC0FFC0;
inline constexpr int No_Active_Word = -1;

class Crossword_Surface {
 public:
  virtual ~Crossword_Surface() = default;
  virtual void Draw_Crossword() {}
  virtual void Draw_Crossword_Cursor_Cell() {}
  virtual void Draw_Word_Cell() {}
  // A cell judged by the answer check, repainted at full size.
  virtual void Draw_Checked_Cell(int column, int row) {}
  // Draw_Progress with the points still available of a score item and of row 0.
  virtual void Show_Progress(std::int16_t item) {}
  // Stop_Playback, then the word's clip.
  virtual void Play_Word(std::int16_t clip) {}
  // The last cell solved: the deferred close, the bar's feedback state.
  virtual void Finish_Crossword() {}
  virtual void AsetaINFO() {}
};

// Solving state (kept from one opening to the next where noted).
inline std::int16_t Typed_Since_Check = 0;   // not reset by an opening
inline std::int16_t Word_Sound_Busy = 0;
inline std::int16_t Pending_Key = 0;
inline std::int16_t Pending_Key_Set = 0;
inline platform::VbArray<std::int16_t> Word_Solved{0, 0};  // by slot, -1 solved
inline int Active_Word = 0;  // slot with the active-word look

// Every word unsolved again (the start).
void Reset_Word_Solved();

bool Is_Letter_Cell(int column, int row);
bool Is_Right_Cell(int column, int row);
// The slot of the word through the cell in a direction (1 across, 0 down); -1 when none.
int Word_Through(int column, int row, int across);
int Cursor_Word();
bool Word_Is_Solved(int slot);
// The score item of the cursor cell in the cursor direction.
std::int16_t Cursor_Item();
// The score items of a word's scored cells, first cell to last.
std::vector<std::int16_t> Word_Score_Items(int slot);
// What the learner has typed into each placed word, in reading order.
std::vector<QString> Shown_Word_Texts();

void Go_To_Adjacent_Word(int step, Crossword_Surface& surface);
void Add_Cell_To_List();
void Form_KeyDown(int keyCode, int shift, Crossword_Surface& surface);
void Form_KeyPress(int keyAscii, Crossword_Surface& surface);
void Check_Crossword_Entry(Crossword_Surface& surface);
// Sets the cursor direction for the cursor cell; flag 0 then draws.
void Choose_Typing_Direction(int flag, Crossword_Surface& surface);
void Mark_Solved_Words();

// 1 every cell right, 2 none right or wrong, 3 any other mix.
int Word_State(int slot);

// The hint-picture hint_slots 1..24: which are visible and whose picture each shows.
struct Hint_Slot {
  bool Visible = false;
  QString Tag;  // the word's slot as digits, empty when free
};
struct Picture_Load {
  int Slot;     // 1..24
  int Word;     // word slot
  int Picture;  // picture number
};
// Puts the active word's picture into a slot (a free one, else a solved word's,
// then an untouched word's, then any other) and fills the free hint_slots with the
// pictures of other words. Returns the loads to make, in order.
std::vector<Picture_Load> Place_Hint_Pictures(platform::VbArray<Hint_Slot>& hint_slots, int activeWord);
// The first visible slot showing the word's picture, 0 when none.
int Hint_Slot_Of(const platform::VbArray<Hint_Slot>& hint_slots, int word);

}  // namespace crossword
