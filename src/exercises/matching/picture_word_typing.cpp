/*
 * Judges a typed answer and builds the texts an item shows, keeping no state of its own. An exact
 * match returns at once; a mismatch is compared letter by letter and turned into coloured runs.
 * The captions and the search for the next item stand apart from that check.
 */
#include "exercises/matching/picture_word_typing.h"

#include "exercise/article_hint.h"
#include "exercise/character_comparison.h"
#include "platform/vb.h"

Typed_Word_Check Check_Typed_Word(const QString& word, const QString& typed) {
  Typed_Word_Check check;
  // One string for the comparison and the rebuild, so a leading blank cannot shift the colours.
  const QString answer = platform::Trim(Remove_Character(typed, QStringLiteral("*")));
  const QString model = platform::Trim(word);
  check.Right = answer == model;
  if (check.Right) return check;
  std::vector<std::int32_t> colours;
  Compare_Character_Views(model, answer, 3, &colours);
  for (int k = 0; k < answer.size(); ++k) {
    // A letter beyond the end of the returned colours counts as wrong, so the index never leaves
    // the vector.
    const std::int32_t colour = k < static_cast<int>(colours.size()) ? colours[static_cast<std::size_t>(k)] : Answer_Colour_Wrong;
    const QString ch = answer.at(k) == QLatin1Char(' ') && colour == Answer_Colour_Wrong ? QStringLiteral("_") : QString(answer.at(k));
    if (!check.Shown.empty() && check.Shown.back().Colour == colour)
      check.Shown.back().Text += ch;
    else
      check.Shown.push_back({ch, colour});
  }
  if (answer.size() < model.size()) check.Shown.push_back({QStringLiteral("*"), Answer_Colour_Wrong});
  return check;
}

QString Reveal_Caption(const QString& word, const QString& inflection, const QString& translation) {
  return platform::Trim(word + QLatin1Char(' ') + inflection) + QLatin1Char('\n') + translation;
}

QString Hint_Caption(const QString& translation, const QString& word) {
  return QLatin1Char(' ') + translation + Article_Hint(word);
}

int Next_Unsolved_Item(int a, int n, const std::function<bool(int)>& solved) {
  // Counting from 1 tests a itself last: a = 2 with n = 4 gives 3, 0, 1, 2. With n = 0 the
  // remainder is never computed.
  for (int step = 1; step <= n; ++step) {
    const int i = (a + step) % n;
    if (!solved(i)) return i;
  }
  return a;
}
