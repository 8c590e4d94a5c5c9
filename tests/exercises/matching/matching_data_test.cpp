// The matching items built from a loaded exercise: gaps, word-label texts,
// skipped items and the weights of the score rows.
#include "exercise/exercise_loaders.h"
#include "exercise/score_items.h"
#include "exercises/matching/matching_data.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Builds one exercise item in the shape the loader reads. The word for marker (n) goes to Parts[n
// - 1], because the markers count from 1 and the parts from 0. Each part gets an inflection made
// from its word and the sound numbers 10, 11 and so on, so a test can tell which part a value came
// from.
Exercise_Item Item(const QString& full, const QString& marked, const QStringList& words, std::int16_t picture = 0,
                   const QString& clip = QStringLiteral("7")) {
  Exercise_Item item;
  item.Texts[1] = full;
  item.Texts[2] = marked;
  item.Texts[3] = QStringLiteral("vihje");
  item.Texts[4] = clip;
  item.Texts[5] = QStringLiteral("käännös");
  item.Value = picture;
  // With no words the upper bound would be -1, so Parts is left as constructed; this is how the
  // tests make a wordless item.
  if (!words.isEmpty()) item.Parts = VbArray<Exercise_Item_Part>(0, static_cast<int>(words.size()) - 1);
  for (int i = 0; i < words.size(); ++i) {
    item.Parts[i].Texts[1] = words[i];
    item.Parts[i].Texts[2] = words[i] + QStringLiteral("-taivutus");
    item.Parts[i].Texts[4] = QString::number(10 + i);
  }
  return item;
}

// Replaces the whole global header, so nothing from an earlier case or test remains in it. The
// items are moved from the vector's base 0 to the base 1 of the header's array.
void Load(const std::vector<Exercise_Item>& items, const QString& type = QStringLiteral("Yhdistely")) {
  Current_Exercise_Header = Exercise_Header{};
  Current_Exercise_Header.Type_Name = type;
  Current_Exercise_Header.Items = VbArray<Exercise_Item>(1, static_cast<int>(items.size()));
  for (std::size_t i = 0; i < items.size(); ++i) Current_Exercise_Header.Items[static_cast<int>(i) + 1] = items[i];
}

struct Text_Case {
  const char* marked;
  QStringList words;
  const char* gapped;
  const char* answer;
};

// The answers are compared exactly, spaces included: adjacent markers give " går inte" with a
// leading space, while a sentence starting with its marker gives "Han" without one. Code that
// matches labels to answers has to trim both sides, as the screen test does.
TEST(MatchingData, GappedSentencesAndAnswerTexts) {
  const Text_Case cases[] = {
      {"Hon (1) (2) hem.", {"går", "inte"}, "Hon _____ hem.", " går inte"},          // adjacent markers: one gap
      {"(1) springer fort.", {"Han"}, "_____ springer fort.", "Han"},                 // marker first, one word
      {"(1) har en (2).", {"Hon", "katt"}, "_____ har en _____.", "Hon katt"},        // two gaps
      {"Vi (2) hem.", {"går", "inte"}, "Vi _____ hem.", "inte"},                      // marker 1 missing: the answer restarts
      {"Vi (1) och (1).", {"springer"}, "Vi _____ och _____.", "springer"},           // a marker twice
      {"a b c d e f g h i (10) x", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "tio"},
       "a b c d e f g h i _____ x", "9 tio"},                                           // a marker of four characters
  };
  for (const Text_Case& c : cases) {
    Load({Item(QStringLiteral("koko"), QString::fromUtf8(c.marked), c.words)});
    ASSERT_TRUE(Load_Matching_Exercise(0)) << c.marked;
    EXPECT_EQ(Matching_Items[1].Gapped_Sentence, QString::fromUtf8(c.gapped)) << c.marked;
    EXPECT_EQ(Matching_Items[1].Answer_Text, QString::fromUtf8(c.answer)) << c.marked;
  }
}

TEST(MatchingData, SkipsLeftOutAndWordlessItemsAndWeighsEveryRow) {
  Exercise_Item leftOut = Item(QStringLiteral("A b."), QStringLiteral("A (1)."), {QStringLiteral("b")});
  leftOut.Flag_1 = 1;
  Exercise_Item unscored = Item(QStringLiteral("C d."), QStringLiteral("C (1)."), {QStringLiteral("d")}, 5, QStringLiteral("x"));
  unscored.Flag_2 = 1;
  Load({leftOut, Item(QStringLiteral("E f."), QStringLiteral("E (1)."), {}),
        Item(QStringLiteral("G h."), QStringLiteral("G (1)."), {QStringLiteral("h")}, 3, QStringLiteral("12.5")),
        unscored, Item(QStringLiteral("I j."), QStringLiteral("I (1)."), {QStringLiteral("j")}, 0, QStringLiteral("99999"))});
  ASSERT_TRUE(Load_Matching_Exercise(0));
  ASSERT_EQ(Matching_Item_Count, 3);
  EXPECT_EQ(Matching_Items[1].Full_Sentence, QStringLiteral("G h."));
  EXPECT_EQ(Matching_Items[1].Picture_Number, 3);
  EXPECT_EQ(Matching_Items[1].Sentence_Sound, 12);  // halves to even
  EXPECT_EQ(Matching_Items[2].Sentence_Sound, 0);   // no number
  EXPECT_EQ(Matching_Items[3].Sentence_Sound, 0);   // beyond 16 bits
  EXPECT_EQ(Matching_Items[2].Unscored_Flag, 1);
  EXPECT_EQ(Matching_Items[1].Words[0].Inflection, QStringLiteral("h-taivutus"));
  EXPECT_EQ(Matching_Items[1].Words[0].Sound_Number, 10);
  // Every row, the unscored item's and the totals row too, weighs 100 / 3.
  ASSERT_EQ(Score_Items.UBound(), 3);
  for (const Score_Item& row : Score_Items) EXPECT_FLOAT_EQ(row.Available, 100.0f / 3);
}

// Two ways to get false: a type name other than the matching one, and the right type whose only
// item has no words and is skipped. The item array and the count must then be empty too, not left
// over from an earlier load.
TEST(MatchingData, AnotherTypeOrNoUsableItemLoadsNothing) {
  Load({Item(QStringLiteral("A b."), QStringLiteral("A (1)."), {QStringLiteral("b")})}, QStringLiteral("Ristikko"));
  EXPECT_FALSE(Load_Matching_Exercise(0));
  EXPECT_EQ(Matching_Items.UBound(), 0);
  Load({Item(QStringLiteral("A b."), QStringLiteral("A (1)."), {})});
  EXPECT_FALSE(Load_Matching_Exercise(0));
  EXPECT_EQ(Matching_Item_Count, 0);
}

}  // namespace
