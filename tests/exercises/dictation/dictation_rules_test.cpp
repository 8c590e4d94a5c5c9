// How a typed dictation answer is taken: the characters a box lets in, the
// sentence check with its accepted forms and the word check with its colours.
#include "exercises/dictation/dictation_rules.h"

#include <gtest/gtest.h>

namespace {

// Builds the item a judgement is made against. Without alternatives the list stays as the item's
// own default, so only the model can match.
DictationItem Item(const QStringList& alternatives = {}, const QString& mark = QString()) {
  DictationItem item;
  item.Inflection_Mark = mark;
  if (!alternatives.isEmpty()) {
    // The upper bound is the count itself, because the texts go in from element 1 and element 0
    // keeps its blank text. Two alternatives fill elements 1 and 2.
    item.Alternatives = platform::VbArray<DictationAlternative>(0, static_cast<int>(alternatives.size()));
    for (int i = 0; i < alternatives.size(); ++i) item.Alternatives[i + 1].Text = alternatives[i];
  }
  return item;
}

// Drops the colours and joins the characters. Each feedback entry gives one character, so a
// position found in this string is also an index into Feedback.
QString Letters(const Dictation_Judgement& j) {
  QString out;
  for (const Coloured_Char& c : j.Feedback) out += c.Char;
  return out;
}

TEST(DictationRules, TheBoxesTakeTheDictationLettersDigitsAndPunctuationOnly) {
  for (QChar c : QStringLiteral("aZåÄößçÇüéÌ09 .,;:-'!()[]?+\"")) EXPECT_TRUE(Dictation_Char_Allowed(c)) << QString(c).toStdString();
  // á and ñ are letters yet refused, so a general letter test would not do in place of the fixed
  // set.
  for (QChar c : QStringLiteral("áñ@#/*_\t")) EXPECT_FALSE(Dictation_Char_Allowed(c)) << QString(c).toStdString();
  EXPECT_FALSE(Dictation_Char_Allowed(QChar(0x153))) << "œ is offered by Ctrl+O but not let in";
}

TEST(DictationRules, ASentenceIsAcceptedWhateverItsPunctuationAndOuterSpaces) {
  // The accepted rows differ from a stored form only in punctuation and outer spaces. The refused
  // ones each break something that counts: the capital D, the dots of ä, or the last two words.
  const struct {
    const char* typed;
    bool accepted;
  } cases[] = {
      {"Det är fint väder i dag.", true},
      {"  Det är fint väder i dag  ", true},
      {"Det, är fint väder i dag!?", true},
      {"Det är fint väder idag.", true},  // the alternative
      {"det är fint väder i dag.", false},
      {"Det är fint vader i dag.", false},
      {"Det är fint väder", false},
  };
  // The stored form has outer spaces of its own, so the "idag" row passes only if both sides are
  // trimmed.
  const DictationItem item = Item({QStringLiteral(" Det är fint väder idag. ")});
  for (const auto& c : cases) {
    // Made anew for each row, since Judge_Sentence can change the model it is handed.
    QString model = QStringLiteral("Det är fint väder i dag.");
    const Dictation_Judgement j = Judge_Sentence(item, model, QString::fromUtf8(c.typed), true);
    EXPECT_EQ(j.Accepted, c.accepted) << c.typed;
    if (j.Accepted) {
      EXPECT_EQ(j.Text, QStringLiteral("Det är fint väder i dag.")) << "shown as the model";
    }
    if (!j.Right) {
      EXPECT_FALSE(j.Feedback.isEmpty()) << c.typed;
    }
  }
}

TEST(DictationRules, AWrongSentenceIsShownAgainstTheNearestAcceptedForm) {
  QString model = QStringLiteral("Jag har en katt.");
  // A wrong word in red, the right ones in green; commas are black.
  Dictation_Judgement j = Judge_Sentence(Item(), model, QStringLiteral("Jag har en hund"), true);
  ASSERT_FALSE(j.Right);
  ASSERT_FALSE(j.Feedback.isEmpty());
  EXPECT_EQ(j.Feedback[0], (Coloured_Char{QLatin1Char('J'), Dictation_Right_Colour}));
  // The place of "hund" in the joined letters serves as the index of its first coloured entry; the
  // check on -1 must come before that use.
  const int h = static_cast<int>(Letters(j).indexOf(QStringLiteral("hund")));
  ASSERT_GE(h, 0);
  EXPECT_EQ(j.Feedback[h].Colour, Dictation_Wrong_Colour);

  // The alternative nearer to the typed text is the one compared with.
  QString weather = QStringLiteral("Det regnar i dag.");
  // Only the last "t" of the alternative is missing, so neither form matches exactly, but the
  // alternative is far closer than the model.
  j = Judge_Sentence(Item({QStringLiteral("Nu snöar det mycket.")}), weather, QStringLiteral("Nu snöar det mycke"), true);
  EXPECT_FALSE(j.Right);
  EXPECT_TRUE(Letters(j).startsWith(QStringLiteral("Nu snöar det"))) << Letters(j).toStdString();

  // A word sentence of the word dictation shows its inflection mark when right.
  QString verb = QStringLiteral("att tala");
  // With false as the last argument the accepted text gets a leading space and the item's mark
  // behind it.
  j = Judge_Sentence(Item({}, QStringLiteral("1")), verb, QStringLiteral("att tala"), false);
  EXPECT_TRUE(j.Accepted);
  EXPECT_EQ(j.Text, QStringLiteral(" att tala 1"));
  // Apostrophes of the model are made plain.
  QString quoted = QString::fromUtf8("Det är Lisa\u00b4s bok.");
  // The acute accent U+00B4 is replaced in the caller's own string, which is why the test looks at
  // quoted after the call.
  j = Judge_Sentence(Item(), quoted, QStringLiteral("Det är Lisa's bok."), true);
  EXPECT_TRUE(j.Accepted);
  EXPECT_EQ(quoted, QStringLiteral("Det är Lisa's bok."));
}

TEST(DictationRules, AWordIsRightOnlyExactlyAndAWrongOneIsColouredLetterByLetter) {
  const DictationItem item = Item({QStringLiteral(" i dag ")}, QStringLiteral("1"));
  Dictation_Judgement j = Judge_Word(item, QStringLiteral("tala"), QStringLiteral(" tala "), true);
  EXPECT_TRUE(j.Right);
  // The typed outer spaces are dropped and the text is built again: a space, the word, a space and
  // the mark.
  EXPECT_EQ(j.Text, QStringLiteral(" tala 1"));
  j = Judge_Word(item, QStringLiteral("tala"), QStringLiteral("i dag"), true);
  EXPECT_TRUE(j.Right) << "an alternative, stored with spaces";
  // An accepted alternative gets the leading space but not the mark, though the item has one.
  EXPECT_EQ(j.Text, QStringLiteral(" i dag"));
  // Here false gives the bare word, whereas the Judge_Sentence call with false added both space
  // and mark.
  j = Judge_Word(item, QStringLiteral("tala"), QStringLiteral("tala"), false);
  EXPECT_EQ(j.Text, QStringLiteral("tala")) << "the picture word is shown as its model";

  // Case counts; a short word ends in a red "*"; a red blank shows as "_".
  j = Judge_Word(Item(), QStringLiteral("tala"), QStringLiteral("Tala"), true);
  EXPECT_FALSE(j.Right);
  EXPECT_EQ(Letters(j), QStringLiteral("Tala"));
  j = Judge_Word(Item(), QStringLiteral("skriva"), QStringLiteral("skr"), true);
  // Three letters are missing, but a single "*" stands for them all.
  EXPECT_EQ(Letters(j), QStringLiteral("skr*"));
  EXPECT_EQ(j.Feedback.last().Colour, Dictation_Wrong_Colour);
  EXPECT_EQ(j.Feedback[0].Colour, Dictation_Right_Colour);
  // The blank stands where the "l" of "tala" belongs.
  j = Judge_Word(Item(), QStringLiteral("tala"), QStringLiteral("ta x"), true);
  EXPECT_TRUE(Letters(j).contains(u'_')) << Letters(j).toStdString();

  // The hyphen of a prefix model need not be typed.
  EXPECT_EQ(With_Model_Hyphen(QStringLiteral("över- "), QStringLiteral("över")), QStringLiteral("över-"));
  EXPECT_EQ(With_Model_Hyphen(QStringLiteral("över-"), QStringLiteral("över-")), QStringLiteral("över-"));
  EXPECT_EQ(With_Model_Hyphen(QStringLiteral("över"), QStringLiteral("över")), QStringLiteral("över"));
}

TEST(DictationRules, TheDictionaryTakesTheWordAtTheCaret) {
  const QString t = QStringLiteral("en katt");
  // Caret 2 lies just behind "en" and still gives "en", while 3 begins "katt". A caret past the
  // end, such as 99 in a text of 7 characters, gives the last word.
  const struct {
    int caret;
    const char* word;
  } cases[] = {{0, "en"}, {1, "en"}, {2, "en"}, {3, "katt"}, {5, "katt"}, {7, "katt"}, {99, "katt"}};
  for (const auto& c : cases) EXPECT_EQ(Word_At_Caret(t, c.caret), QString::fromUtf8(c.word)) << c.caret;
  // Replacing each pair once would leave two of the three blanks after "a", so the collapse has to
  // go on until no pair is left.
  EXPECT_EQ(Collapse_Double_Spaces(QStringLiteral("a   b  c")), QStringLiteral("a b c"));
}

}  // namespace
