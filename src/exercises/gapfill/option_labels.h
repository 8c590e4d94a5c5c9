#pragma once
// Gap mode 6: beside every open gap its number label and a column of lettered
// options "a) ..", one of them the right answer at a random place. Each
// option's tag is "gap;clip key", each number label's tag the gap.
#include "exercises/gapfill/gap_text.h"

#include <QString>

#include <vector>

class QWidget;

namespace platform {
class Label;
}

struct Option_Labels {
  std::vector<platform::Label*> Options;  // Lbl_YOVaihtoehto, in gap and letter order
  std::vector<platform::Label*> Hints;    // Lbl_Vihje, one per gap
  bool Picked = false;                    // Selected_Item names a pick (label 0 is also an option)
  void Clear();
};

// The option's gap: the number before the tag's first ";".
int Option_Gap(const platform::Label& option);
// The option's text: the caption after its letter and ") ".
QString Option_Text(const platform::Label& option);
// The clip of an option: the tag's key, else the gap's answer clip.
QString Option_Clip_Key(const platform::Label& option);

// Creates and fills the labels of every open gap of the mode in the column.
void Show_Alternative_Labels(Gap_Window& w, QWidget* column, Option_Labels& labels, std::int16_t mode);
// Puts the labels of the gaps in view level with their lines, stacked when
// they share a line; the others, and the solved gaps' labels, hidden.
void Place_Hint_Labels(Gap_Window& w, QWidget* column, Option_Labels& labels);
