// The dictation's items and list: the filters, the inflection mark, the
// shuffle that keeps the first item first, and the selection of at most 12
// sentences or 18 words without duplicates.
#include "exercises/dictation/dictation_data.h"
#include "platform/services.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

Exercise_Item Word(const QString& model, const QString& inflection = QString(), const QString& mark = QString(),
                   std::int16_t picture = 0) {
  Exercise_Item item;
  item.Parts.ReDim(0, 0);
  item.Parts[0].Texts[1] = model;
  item.Parts[0].Texts[2] = inflection;
  item.Parts[0].Texts[4] = QStringLiteral("7.5 s");
  item.Parts[0].Texts[5] = mark;
  item.Value = picture;
  return item;
}

Exercise_Item Sentence(const QString& model) {
  Exercise_Item item;
  item.Texts[1] = model;
  item.Texts[3] = QStringLiteral(" vihje ");
  item.Texts[4] = QStringLiteral("12");
  return item;
}

Exercise_Header Header(const QVector<Exercise_Item>& items) {
  Exercise_Header h;
  h.Title = QStringLiteral("Kuvat");
  if (!items.isEmpty()) h.Items.ReDim(1, static_cast<int>(items.size()));
  for (int i = 0; i < items.size(); ++i) h.Items[i + 1] = items[i];
  return h;
}

QStringList Models() {
  QStringList out;
  for (int i = 0; i < Dictation_Entry_Count; ++i) out << Dictation_List[i].Model_Text;
  return out;
}

TEST(DictationItems, TheListTakesAtMostTwelveSentencesInOrderOrEighteenWords) {
  QVector<Exercise_Item> words, sentences;
  for (int i = 1; i <= 25; ++i) {
    words << Word(QStringLiteral("ord%1").arg(i));
    sentences << Sentence(QStringLiteral("Mening %1.").arg(i));
  }
  Dictation_Mode = 1;
  ASSERT_TRUE(Load_Dictation_Items(Header(words), 1, 0));
  EXPECT_EQ(Dictation_Entry_Count, 18);
  EXPECT_EQ(Dictation_List[0].Model_Text, QStringLiteral("ord1")) << "the first item stays first";
  const QStringList models = Models();
  EXPECT_EQ(QSet<QString>(models.begin(), models.end()).size(), 18);
  EXPECT_EQ(Dictation_List[0].Sound_Number, 8) << "7.5 to the even neighbour";

  Dictation_Mode = 2;
  ASSERT_TRUE(Load_Dictation_Items(Header(sentences), 2, 0));
  ASSERT_EQ(Dictation_Entry_Count, 12);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(Dictation_List[i].Model_Text, QStringLiteral("Mening %1.").arg(i + 1));
  EXPECT_EQ(Dictation_List[0].Hint, QStringLiteral("vihje"));
  EXPECT_EQ(Dictation_List[0].Sound_Number, 12);
  EXPECT_EQ(Dictation_Header_Text, QStringLiteral("Kuvat"));
}

TEST(DictationItems, DuplicatesEmptyModelsAndFilteredItemsAreLeftOut) {
  Dictation_Mode = 2;
  // Sentences keep the file order, so the selection is exact.
  Exercise_Item selected = Sentence(QStringLiteral("D"));
  selected.Flag_1 = 1;
  ASSERT_TRUE(Load_Dictation_Items(Header({Sentence(QString()), Sentence(QStringLiteral("A")), Sentence(QStringLiteral(" A ")),
                                           selected, Sentence(QStringLiteral("B")), Sentence(QString())}),
                                   2, 0));
  // The empty model is a duplicate of the still empty entry 0; once entry 0 is filled it is taken.
  // An item is compared as it is with the trimmed entries, so " A " is no duplicate of "A".
  EXPECT_EQ(Models(), (QStringList{QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("B"), QString()}));

  // Pictures: picture 0 and a repeated picture are left out; an item without a part too.
  Dictation_Mode = 1;
  Exercise_Item noPart;
  noPart.Value = 9;
  ASSERT_TRUE(Load_Dictation_Items(
      Header({Word(QStringLiteral("en sol"), {}, {}, 1), Word(QStringLiteral("ett hus"), {}, {}, 0),
              Word(QStringLiteral("en boll"), {}, {}, 1), noPart, Word(QStringLiteral("en bil"), {}, {}, 7)}),
      3, 0));
  QStringList models = Models();
  models.sort();
  EXPECT_EQ(models, (QStringList{QStringLiteral("en bil"), QStringLiteral("en sol")}));

  // Nothing usable: false, one empty entry, a count of 0.
  EXPECT_FALSE(Load_Dictation_Items(Header({Word(QStringLiteral("x"), {}, {}, 0)}), 4, 0));
  EXPECT_EQ(Dictation_Entry_Count, 0);
  EXPECT_FALSE(Load_Dictation_Items(Header({}), 1, 0));
  EXPECT_EQ(Entry_Item(0), nullptr);
}

TEST(DictationItems, TheInflectionMarkComesFromTheEndOfTheInflectionText) {
  const struct {
    const char* text;
    const char* mark;
  } cases[] = {
      {"talar, talade, talat 1", "1"}, {"x I", "I"},   {"x II", "II"}, {"x III", "III"}, {"x IV", "IV"},
      {"x 2", "2"},                    {"x 10", ""},   {"xi", ""},     {"", ""},          {"x i", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Inflection_Mark_From_Text(QString::fromUtf8(c.text)), QString::fromUtf8(c.mark)) << c.text;

  // A mark already given is kept; the picture sub-types take their mark as it is.
  Dictation_Mode = 1;
  ASSERT_TRUE(Load_Dictation_Items(Header({Word(QStringLiteral("tala"), QStringLiteral("talar 1"), QStringLiteral("II"))}), 1, 0));
  EXPECT_EQ(Dictation_Items[1].Inflection_Mark, QStringLiteral("II"));
  ASSERT_TRUE(Load_Dictation_Items(Header({Word(QStringLiteral("tala"), QStringLiteral("talar 1"))}), 1, 0));
  EXPECT_EQ(Dictation_Items[1].Inflection_Mark, QStringLiteral("1"));
  EXPECT_EQ(Dictation_Items[1].Inflection_Text, QStringLiteral("talar 1"));
}

TEST(DictationItems, TheShuffleKeepsTheFirstItemAndMovesTheOthersAmongThemselves) {
  for (int n : {1, 2, 9}) {
    Dictation_Items = platform::VbArray<DictationItem>(0, n);
    for (int i = 1; i <= n; ++i) Dictation_Items[i].Model_Text = QString::number(i);
    platform::Generator().Seed(42);
    Shuffle_Dictation_Items();
    ASSERT_EQ(Dictation_Items.UBound(), n);
    EXPECT_TRUE(Dictation_Items[0].Model_Text.isEmpty());
    EXPECT_EQ(Dictation_Items[1].Model_Text, QStringLiteral("1"));
    if (n == 2) {
      EXPECT_EQ(Dictation_Items[2].Model_Text, QStringLiteral("2"));
    }
    QSet<QString> seen;
    for (int i = 1; i <= n; ++i) seen.insert(Dictation_Items[i].Model_Text);
    EXPECT_EQ(seen.size(), n);
  }
}

}  // namespace
