#pragma once
// Judging a typed dialogue line and the colours of its feedback: plain
// functions over the line table, no widgets.
#include "exercises/dialogue/dialogue_data.h"

#include <QString>

#include <cstdint>
#include <vector>

// The text with every double space made single.
QString Korjaa_tuplavälit(const QString& Lause);
// Acute and grave accents and the typographic single quotes become "'".
QString Korjaa_hipsut(const QString& Lause);

struct Typed_Judgement {
  bool Right = false;
  // The box text after the stars, double spaces and apostrophes are mended.
  QString Normalised_Box_Text;
  // Wrong answers: the aligned text to write back and its per-character codes.
  QString Feedback_Text;
  QString Feedback_Codes;
};

// Judges the typed box text against the line and its variants. The line's text
// has its apostrophes normalised; a matching variant becomes the line's text
// and sound. A speaker's "name:" typed in front counts neither in the judging
// nor in the colours of the feedback, which shows it in front as typed.
Typed_Judgement Judge_Typed_Line(DialogueLine& line, const QString& boxText, const QString& name1,
                                 const QString& name2);

// The length limit of the answer box for a task line: its longest accepted
// answer (its own text or a variant) with the speaker's name and ": " in
// front, as the lines on the screen show it, and 10 characters to spare.
int Answer_Box_Length(const DialogueLine& line);

// What the box shows of a line answered right: the speaker's name and ": " in
// front of a task line's text.
QString Answered_Line_Caption(const DialogueLine& line);

// The colour (&HBBGGRR) of each character of the feedback text by its code:
// "V" green, "K" olive, "P" dark red, a comma black; a character whose code is
// another letter, or missing, keeps the colour before it.
std::vector<std::uint32_t> Feedback_Colours(const QString& text, const QString& codes, std::uint32_t start = 0);

// Row i (0 to 2) of the alternatives in a box of inner size w x h (twips) with
// the margin m: rows of equal height with 2m between them.
struct Alternative_Row_Box {
  int Left = 0, Top = 0, Width = 0, Height = 0;
};
Alternative_Row_Box Alternative_Row(int i, double w, double h, int m);

// The order in which a shuffle of count labels draws them: entry j (1-based)
// names the old label that label j - 1 receives. Draws from the program's
// generator; a value already drawn is drawn again.
std::vector<int> Draw_Alternative_Order(int count);
