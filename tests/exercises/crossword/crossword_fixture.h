/*
 * Builds exercise data from short word lists and loads it through the normal loading function, so
 * tests start from the same shared state as the screen. Load_Words comes first; Board_From then
 * writes a layout by hand that refers to the loaded words by index, and runs the board-building
 * steps on it. The generator's random placement is bypassed, which gives tests exact coordinates.
 */
#pragma once
// Small word lists for the crossword model, loaded the way the screen loads them.
#include "exercise/exercise_data.h"
#include "exercises/crossword/crossword_board.h"
#include "exercises/crossword/crossword_data.h"
#include "exercises/crossword/crossword_generator.h"

#include <QString>

#include <initializer_list>
#include <vector>

namespace crossword_test {

// Only word and clue are usually given; the defaults mean no alternatives, a flag that mode 0 lets
// through, and no second answer or sound.
struct Word_Spec {
  QString word;
  QString clue;
  std::vector<QString> alternatives = {};  // variant texts from index 1
  std::int16_t flag1 = 0;
  QString second_answer = {};
  QString sound = {};
};

inline Exercise_Item Make_Item(const Word_Spec& s) {
  Exercise_Item item;
  item.Parts.ReDim(0, 0);
  item.Parts[0].Texts[1] = s.word;
  item.Parts[0].Texts[3] = s.second_answer;
  item.Parts[0].Texts[4] = s.sound;
  item.Texts[5] = s.clue;
  item.Flag_1 = s.flag1;
  if (!s.alternatives.empty()) {
    item.Variants.ReDim(0, static_cast<int>(s.alternatives.size()));
    // Index 0 of the variants repeats the word itself, which is why the alternatives start at 1.
    item.Variants[0].Text = s.word;
    for (std::size_t k = 0; k < s.alternatives.size(); ++k) item.Variants[static_cast<int>(k) + 1].Text = s.alternatives[k];
  }
  return item;
}

inline Exercise_Header Make_Header(const std::vector<Word_Spec>& specs, const QString& layout = {}) {
  Exercise_Header h;
  h.Type_Name = QStringLiteral("Ristikko");
  h.Layout_Text = layout;
  h.Items.ReDim(0, static_cast<int>(specs.size()));
  // Items count from 1, so the first spec lands at index 1 and index 0 keeps an empty item.
  for (std::size_t k = 0; k < specs.size(); ++k) h.Items[static_cast<int>(k) + 1] = Make_Item(specs[k]);
  return h;
}

inline void Load_Words(const std::vector<Word_Spec>& specs, const QString& layout = {}) {
  crossword::Load_Crossword_Words(Make_Header(specs, layout), 0);
}

// Since item counts from 1, {2, 5, 2, 1} puts the second loaded word in column 5, row 2, running
// down.
struct Place {
  int item;  // word-list index
  int column, row, direction;  // layout form: 1-based, 1 down, 2 across
};

// Puts the words into the layout as the generator leaves it and builds the board.
inline void Board_From(const std::vector<Place>& places) {
  // Layout entries count from 1 as well, with index 0 unused. No placement test runs here, so the
  // caller picks coordinates at which the words fit together.
  crossword::Crossword_Layout.ReDim(0, static_cast<int>(places.size()));
  for (std::size_t k = 0; k < places.size(); ++k) {
    const Place& p = places[k];
    crossword::Crossword_Layout_Word r;
    r.Word_Index = static_cast<std::int16_t>(p.item);
    // The letters and the length below are taken from this drawn form and not from the raw list
    // text, so the three agree.
    r.Word = crossword::Drawn_Word(crossword::Crossword_Data.Crossword_Words[p.item].Word);
    crossword::Store_Word_Letters(r.Word, r);
    r.Length = static_cast<std::int16_t>(r.Word.size());
    r.Clue = crossword::Crossword_Data.Crossword_Words[p.item].Clue.trimmed();
    r.Picture_Number = crossword::Crossword_Data.Crossword_Words[p.item].Picture_Number;
    r.Sound_Number = crossword::Crossword_Data.Crossword_Words[p.item].Sound_Number;
    r.Column = static_cast<std::int16_t>(p.column);
    r.Row = static_cast<std::int16_t>(p.row);
    r.Direction = static_cast<std::int16_t>(p.direction);
    crossword::Crossword_Layout[static_cast<int>(k) + 1] = r;
  }
  crossword::Layout_Word_Count = static_cast<std::int16_t>(places.size());
  // The order matters: old colours and counters are cleared first, the slots are built from the
  // layout, and the grid is then filled from the slots.
  crossword::Reset_Board_Colours_And_Counters();
  crossword::Build_Placed_Words();
  crossword::Fill_Grid();
}

}  // namespace crossword_test
