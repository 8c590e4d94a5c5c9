#pragma once
// The typed answers and the reveals of the picture-word screen: judging what
// was typed in the answer box, the coloured text that a wrong answer is shown
// back as, and the captions an item shows before and after it is solved.
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

struct Coloured_Text {
  QString Text;
  std::int32_t Colour = 0;  // &HBBGGRR
  bool operator==(const Coloured_Text&) const = default;
};

struct Typed_Word_Check {
  bool Right = false;
  // A wrong answer as it goes back into the box: the typed letters in their
  // comparison colours, a wrong blank as a red "_", and a red "*" when letters
  // are missing at the end.
  std::vector<Coloured_Text> Shown;
};

// The typed text without its "*" marks and outer blanks, compared exactly
// (case and accents count) with the word.
Typed_Word_Check Check_Typed_Word(const QString& word, const QString& typed);

// What a solved item shows: its word with the first inflected form, and under it the translation.
QString Reveal_Caption(const QString& word, const QString& inflection, const QString& translation);
// What an unsolved text item shows: its translation and how its word begins.
QString Hint_Caption(const QString& translation, const QString& word);

// The first item after a (going round 0..n-1) that is not solved; a itself when none is.
int Next_Unsolved_Item(int a, int n, const std::function<bool(int)>& solved);
