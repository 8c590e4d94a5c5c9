#pragma once
// The matching screen's rules without a window: the picture column, the font
// walk, the shadow offset, the shuffle of the word labels and the word lists
// of the right-button menus.
#include "platform/vb_array.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// The column of pictures for n items in an area width x height (twips) with the unit u.
struct Picture_Column {
  int Picture_Size = 0;
  int Picture_Gap = 0;
  platform::VbArray<int> Tops;  // 1..n: the picture's top
};
Picture_Column Layout_Picture_Column(int n, double width, double height, int u);

// The next smaller sentence size: steps of 4 above 30, of 2 from 21 to 30, then
// of 1; never below 8 (8 gives 8, the walk ends there).
std::int16_t Next_Font_Size(std::int16_t size);
inline constexpr std::int16_t Smallest_Sentence_Size = 8;

// How far a shadow stands right of and below its label, by its font size.
double Shadow_Offset(double fontSize);

// Elements 1..n a random permutation of 1..n, element 0 is 0; re-seeds from the clock first.
platform::VbArray<std::int16_t> Sekoita_sanat(int n);

// A menu's word list from a label's caption: the captions of its entries and
// the index of the entry to check (-1 none) for the word found at wordPosition.
struct Menu_Word_List {
  QStringList Captions;
  int Checked = -1;
};
Menu_Word_List Build_Menu_Word_List(const QString& caption, const QString& found, int wordPosition);
