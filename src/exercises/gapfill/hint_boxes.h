#pragma once
// The hint boxes (lbl_Sana) under the open gaps in gap modes 0, 2, 3 and 4:
// the item's box text one line below the top of the gap's line, left-aligned
// or centred on what was typed, pushed apart where two meet on a line.
#include "exercises/gapfill/gap_text.h"

#include <QFont>
#include <QString>

#include <vector>

class QLabel;
class QWidget;

struct Hint_Boxes {
  QLabel* Template = nullptr;     // element 0, hidden
  std::vector<QLabel*> Boxes;     // elements 1 ..
  QFont Measure_Font = QFont(QStringLiteral("Times New Roman"), 12);  // lbl_apu
};

// The box text of a gap's item in the gap mode.
QString Hint_Box_Text(int gap, std::int16_t mode);
// reuse false: one new box per open gap (the first activation); true: the
// existing boxes placed again, nothing while the snapshot covers the text.
// alignment receives 2 when the boxes are centred, else 1.
void Relayout_Hint_Boxes(Gap_Window& w, Hint_Boxes& boxes, bool reuse, int& alignment);
