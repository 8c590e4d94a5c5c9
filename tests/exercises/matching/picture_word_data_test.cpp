// The picture-word items and the round chosen from them.
#include "exercise/exercise_loaders.h"
#include "exercises/matching/picture_word_data.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// What one exercise item needs in these tests. Picture 0 stands for an item without a picture, and
// the default clip lets a case leave the sound out when it does not matter.
struct Source {
  QString word;
  std::int16_t picture = 0;
  QString clip = QStringLiteral("1");
};

// Replaces the whole global header, so nothing from an earlier case survives. Items are numbered
// from 1 while the vector starts at 0, hence the + 1; the word and clip go into Texts[1] and
// Texts[4] of part 0, the picture number into Value.
void Load(const std::vector<Source>& items) {
  Current_Exercise_Header = Exercise_Header{};
  Current_Exercise_Header.Type_Name = QStringLiteral("Kuvasana");
  Current_Exercise_Header.Items = VbArray<Exercise_Item>(1, static_cast<int>(items.size()));
  for (std::size_t i = 0; i < items.size(); ++i) {
    Exercise_Item& item = Current_Exercise_Header.Items[static_cast<int>(i) + 1];
    item.Parts = VbArray<Exercise_Item_Part>(0, 0);
    item.Parts[0].Texts[1] = items[i].word;
    item.Parts[0].Texts[4] = items[i].clip;
    item.Texts[5] = QStringLiteral("käännös");
    item.Value = items[i].picture;
  }
  Load_Picture_Word_Items(1, 0);
}

// pictured items with pictures 1..p, then picture-less ones, all words distinct.
std::vector<Source> Items(int pictured, int plain) {
  std::vector<Source> items;
  for (int i = 1; i <= pictured; ++i) items.push_back({QStringLiteral("ord%1").arg(i), static_cast<std::int16_t>(i)});
  for (int i = 1; i <= plain; ++i) items.push_back({QStringLiteral("text%1").arg(i), 0});
  return items;
}

// Shuffles before choosing, as the choice draws from the shuffled items. The result is left in
// Picture_Word_Round and Round_Size, which callers read afterwards; the returned pair only counts
// entries with and without a picture.
std::pair<int, int> Chosen(std::int16_t variant) {
  Shuffle_Picture_Word_Items();
  Choose_Picture_Word_Items(variant);
  int pictured = 0, plain = 0;
  for (int d = 0; d < Round_Size; ++d) (Picture_Word_Round[d].Picture_Number != 0 ? pictured : plain)++;
  return {pictured, plain};
}

TEST(PictureWordData, RoundsByVariant) {
  test_support::FakeClock clock;
  const struct {
    int pictured, plain;
    std::int16_t variant;
    // Expected pictured and plain counts. With variant 4, 30 pictured items leave room for 5 of
    // the 20 plain ones, while 10 pictured items are joined by 10.
    std::pair<int, int> chosen;
  } cases[] = {
      {20, 5, 1, {16, 0}},  {20, 5, 3, {16, 0}},  {30, 20, 4, {30, 5}}, {10, 20, 4, {10, 10}},
      {10, 20, 5, {10, 8}}, {4, 3, 2, {4, 0}},    {3, 2, 9, {3, 0}},
  };
  for (const auto& c : cases) {
    Load(Items(c.pictured, c.plain));
    EXPECT_EQ(Chosen(c.variant), c.chosen) << c.pictured << "+" << c.plain << " v" << c.variant;
    // The round is indexed from 0 but reaches two slots past its last entry: 16 chosen entries
    // give an upper bound of 17.
    EXPECT_EQ(Picture_Word_Round.UBound(), Round_Size + 1);
  }
}

TEST(PictureWordData, DuplicatesAndEmptyWordsStayOut) {
  test_support::FakeClock clock;
  Load({{QStringLiteral("bil"), 1}, {QStringLiteral(" BIL "), 2}, {QStringLiteral("hus"), 1}, {QString(), 3},
        {QStringLiteral("sol"), 4, QString()}, {QStringLiteral("boll"), 5, QStringLiteral("99999")}});
  Chosen(1);
  QStringList words;
  for (int d = 0; d < Round_Size; ++d) words << Picture_Word_Round[d].Word;
  // The draw order is not fixed, so only membership and the count are checked; sorting just
  // steadies the failure text.
  words.sort();
  // «bil» keeps out « BIL » (same word) and «hus» (same picture); either of those keeps out «bil» only.
  EXPECT_EQ(Round_Size, words.contains(QStringLiteral("bil")) ? 3 : 4) << words.join(' ').toStdString();
  // A null QString equals an empty one, so this catches either form.
  EXPECT_FALSE(words.contains(QString()));
  // A missing clip or clip 99999 does not cost the item its place: the word stays in the round
  // with sound number 0.
  for (int d = 0; d < Round_Size; ++d) {
    const QString w = Picture_Word_Round[d].Word;
    if (w == QStringLiteral("sol") || w == QStringLiteral("boll")) {
      EXPECT_EQ(Round_Sound_Numbers[d], 0) << w.toStdString();
    }
  }
}

TEST(PictureWordData, ShufflePutsThePicturedFirst) {
  test_support::FakeClock clock;
  Load(Items(6, 6));
  Shuffle_Picture_Word_Items();
  ASSERT_EQ(Picture_Word_Items.UBound(), 12);
  // Compares two truth values, so the plain half is checked as well; the order inside each half is
  // left open.
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(Picture_Word_Items[i].Picture_Number != 0, i <= 6) << i;
}

TEST(PictureWordData, MarkedWords) {
  test_support::FakeClock clock;
  Load({{QStringLiteral("bil|en|"), 1}, {QStringLiteral("hus"), 2}, {QStringLiteral("sol|en"), 3}});
  Shuffle_Picture_Word_Items();
  Choose_Picture_Word_Items(2);
  // Splitting works on the chosen round, so it has to follow the choice. The shuffle decides where
  // each word lands, which is why the loop recognises entries by Display_Word, the word with its
  // marks removed.
  Split_Marked_Words();
  for (int d = 0; d < Round_Size; ++d) {
    const PictureWordRound& e = Picture_Word_Round[d];
    if (e.Display_Word == QStringLiteral("bilen")) {
      // With two marks, the part between them is asked and the answer text shows a gap in its
      // place.
      EXPECT_EQ(e.Word, QStringLiteral("en"));
      EXPECT_EQ(e.Answer_Text, QStringLiteral("bil _ "));
    } else if (e.Display_Word == QStringLiteral("solen")) {
      EXPECT_EQ(e.Word, QStringLiteral("sol|en"));  // one mark: the whole word is asked
    } else {
      // Any unexpected display word also ends up here and fails, since only the unmarked word
      // passes unchanged.
      EXPECT_EQ(e.Word, QStringLiteral("hus"));
      EXPECT_EQ(e.Answer_Text, QStringLiteral("hus"));
    }
  }
  EXPECT_EQ(Round_Size, 3);
}

}  // namespace
