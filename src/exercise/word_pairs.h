#pragma once
// Word pairs: two consecutive items of the loaded exercise, A (items 1, 3, 5 …)
// and B (items 2, 4, 6 …). The which-one-did-you-hear screen plays word A and
// shows B beside it; the speed game takes words, translations and sounds from
// its own table. An odd last item takes part in no pair.
#include "exercise/exercise_data.h"
#include "platform/vb_array.h"

#include <QString>

#include <cstdint>

struct WordPair {
  std::int16_t Marker = 0;  // 1 in every built pair
  QString CueA;             // item A's extra hint (part 0, third text)
  QString WordA;
  QString PictureA;         // item A's picture number as decimal text
  std::int16_t SoundA = 0;  // the leading number of item A's fourth text
  QString TranslationA;     // item A's fifth text
  QString WordB;
  QString PictureB;
  std::int16_t SoundB = 0;
  QString TranslationB;
  bool operator==(const WordPair&) const = default;
};

// Pairs 1 to N; element 0 is always the empty pair.
inline platform::VbArray<WordPair> Listening_Pairs{0, 0};
inline platform::VbArray<WordPair> Speed_Game_Pairs{0, 0};

// The pairs of the given items (used from 1). With variant labels, a word
// holding "(rr)" becomes "riikinruotsi" and one holding "(sr)" "suomenruotsi".
platform::VbArray<WordPair> Make_Word_Pairs(const platform::VbArray<Exercise_Item>& items, bool variantLabels);

// Both rebuild their table from Current_Exercise_Header; always true.
bool Build_Listening_Pairs();
bool Build_Speed_Game_Pairs();
