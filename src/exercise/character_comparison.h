#pragma once
// A typed word compared with a reference word letter by letter: one colour per
// typed letter (right in place, right but displaced, wrong) and a score built
// from those colours. Letter case and accents count.
#include "platform/vb_array.h"

#include <QString>

#include <cstdint>
#include <vector>

// Colours of the answer code letters "V", "K" and "P" (&HBBGGRR).
inline constexpr std::int32_t Answer_Colour_Right = 0x8000;
inline constexpr std::int32_t Answer_Colour_Displaced = 0xC0C0;
inline constexpr std::int32_t Answer_Colour_Wrong = 0xC0;

// Left by the last comparison in which both words were non-empty: one colour per
// character of the typed word (index 0 = first character) and that typed word.
extern platform::VbArray<std::int32_t> Sentence_Colours;
extern QString Sentence_Text;

// mode 1: in-place letters, then displaced pairs in the gaps; mode 2: common runs,
// longest first; any other mode: both, the better one (a tie goes to mode 2).
// Green +100, yellow +50, red -10 per typed character, the total kept in
// -32000..32000. An empty word on either side gives 0 and leaves the globals.
std::int16_t Compare_Characters(const QString& reference, const QString& typed, std::int16_t mode);

// The same comparison for callers that compare many pairs: the globals stay as
// they are; colours, when given, get the typed word's colours (left alone when
// a word is empty).
std::int16_t Compare_Character_Views(QStringView reference, QStringView typed, std::int16_t mode,
                                     std::vector<std::int32_t>* colours = nullptr);

// The text without ".", "!", "?", ",", ":" and ";".
QString Remove_Punctuation(const QString& text);

// The text without any occurrence of ch (exact comparison).
QString Remove_Character(const QString& text, const QString& ch);
