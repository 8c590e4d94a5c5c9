#include "exercise/character_comparison.h"

#include <gtest/gtest.h>

namespace {

// The colours left by the last comparison, one letter each: G right, Y displaced, R wrong.
std::string Colour_Letters() {
  std::string letters;
  for (std::int32_t c : Sentence_Colours)
    letters += c == Answer_Colour_Right ? 'G' : c == Answer_Colour_Displaced ? 'Y' : c == Answer_Colour_Wrong ? 'R' : '?';
  return letters;
}

struct Case {
  const char* reference;
  const char* typed;
  int mode;
  int score;
  const char* colours;
};

TEST(CompareCharacters, ScoresAndColoursByMethod) {
  const Case cases[] = {
      {"hund", "hund", 1, 400, "GGGG"},
      {"hund", "hund", 2, 400, "GGGG"},
      {"hund", "hund", 3, 400, "GGGG"},
      {"abc", "bca", 2, 90, "YYR"},
      {"abc", "bca", 1, 90, "YYR"},
      {"By", "Bx", 2, 90, "GR"},
      // No common letter: method 1 counts the reds, method 2 alone gives 0.
      {"abc", "xyz", 1, -30, "RRR"},
      {"abc", "xyz", 2, 0, "RRR"},
      {"abc", "xyz", 3, -30, "RRR"},
      // Swapped pair inside the word: the run "is" is found displaced by method 2 only.
      {"kissa", "ksisa", 1, 280, "GRRGG"},
      {"kissa", "ksisa", 2, 290, "GRYYG"},
      {"kissa", "ksisa", 3, 290, "GRYYG"},
      // Method 2 takes the whole run elsewhere; method 1 keeps the letters in place and wins.
      {"xbcabc", "abc", 2, 150, "YYY"},
      {"xbcabc", "abc", 1, 190, "RGG"},
      {"xbcabc", "abc", 3, 190, "RGG"},
      // Method 1 reads the reference forward only: after "ef" nothing is left for "abcd".
      {"abcdef", "efabcd", 1, 60, "YYRRRR"},
      {"abcdef", "efabcd", 2, 300, "YYYYYY"},
      // A piece is no longer than its gap before the next right letter.
      {"abcd", "xabd", 1, 190, "RYYG"},
      // Letter case and accents count.
      {"Är", "är", 2, 90, "RG"},
      {"där", "dar", 2, 190, "GRG"},
      {"sö", "so", 1, 90, "GR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.reference) + " / " + c.typed + " mode " + std::to_string(c.mode));
    const QString typed = QString::fromUtf8(c.typed);
    EXPECT_EQ(Compare_Characters(QString::fromUtf8(c.reference), typed, static_cast<std::int16_t>(c.mode)), c.score);
    EXPECT_EQ(Colour_Letters(), c.colours);
    EXPECT_EQ(Sentence_Text, typed);
    EXPECT_EQ(Sentence_Colours.LBound(), 0);
  }
}

TEST(CompareCharacters, NoLetterPastTheReferenceIsGreen) {
  const char* pairs[][2] = {{"hus", "husen"}, {"ab", "abab"}, {"ab", "xab"}, {"katt", "kattkatt"}, {"a", "aaaa"}};
  for (const auto& pair : pairs) {
    const QString reference = QString::fromUtf8(pair[0]);
    for (std::int16_t mode : {1, 2, 3}) {
      SCOPED_TRACE(std::string(pair[0]) + " / " + pair[1] + " mode " + std::to_string(mode));
      Compare_Characters(reference, QString::fromUtf8(pair[1]), mode);
      for (int p = reference.size(); p <= Sentence_Colours.UBound(); ++p)
        EXPECT_NE(Sentence_Colours[p], Answer_Colour_Right) << p;
    }
  }
  Compare_Characters(QStringLiteral("ab"), QStringLiteral("xab"), 2);
  EXPECT_EQ(Colour_Letters(), "RYY");
}

TEST(CompareCharacters, AnEmptyWordLeavesTheLastColours) {
  ASSERT_EQ(Compare_Characters(QStringLiteral("By"), QStringLiteral("Bx"), 2), 90);
  EXPECT_EQ(Compare_Characters(QString(), QStringLiteral("hund"), 2), 0);
  EXPECT_EQ(Compare_Characters(QStringLiteral("hund"), QString(), 3), 0);
  EXPECT_EQ(Colour_Letters(), "GR");
  EXPECT_EQ(Sentence_Text, QStringLiteral("Bx"));
}

TEST(CompareCharacters, TheTotalStaysWithinItsLimits) {
  const QString long_word(400, u'a');
  EXPECT_EQ(Compare_Characters(long_word, long_word, 2), 32000);
  EXPECT_EQ(Compare_Characters(QStringLiteral("b"), QString(4000, u'a'), 1), -32000);
  EXPECT_EQ(Sentence_Colours.Count(), 4000);
  // The running total is clamped character by character, so the yellows after the floor count from it.
  EXPECT_EQ(Compare_Characters(QStringLiteral("ab"), QString(4000, u'x') + QStringLiteral("ab"), 1), -32000 + 100);
}

TEST(RemoveCharacters, PunctuationAndSingleCharacters) {
  EXPECT_EQ(Remove_Punctuation(QStringLiteral("Hej, Anna!")), QStringLiteral("Hej Anna"));
  EXPECT_EQ(Remove_Punctuation(QStringLiteral("Vad? Nej. Ja: så; ok")), QStringLiteral("Vad Nej Ja så ok"));
  EXPECT_EQ(Remove_Punctuation(QStringLiteral("O’Neill's")), QStringLiteral("O’Neill's"));
  EXPECT_EQ(Remove_Character(QStringLiteral("ja,, nej, kanske"), QStringLiteral(",")), QStringLiteral("ja nej kanske"));
  EXPECT_EQ(Remove_Character(QStringLiteral("ja nej"), QStringLiteral(",")), QStringLiteral("ja nej"));
  EXPECT_EQ(Remove_Character(QStringLiteral("Åsa åt"), QStringLiteral("å")), QStringLiteral("Åsa t"));
  EXPECT_EQ(Remove_Character(QStringLiteral("ja"), QString()), QStringLiteral("ja"));
}

}  // namespace
