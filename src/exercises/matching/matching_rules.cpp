/*
 * Does the arithmetic and list building behind the matching screen's layout, shuffle and menus.
 * The functions work from their arguments and return their result; the shared state they touch is
 * the random generator, which the shuffle re-seeds.
 */
#include "exercises/matching/matching_rules.h"

#include "core/general_routines.h"
#include "platform/services.h"
#include "platform/vb.h"

Picture_Column Layout_Picture_Column(int n, double width, double height, int u) {
  Picture_Column c;
  c.Tops = platform::VbArray<int>(0, std::max(0, n));
  if (n < 1) return c;
  int size = static_cast<int>(platform::Round(width * 0.08 + 5.0 * u));
  const int limit = static_cast<int>(platform::Round(height - (n + 4.0) * u)) / (n + 1);
  if (size > limit) size = limit;
  // With n 5, width 28800, height 15000 and u 192, the wished size 3264 is cut to the limit 2212;
  // the gap is 3940 / 9 = 437, and the tops run 874, 3523 and on.
  c.Picture_Gap = static_cast<int>(platform::Round(height - static_cast<double>(n) * size)) / (n + 4);
  if (size < 0) size = 0;
  c.Picture_Size = size;
  int top = 2 * c.Picture_Gap;
  for (int i = 1; i <= n; ++i) {
    c.Tops[i] = top;
    top += size + c.Picture_Gap;
  }
  return c;
}

std::int16_t Next_Font_Size(std::int16_t size) {
  std::int16_t next = size > 30 ? size - 4 : size > 20 ? size - 2 : size - 1;
  return std::max(next, Smallest_Sentence_Size);
}

double Shadow_Offset(double fontSize) {
  if (fontSize < 16) return 9.5;
  if (fontSize <= 18) return 14.5;
  return 20;
}

platform::VbArray<std::int16_t> Sekoita_sanat(int n) {
  platform::Reseed_From_Clock();
  platform::VbArray<std::int16_t> order(0, std::max(0, n));
  for (int i = 1; i <= n; ++i) {
    for (;;) {
      const auto v = static_cast<std::int16_t>(platform::Int((n + 1) * platform::Generator().Rnd()));
      bool taken = false;
      // Element 0 holds 0 and is searched too, so a drawn 0 is refused and just 1 to n get placed.
      for (int j = 0; j < i; ++j) taken = taken || order[j] == v;
      if (!taken) {
        order[i] = v;
        break;
      }
    }
  }
  return order;
}

Menu_Word_List Build_Menu_Word_List(const QString& caption, const QString& found, int wordPosition) {
  Menu_Word_List list;
  platform::VbArray<QString> pieces;
  Split_Text(caption, pieces, QStringLiteral(" "));
  for (int k = pieces.LBound(); k <= pieces.UBound(); ++k) {
    QString piece = pieces[k];
    Strip_End_Mark(piece);
    if (piece.isEmpty() || piece == QStringLiteral("_____") || piece == QStringLiteral("-")) continue;
    // k counts the skipped pieces too, while Checked counts entries: "_____ on talo" with "talo"
    // at position 2 checks entry 1.
    if (piece == found && k == wordPosition) list.Checked = static_cast<int>(list.Captions.size());
    list.Captions << QString(piece).remove(QLatin1Char('_'));
  }
  return list;
}
