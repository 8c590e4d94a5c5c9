#pragma once
// The score table of the open exercise: rows 0 to N, row 0 holding the totals.
#include "platform/vb_array.h"

#include <cstdint>

struct Score_Item {
  std::int16_t Dictionary_Uses = 0;  // events of kind 5
  std::int16_t Help_Uses = 0;        // kind 4
  std::int16_t Listen_Uses = 0;      // kind 6
  std::int16_t Wrong_Tries = 0;      // kind 3
  float Earned = 0;                  // points earned (set when the item is solved)
  float Available = 0;               // points the item still yields; starts at the item weight
  std::int32_t Fifth_Value = 0;      // zeroed with the row, otherwise unused

  bool operator==(const Score_Item&) const = default;
};

using Score_Items_Table = platform::VbArray<Score_Item>;

extern Score_Items_Table Score_Items;
// -1 once the final feedback of the open exercise has been shown.
extern std::int16_t Final_Feedback_Shown;
