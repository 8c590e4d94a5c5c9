/*
 * Builds the puzzle's word list from the current exercise and sets up the letter grid that the
 * words go into. Grid_Cell bounds its answers by the sizes Allocate_Letter_Grid sets, so the
 * allocation comes first. The helpers for directions, cell codes and mask bits are plain
 * arithmetic on 0-based cells.
 */
#include "exercises/wordgames/hidden_word_data.h"

#include "core/general_routines.h"
#include "exercise/exercise_loaders.h"
#include "platform/colour.h"
#include "platform/vb.h"

#include <cmath>

void Set_Hidden_Word_Colours() {
  Letter_Colour = platform::Rgb(0, 0, 128);
  Grid_Back_Colour = platform::Rgb(255, 255, 128);
  Hint_Fore_Colour = platform::Rgb(0, 0, 192);
  Hint_Back_Colour = platform::Rgb(128, 255, 255);
  Start_Cell_Colour = platform::Rgb(192, 0, 0);
  Cursor_Colour = platform::Rgb(255, 128, 128);
  Found_Colour = platform::Rgb(0, 128, 0);
}

namespace {

// The numeric value of a text to the nearest whole number; what does not fit
// 16 bits is no clip.
std::int16_t Clip_Number(const QString& text) {
  const double value = platform::Round(platform::Val(text));
  // The range is tested on the rounded double, before the cast, because a value outside 16 bits
  // would not survive the conversion.
  if (!std::isfinite(value) || value < -32768 || value > 32767) return 0;
  return static_cast<std::int16_t>(value);
}

}  // namespace

bool Load_Hidden_Words() {
  // The list starts with one blank entry, so the first word fills entry 0 and the array grows only
  // from the second word on.
  Hidden_Words = platform::VbArray<HiddenWord>(0, 0);
  int taken = 0;
  const Exercise_Header& header = Current_Exercise_Header;
  for (int i = std::max(1, header.Items.LBound()); i <= header.Items.UBound() && taken < Max_Hidden_Words; ++i) {
    const Exercise_Item& item = header.Items[i];
    // An item without a first part reads as empty texts.
    static const Exercise_Item_Part kNoPart;
    const Exercise_Item_Part& part = item.Parts.In_Range(0) ? item.Parts[0] : kNoPart;
    const QString search = Strip_Leading_Article(part.Texts[1], 99);
    bool listed = false;
    // The comparison is exact, so forms that differ only in case are both listed here.
    for (const HiddenWord& w : Hidden_Words) listed = listed || w.Search_Form == search;
    if (listed) continue;
    if (taken > 0) Hidden_Words.ReDim_Preserve(taken);
    HiddenWord& w = Hidden_Words[taken];
    w.Search_Form = search;
    w.Word_Text = part.Texts[1];
    w.Translation = item.Texts[5];
    w.Second_Text = part.Texts[2];
    w.Third_Text = part.Texts[3];
    w.Sound_Number = Clip_Number(part.Texts[4]);
    w.Item_Mark = item.Value;
    ++taken;
  }
  return true;
}

std::int32_t Bit_Value(std::int16_t n) {
  std::int32_t v = 1;
  // Stopping at 30 doublings keeps the result within 32 signed bits: the largest value is
  // 1073741824.
  for (int i = 0; i < n && i < 30; ++i) v *= 2;
  return v;
}

bool Direction_Step(std::int16_t direction, int& dc, int& dr) {
  // Rows grow downwards, so direction 2 gives (1, 0), to the right, and direction 4 gives (0, 1),
  // down.
  static constexpr int kColumn[] = {1, 1, 1, 0, -1, -1, -1, 0};
  static constexpr int kRow[] = {-1, 0, 1, 1, 1, 0, -1, -1};
  if (direction < 1 || direction > 8) {
    dc = dr = 0;
    return false;
  }
  dc = kColumn[direction - 1];
  dr = kRow[direction - 1];
  return true;
}

void Step_Along_Word(std::int16_t& column, std::int16_t& row, const HiddenWord& word) {
  int dc = 0, dr = 0;
  if (!Direction_Step(word.Direction, dc, dr)) return;
  column = static_cast<std::int16_t>(column + dc);
  row = static_cast<std::int16_t>(row + dr);
}

std::int16_t Cell_Code(int column, int row) { return static_cast<std::int16_t>(column * 100 + row); }

void Decode_Cell_Code(std::int16_t code, int& column, int& row) {
  // Code 307 gives column 3 and row 7. Rounding down matters for -1: it becomes column -1, row 99,
  // which Grid_Cell turns away, whereas truncation would give column 0.
  column = static_cast<int>(std::floor(code / 100.0));
  row = code - 100 * column;
}

std::int16_t Hidden_Word_Grid_Side(std::int16_t course) { return static_cast<std::int16_t>((course + 1) / 2 + 10); }

void Allocate_Letter_Grid(std::int16_t side) {
  Grid_Columns = side;
  Grid_Rows = side;
  Letter_Grid = platform::VbArray2<GridCell>(0, side, 0, side);
}

GridCell* Grid_Cell(int column, int row) {
  if (column < 0 || row < 0 || column >= Grid_Columns || row >= Grid_Rows) return nullptr;
  if (column > Letter_Grid.UBound(1) || row > Letter_Grid.UBound(2) || !Letter_Grid.Allocated()) return nullptr;
  return &Letter_Grid(column, row);
}

QString Upper_Case_Letters(const QString& text) {
  QString out = text;
  // Converting each character by itself keeps the length, so letter positions still match the
  // cells the word occupies.
  for (QChar& c : out) c = c.toUpper();
  return out;
}
