// The letter grid after the fill: the words' letters and bits, fillers that
// start no word with any neighbour, and a fill that always ends.
#include "exercises/wordgames/hidden_word_generator.h"
#include "exercises/wordgames/hidden_word_rules.h"
#include "platform/services.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

namespace {

void Set_Words(const std::vector<std::tuple<const char*, int, int, int>>& words) {
  Hidden_Words = platform::VbArray<HiddenWord>(0, static_cast<int>(words.size()) - 1);
  for (int k = 0; k < static_cast<int>(words.size()); ++k) {
    const auto& [form, column, row, direction] = words[k];
    Hidden_Words[k].Search_Form = QString::fromUtf8(form);
    Hidden_Words[k].Start_Column = static_cast<std::int16_t>(column + 1);
    Hidden_Words[k].Start_Row = static_cast<std::int16_t>(row + 1);
    Hidden_Words[k].Direction = static_cast<std::int16_t>(direction);
  }
  Hidden_Word_Count = static_cast<std::int16_t>(words.size());
}

TEST(HiddenWordFill, WordsAndTheirBits) {
  Allocate_Letter_Grid(11);
  // KATT across from (1,1); HAND down through its A; TÅG down from KATT's last letter.
  Set_Words({{"KATT", 1, 1, 2}, {"HAND", 2, 0, 4}, {"TÅG", 4, 1, 4}});
  platform::Generator().Seed(1);
  Fill_Letter_Grid();
  EXPECT_EQ(Letter_Grid(2, 1).Letter, QStringLiteral("A"));
  EXPECT_EQ(Letter_Grid(2, 1).Cover_Mask, 1 + 2);  // both words pass through
  EXPECT_EQ(Letter_Grid(4, 1).Cover_Mask, 1 + 4);
  EXPECT_EQ(Letter_Grid(4, 1).End_Mask, 1);    // KATT ends where TÅG starts
  EXPECT_EQ(Letter_Grid(4, 1).Start_Mask, 4);
  EXPECT_EQ(Letter_Grid(4, 2).Letter, QStringLiteral("Å"));
  EXPECT_EQ(Letter_Grid(2, 0).Start_Mask, 2);
  EXPECT_EQ(Letter_Grid(2, 3).End_Mask, 2);
  EXPECT_EQ(Letter_Grid(0, 0).Cover_Mask, Filler_Mask);
  EXPECT_EQ(Word_Found.Count(), 3);
  EXPECT_EQ(Selection_Start_Word_Bits.Count(1), 3);
  // Nothing is written outside the used square, the spare row and column included.
  for (int i = 0; i <= 11; ++i) {
    EXPECT_EQ(Letter_Grid(11, i), GridCell{});
    EXPECT_EQ(Letter_Grid(i, 11), GridCell{});
  }
}

TEST(HiddenWordFill, FillersStartNoWordOverManySeeds) {
  const QStringList forms = {"ABBORRE", "BÅT", "CYKEL", "DÖRR", "ELEFANT", "FISK", "GLASS", "HUS",
                             "IS",      "JORD", "KATT",  "LAMPA", "MÅNE", "NYCKEL", "OST", "PENNA"};
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    Hidden_Words = platform::VbArray<HiddenWord>(0, static_cast<int>(forms.size()) - 1);
    for (int i = 0; i < forms.size(); ++i) Hidden_Words[i].Search_Form = forms[i];
    Gen_Side_Columns = Gen_Side_Rows = 13;
    platform::Generator().Seed(seed);
    Generate_Hidden_Word_Grid();
    Allocate_Letter_Grid(13);
    Hidden_Word_Count = static_cast<std::int16_t>(Hidden_Words.Count());
    Fill_Letter_Grid();
    QSet<QString> beginnings;
    for (const HiddenWord& w : Hidden_Words) beginnings.insert(w.Search_Form.left(2));
    for (int r = 0; r < 13; ++r)
      for (int c = 0; c < 13; ++c) {
        const GridCell& cell = Letter_Grid(c, r);
        ASSERT_NE(cell.Cover_Mask, 0);
        ASSERT_EQ(cell.Letter.size(), 1);
        if (cell.Cover_Mask != Filler_Mask) continue;
        ASSERT_TRUE(cell.Letter >= QStringLiteral("A") && cell.Letter <= QStringLiteral("Z"));
        for (int dr = -1; dr <= 1; ++dr)
          for (int dc = -1; dc <= 1; ++dc) {
            const int nc = c + dc, nr = r + dr;
            if ((dc == 0 && dr == 0) || nc < 0 || nr < 0 || nc >= 13 || nr >= 13) continue;
            const QString n = Letter_Grid(nc, nr).Letter;
            EXPECT_FALSE(beginnings.contains(cell.Letter + n) || beginnings.contains(n + cell.Letter))
                << "seed " << seed << " cell " << c << "," << r << " spells " << (cell.Letter + n).toStdString();
          }
      }
  }
}

TEST(HiddenWordFill, EndsWhenEveryLetterIsRefused) {
  // XY across; 26 further records, all outside the grid, begin with every
  // letter before X, so the corner cell beside X can take no letter at all.
  Allocate_Letter_Grid(3);
  std::vector<std::tuple<const char*, int, int, int>> words = {{"XY", 0, 1, 2}};
  static std::vector<std::string> refused;
  refused.clear();
  for (char a = 'A'; a <= 'Z'; ++a) refused.push_back(std::string(1, a) + "X");
  for (const std::string& s : refused) words.emplace_back(s.c_str(), 20, 20, 2);
  Set_Words(words);
  QElapsedTimer t;
  t.start();
  platform::Generator().Seed(2);
  Fill_Letter_Grid();
  EXPECT_LT(t.elapsed(), 500);
  const QString corner = Letter_Grid(0, 0).Letter;
  ASSERT_EQ(corner.size(), 1);
  EXPECT_TRUE(corner >= QStringLiteral("A") && corner <= QStringLiteral("Z"));
  // A cell that some letter suits gets one: (2,0), beside Y and (1,0), never X
  // unless (1,0) holds X and refuses every letter there too.
  if (Letter_Grid(1, 0).Letter != QStringLiteral("X")) {
    EXPECT_NE(Letter_Grid(2, 0).Letter, QStringLiteral("X"));
  }
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_NE(Letter_Grid(c, r).Cover_Mask, 0);
}

}  // namespace
