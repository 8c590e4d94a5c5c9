/*
 * Groups the flat list of loaded items into questions with their options, and maps an exercise
 * number to its recording number. Grouping is one pass in item order, so an option belongs to the
 * nearest question above it. The result is left in the global Comprehension_Questions.
 */
#include "exercises/listening/comprehension_data.h"

#include "exercise/exercise_loaders.h"
#include "platform/vb.h"

#include <cmath>

namespace {

// A sound text as a 16-bit number: empty or not a number gives 0, too large a number 0 too.
std::int16_t Sound_Number(const QString& text) {
  const double v = platform::Val(text);
  if (!std::isfinite(v) || v < -32768.5 || v > 32767.5) return 0;
  return static_cast<std::int16_t>(platform::Round(v));
}

template <class T> void Append(platform::VbArray<T>& list, const T& value) {
  // An array made as (0, 0) already has one element, so the first value creates it and later
  // values extend it by one.
  if (!list.Allocated() || list.Count() == 0) list = platform::VbArray<T>(0, 0);
  else list.ReDim_Preserve(list.UBound() + 1);
  list[list.UBound()] = value;
}

}  // namespace

bool Group_Comprehension_Items() {
  Comprehension_Questions = platform::VbArray<ComprehensionQuestion>();
  const auto& items = Current_Exercise_Header.Items;
  if (!items.Allocated() || items.Count() == 0) return false;
  int count = 0;
  // Question texts "A", "", "", "B", "" give two questions, A with three options and B with two.
  // Option 0 comes from the item that carried the question text.
  for (int i = items.LBound(); i <= items.UBound(); ++i) {
    const Exercise_Item& item = items[i];
    if (!item.Parts.Allocated() || !item.Parts.In_Range(0)) continue;
    const Exercise_Item_Part& part = item.Parts[0];
    const QString& option = part.Texts[1];
    const QString& extra = part.Texts[2];
    const QString& question = part.Texts[3];
    const std::int16_t sound = Sound_Number(part.Texts[4]);
    if (!question.isEmpty()) {
      ++count;
      if (count == 1) Comprehension_Questions = platform::VbArray<ComprehensionQuestion>(0, 0);
      else Comprehension_Questions.ReDim_Preserve(count - 1);
      ComprehensionQuestion& q = Comprehension_Questions[count - 1];
      q = ComprehensionQuestion{};
      q.Question_Text = question;
      Append(q.Option_Texts, option);
      Append(q.Option_Sounds, sound);
      q.Extra_Text = extra;
    } else {
      // An option before any question has no question to belong to.
      if (count == 0) {
        Comprehension_Questions = platform::VbArray<ComprehensionQuestion>();
        return false;
      }
      ComprehensionQuestion& q = Comprehension_Questions[count - 1];
      Append(q.Option_Texts, option);
      Append(q.Option_Sounds, sound);
      // Each further option overwrites the extra text, even with an empty one, so the last item of
      // the group decides.
      q.Extra_Text = extra;
      q.Answered = 0;
    }
  }
  return count > 0;
}

std::int16_t Recording_Number(std::int16_t exerciseNumber) {
  static const std::int16_t numbers[] = {6,   8,   18,  38,  45,  48,  58,  72,  75,  85,  88,  98,  102, 106, 108,
                                         116, 118, 123, 128, 134, 136, 148, 155, 158, 166, 175, 178, 186, 195, 205,
                                         208, 213, 215, 228, 234, 238, 245, 248, 255, 257, 265, 267, 268, 276, 278,
                                         288, 298, 305, 308, 314, 318, 325, 328, 336, 338, 346, 348, 358};
  // The position in the list is the result: 6 gives 379, 8 gives 380 and 358, at index 57, gives
  // 436. Inserting a number in the middle would shift the numbers of those after it.
  for (int k = 0; k < static_cast<int>(sizeof numbers / sizeof numbers[0]); ++k)
    if (numbers[k] == exerciseNumber) return static_cast<std::int16_t>(379 + k);
  return 0;
}
