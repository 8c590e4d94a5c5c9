#pragma once
// The layout of an opening crossword: the generator's, or, when it places
// nothing, the one stored with the exercise.
//
// Stored layout text: one word per line, each line ending in a line feed (a
// last line without one is not read), fields separated by ";":
//   0 record number (not read)   1 the word   2 its length (not read)
//   3 column (1-based)   4 row (1-based)   5 direction: 1 down, 2 across
//   6 picture number (not read)   7 item number from 0 (word-list index - 1)
#include "exercises/crossword/crossword_generator.h"

#include <QString>

namespace crossword {

// Reads the stored layout into Crossword_Layout against the word list. Any bad
// line (see the checks in the source) makes the whole text unusable: false,
// and the layout holds no word.
bool Read_Stored_Layout(const QString& text);
// The stored-layout text of a layout's words 1..count.
QString Stored_Layout_Text(const platform::VbArray<Crossword_Layout_Word>& layout, int count);

// Generates once; when nothing is placed, takes the stored layout. True when
// Crossword_Layout then holds a word.
bool Choose_Crossword_Layout();

}  // namespace crossword
