#pragma once
// How a typed dictation answer is filtered and judged: the characters an
// answer box takes, the sentence check (accepted forms, then letter-by-letter
// scoring against the nearest accepted form) and the word check.
#include "exercises/dictation/dictation_data.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>

inline constexpr std::uint32_t Dictation_Right_Colour = 0x8000;
inline constexpr std::uint32_t Dictation_Partly_Colour = 0xC0C0;
inline constexpr std::uint32_t Dictation_Wrong_Colour = 0xC0;

// True when an answer box takes the character (letters of the set, digits, the blank, the punctuation).
bool Dictation_Char_Allowed(QChar c);

// Double blanks collapsed to one.
QString Collapse_Double_Spaces(QString text);

// The model first, then the texts of alternatives 1.. as stored; the model alone
// when the item has no alternative 1 or its text is empty.
QStringList Accepted_Sentences_For(const DictationItem& item, const QString& model);

// True when the typed text equals the trimmed text of one of alternatives 1.. (exact).
bool Matches_Alternative(const DictationItem& item, const QString& typed);

// One coloured character of a judged answer.
struct Coloured_Char {
  QChar Char;
  std::uint32_t Colour = 0;
  bool operator==(const Coloured_Char&) const = default;
};

struct Dictation_Judgement {
  bool Right = false;     // accepted, or right by the scoring
  bool Accepted = false;  // taken as it is (the box moves into its feedback box)
  QString Text;           // the right answer's shown text
  QVector<Coloured_Char> Feedback;  // a wrong answer, letter by letter
};

// A typed sentence (the box's text, already trimmed) against the model.
// `model` gets its apostrophes normalised, as the entry keeps it. `sentenceType`:
// the entry is shown as the model (sentence dictation), else as
// " model mark" with the item's inflection mark.
Dictation_Judgement Judge_Sentence(const DictationItem& item, QString& model, const QString& typed,
                                   bool sentenceType);

// A typed word (trimmed) against its model. `withMark`: a right model word is
// shown as " model mark " (word dictation); otherwise it is shown as the model.
Dictation_Judgement Judge_Word(const DictationItem& item, const QString& model, const QString& typed, bool withMark);

// A model ending in "-" lets the word be typed without it.
QString With_Model_Hyphen(const QString& model, const QString& typed);

// Whether an entry is judged as a word: word mode and a model without a blank.
bool Judged_As_Word(const QString& model);

// The word a dictionary look-up takes at the caret: from the last blank before it
// to the first blank from it on, trimmed.
QString Word_At_Caret(const QString& text, int caret);
