/*
 * Turns the items of an exercise header into the crossword's word list. A load first empties
 * Crossword_Data, then copies the layout text and walks the items in order, appending an entry for
 * each item the mode admits. The previous words are therefore gone even when no item is admitted.
 * Part texts are read through range checks, so a missing one becomes an empty string.
 */
#include "exercises/crossword/crossword_data.h"

#include "exercise/exercise_loaders.h"
#include "platform/vb.h"

#include <cmath>

namespace crossword {

namespace {

// The whole number a text starts with (leading spaces skipped), 0 when none fits 16 bits.
std::int16_t Leading_Number(const QString& text) {
  // Fix drops the fraction, so "12.7" gives 12. The finite test stands before the cast because
  // casting an infinite double to an integer is undefined.
  const double value = platform::Fix(platform::Val(platform::LTrim(text)));
  return std::isfinite(value) && platform::Fits_Int16(static_cast<long long>(value))
             ? static_cast<std::int16_t>(value) : std::int16_t{0};
}

QString Part_Text(const Exercise_Item& item, int text) {
  if (!item.Parts.In_Range(0)) return {};
  const auto& texts = item.Parts[0].Texts;
  return texts.In_Range(text) ? texts[text] : QString();
}

}  // namespace

void Clear_Crossword_Data() {
  Crossword_Data.Stored_Layout_Text.clear();
  Crossword_Data.Crossword_Words.ReDim(0, 0);
}

std::int16_t Load_Crossword_Words(std::int16_t mode) { return Load_Crossword_Words(Current_Exercise_Header, mode); }

std::int16_t Load_Crossword_Words(const Exercise_Header& header, std::int16_t mode) {
  Clear_Crossword_Data();
  Crossword_Data.Stored_Layout_Text = header.Layout_Text;
  auto& words = Crossword_Data.Crossword_Words;
  for (int i = 1; i <= header.Items.UBound(); ++i) {
    const Exercise_Item& item = header.Items[i];
    // An item whose Flag_1 is neither 0 nor 1 passes in both modes, and a mode other than 0 and -1
    // admits every item.
    if ((mode == -1 && item.Flag_1 == 0) || (mode == 0 && item.Flag_1 == 1)) continue;
    Crossword_Word w;
    w.Text_List = item.Variants;
    w.Scored_Flag = item.Flag_2;
    w.Left_Out_Flag = item.Flag_1;
    w.Picture_Number = item.Value;
    w.Word = Part_Text(item, 1);
    w.Clue = item.Texts.In_Range(5) ? item.Texts[5] : QString();
    w.First_Answer = Part_Text(item, 2);
    w.Second_Answer = Part_Text(item, 3);
    w.First_Answer_Trimmed = platform::Trim(w.First_Answer);
    w.Second_Answer_Trimmed = platform::Trim(w.Second_Answer);
    w.Sound_Number = Leading_Number(Part_Text(item, 4));
    w.Fifth_Part_Text = Part_Text(item, 5);
    words.Push_Back(w);
  }
  return -1;
}

}  // namespace crossword
