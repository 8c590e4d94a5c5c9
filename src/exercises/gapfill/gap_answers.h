#pragma once
// Judging a gap's answer: the check against the item's forms, the grading of
// a wrong typed answer letter by letter, the right answer shown in the text,
// and the answer's recording.
#include "exercises/gapfill/gap_text.h"

#include <QString>

#include <cstdint>

// -1 when the gap's answer is right (scored, written green, number moved or
// removed); 0 otherwise. An empty answer means the text in the gap, and then
// receives it. An off-level form shows its message and changes nothing.
std::int16_t Check_Gap_Answer(Gap_Window& w, int gap, QString& answer);
// A wrong typed answer: the penalty by how near it came to the nearest
// accepted form, and the answer written back with its letters coloured.
void Grade_Typed_Answer(Gap_Window& w, const QString& typed, int gap);
// The gap's right answer in the text: joined to or parted from the word
// before, coloured green with its extra characters.
void Format_Answer_In_Text(platform::TextControl& t, int gap);
// After a right answer: its clip, and the context clip after it.
void Play_Gap_Sound(Gap_Window& w, int gap, const QString& typed);

// The percent of a wrong try's penalty: the distance of the best score from
// the form's own (held to 0..100), itself when at most 15, else 100.
int Typed_Answer_Penalty(double best, double self);

// The message of an answer that is right in principle but not at this level.
QString Off_Level_Message();
