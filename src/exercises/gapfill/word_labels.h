#pragma once
// The one label array of the side column (SANA): the hint labels beside the
// gaps in gap mode 1, the word bank in gap mode 3. Element 0 is the hidden
// template every further label starts as a copy of.
#include <QString>

#include <vector>

class QWidget;

namespace platform {
class Label;
}

struct Word_Labels {
  std::vector<platform::Label*> SANA;  // [0] the template, [1..] the labels

  // Makes the template in the column (once per screen).
  void Create_Template(QWidget* column);
  // A label by index; nullptr for an index the array does not hold.
  platform::Label* operator[](int index) const;
  // The number of elements, the template included.
  int Count() const { return static_cast<int>(SANA.size()); }
  int Index_Of(const platform::Label* label) const;
  // A new last element: a copy of the template's settings, hidden.
  platform::Label* Load();
  // Takes the last element away (never the template); the widget goes once
  // the event that led here is over, as it may be the label being dropped.
  void Unload_Last();
};

// The number in a label's tag: a gap number, or 0 when the tag is no number.
int Tag_Gap(const platform::Label& label);
