#pragma once
// The big-picture exercise's words as the screen keeps them: one item per
// numbered place of the picture, built once from the loaded exercise.
#include "exercise/exercise_data.h"
#include "platform/vb_array.h"

#include <QString>

#include <cstdint>

struct BigPictureItem {
  platform::VbArray<Item_Variant> Pairs;  // the item's text-and-number list, unread here
  QString Word;         // the Swedish word of the place
  QString Translation;  // the Finnish word
  QString Second_Text;  // shown in the help view with the cue
  QString Cue;
  std::int16_t Sound = 0;  // the word's clip; 0 plays nothing
  QString Fifth_Text;
};

// Elements 1..N are the loaded items; element 0 stays empty.
inline platform::VbArray<BigPictureItem> Picture_Items;

// A picture has twenty places; an exercise with more items cannot be shown.
inline constexpr int Max_Picture_Areas = 20;

// Rebuilds Picture_Items from the loaded exercise (the number is not needed); always true.
bool Fill_Picture_Items(std::int16_t exerciseNumber);
