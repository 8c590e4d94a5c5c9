/*
 * Supplies the picture-word matching with its random label order, label grid, answer test and
 * wrap-around searches. Draw_Label_Order writes the shared Label_Order, and
 * Next_Unanswered_Picture reads the shared Picture_Word_Round, where an empty Word means nothing
 * is left to ask; the other functions work from their arguments. Both searches stop after a
 * bounded number of steps, so a caller must still test the position it gets.
 */
#include "exercises/matching/picture_word_rules.h"

#include "exercises/matching/picture_word_data.h"
#include "platform/services.h"
#include "platform/vb.h"

#include <cmath>
#include <vector>

Picture_Word_Label_Grid Label_Grid_For(int n, int W, int H) {
  Picture_Word_Label_Grid g;
  if (n <= 4) {
    g.Columns = 1;
    g.Column_Width = W;
  } else if (n <= 10) {
    g.Columns = 2;
    g.Column_Width = static_cast<int>(platform::Round(W / 2.0 - 100));
  } else {
    g.Columns = 3;
    g.Column_Width = static_cast<int>(platform::Round(W / 3.0 - 200));
  }
  // Rounds up: n = 7 means 8 labels in 2 columns, (8 + 1) / 2 = 4 rows.
  g.Rows = (n + 1 + g.Columns - 1) / g.Columns;
  g.Row_Height = static_cast<int>(platform::Round((H - 100.0 * (g.Rows - 1)) / g.Rows));
  return g;
}

void Draw_Label_Order(int n) {
  if (Label_Order.UBound() < n) Label_Order.ReDim_Preserve(n + 1);
  std::vector<bool> taken(static_cast<std::size_t>(n) + 1, false);
  for (int j = 0; j <= n; ++j) {
    int v = 0;
    // Draws again until the value is unused; 0..n holds as many values as there are places, so one
    // is still free.
    do v = static_cast<int>(platform::Round(static_cast<float>(platform::Generator().Rnd()) * n));
    while (v < 0 || v > n || taken[static_cast<std::size_t>(v)]);
    taken[static_cast<std::size_t>(v)] = true;
    Label_Order[j] = static_cast<std::int16_t>(v);
  }
}

bool Caption_Answers_Picture(const QString& caption, const QString& inflection, const QString& word) {
  QString t = platform::Trim(caption);
  const QString ending = platform::Trim(inflection);
  // Only the shown inflection goes: the same letters inside the word (plural
  // «hus» of «hus») stay, or the right label could never be right.
  if (!ending.isEmpty() && t.endsWith(QLatin1Char(' ') + ending)) t.chop(ending.size() + 1);
  return platform::Trim(t) == word;
}

int Next_Open_Position(int from, int last, const std::function<bool(int)>& open) {
  int p = from;
  // With from = 2 and last = 3 the order tried is 3, 0, 1, 2, so from itself comes last.
  for (int step = 0; step <= last; ++step) {
    p = p + 1 > last ? 0 : p + 1;
    if (open(p)) break;
  }
  return p;
}

std::int16_t Next_Unanswered_Picture(std::int16_t current) {
  const int upper = Picture_Word_Round.UBound();
  int p = current;
  for (int k = 0; k < upper + 2; ++k) {
    if (Picture_Word_Round.In_Range(p) && !Picture_Word_Round[p].Word.isEmpty()) break;
    p = p + 1 > upper ? 0 : p + 1;
  }
  return static_cast<std::int16_t>(p);
}
