// Typed answers judged and shown back coloured, and the captions of solved and unsolved items.
#include "exercise/character_comparison.h"
#include "exercises/matching/picture_word_typing.h"

#include <gtest/gtest.h>

namespace {

// The shown text with each character's colour as a letter: V right, K displaced, P wrong.
QString Coded(const std::vector<Coloured_Text>& shown) {
  QString text, code;
  for (const auto& piece : shown) {
    text += piece.Text;
    const QChar c = piece.Colour == Answer_Colour_Right ? u'V' : piece.Colour == Answer_Colour_Displaced ? u'K' : u'P';
    code += QString(piece.Text.size(), c);
  }
  return text + QLatin1Char('/') + code;
}

TEST(PictureWordTyping, WrongAnswersComeBackColoured) {
  const struct {
    const char* word;
    const char* typed;
    const char* shown;
  } cases[] = {
      {"hund", "hud", "hud*/VVPP"},               // a letter missing: a red mark at the end
      {"hund", " hud", "hud*/VVPP"},              // a leading blank keeps every letter and colour
      {"hund", "hud*", "hud*/VVPP"},              // the old mark is not part of the answer
      {"en hund", "enxhund", "enxhund/VVPVVVV"},
      {"enhund", "en hund", "en_hund/VVPKKKK"},    // a wrong blank shows as a red "_"
      {"Hund", "hund", "hund/PVVV"},               // case counts
      {"mössa", "mossa", "mossa/VPVVV"},
  };
  for (const auto& c : cases) {
    const Typed_Word_Check check = Check_Typed_Word(QString::fromUtf8(c.word), QString::fromUtf8(c.typed));
    EXPECT_FALSE(check.Right) << c.typed;
    EXPECT_EQ(Coded(check.Shown), QString::fromUtf8(c.shown)) << c.typed;
  }
}

TEST(PictureWordTyping, RightAnswers) {
  for (const char* typed : {"hund", " hund ", "hu*nd", "hund*"})
    EXPECT_TRUE(Check_Typed_Word(QStringLiteral("hund"), QString::fromUtf8(typed)).Right) << typed;
  EXPECT_TRUE(Check_Typed_Word(QStringLiteral("får"), QStringLiteral("får")).Right);
  EXPECT_FALSE(Check_Typed_Word(QStringLiteral("får"), QStringLiteral("far")).Right);
  EXPECT_TRUE(Check_Typed_Word(QStringLiteral("hund"), QStringLiteral("hund")).Shown.empty());
}

TEST(PictureWordTyping, Captions) {
  EXPECT_EQ(Reveal_Caption(QStringLiteral("hund"), QStringLiteral("hunden"), QStringLiteral("koira")),
            QStringLiteral("hund hunden\nkoira"));
  EXPECT_EQ(Reveal_Caption(QStringLiteral("mjölk"), QString(), QStringLiteral("maito")), QStringLiteral("mjölk\nmaito"));
  EXPECT_EQ(Hint_Caption(QStringLiteral("koira"), QStringLiteral("en hund")), QStringLiteral(" koira (en hu...)"));
}

TEST(PictureWordTyping, NextUnsolvedGoesRound) {
  const std::vector<bool> solved = {true, false, true, true, false};
  const auto is = [&](int i) { return static_cast<bool>(solved[static_cast<std::size_t>(i)]); };
  EXPECT_EQ(Next_Unsolved_Item(1, 5, is), 4);
  EXPECT_EQ(Next_Unsolved_Item(4, 5, is), 1);  // wraps to the start
  EXPECT_EQ(Next_Unsolved_Item(2, 5, [](int) { return true; }), 2);
}

}  // namespace
