#pragma once
// A word typed onto the big picture: what counts as an answer, and how a
// wrong one is shown again, letter by letter in the comparison's colours.
#include <QString>
#include <QVector>

#include <cstdint>

namespace big_picture {

inline constexpr std::uint32_t Typed_Wrong_Colour = 0x0000C0;

struct Typed_Char {
  QChar Char;
  std::uint32_t Colour = 0;
  bool operator==(const Typed_Char&) const = default;
};

// The text that Enter judges: the box's text without the marker "*" that a
// short answer got; empty when there is nothing to judge (an empty box, or the
// last wrong answer or its coloured form left unchanged).
QString Text_To_Judge(const QString& boxText, const QString& lastWrongText, const QString& lastShownText);

// A wrong answer shown again: every typed character in its comparison colour,
// a wrong space as "_", and "*" when the answer is shorter than the word.
QVector<Typed_Char> Wrong_Answer_Feedback(const QString& word, const QString& typed);

// The characters of the feedback as one text.
QString Feedback_Text(const QVector<Typed_Char>& feedback);

}  // namespace big_picture
