#pragma once
// A typed sentence graded against its model word by word and letter by letter.
#include <QString>

#include <cstdint>

// Returns the score: per shown word 100 right in place, 50 right elsewhere,
// -20 extra or missing, a similar word by its letters. codes gets one letter
// per character of display ("V" right, "K" displaced, "P" wrong), both with a
// blank after each word; a missing word shows as "*". missing gets the number
// of model words the typed sentence lacks. Letter case and accents count;
// callers strip the punctuation that is not to count.
std::int16_t Check_Sentence(const QString& model, const QString& typed, QString& codes, QString& display,
                            std::int16_t& missing);

// The word placed after the n-th word of the (trimmed) text: n = 0 in front,
// otherwise right after the n-th blank, so that the blank stands on both
// sides; past the last word a blank and the word are appended.
QString Insert_Word_At(const QString& text, int n, const QString& word);

// Non-overlapping occurrences of marker in the first n words of the (trimmed)
// text, the n-th blank included.
std::int16_t Count_In_Words(const QString& text, int n, const QString& marker);
