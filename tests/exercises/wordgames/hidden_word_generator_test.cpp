// The generator's placements: the rules every grid keeps over many seeds, the
// order of its draws, and the words it never places.
#include "exercises/wordgames/hidden_word_generator.h"
#include "platform/services.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

void Set_List(const QStringList& forms) {
  Hidden_Words = platform::VbArray<HiddenWord>(0, static_cast<int>(forms.size()) - 1);
  for (int i = 0; i < forms.size(); ++i) {
    Hidden_Words[i].Search_Form = forms[i];
    Hidden_Words[i].Word_Text = QStringLiteral("en ") + forms[i];
    Hidden_Words[i].Sound_Number = static_cast<std::int16_t>(100 + i);
  }
}

void Generate(const QStringList& forms, int side, std::uint64_t seed) {
  Set_List(forms);
  Gen_Side_Columns = Gen_Side_Rows = static_cast<std::int16_t>(side);
  platform::Generator().Seed(seed);
  Generate_Hidden_Word_Grid();
}

struct Cell {
  int c, r;
  auto operator<=>(const Cell&) const = default;
};
Cell First(const HiddenWord& w) { return {w.Start_Column - 1, w.Start_Row - 1}; }
Cell Last(const HiddenWord& w) {
  const int n = static_cast<int>(w.Search_Form.size()) - 1;
  return w.Direction == 2 ? Cell{w.Start_Column - 1 + n, w.Start_Row - 1} : Cell{w.Start_Column - 1, w.Start_Row - 1 + n};
}

// How many draws the generator took since it was seeded.
int Draws_Since_Seed(std::uint64_t seed) {
  const double next = platform::Generator().Rnd();
  platform::Generator().Seed(seed);
  for (int n = 0; n < 100000; ++n)
    if (platform::Generator().Rnd() == next) return n;
  return -1;
}

const QStringList kSixteen = {"ABBORRE", "BÅT", "CYKELHJÄLMAR", "DÖRR", "ELEFANT", "FISK", "GLASS", "HUS",
                              "IS", "JORDGUBBE", "KATT", "LAMPA", "MÅNE", "NYCKEL", "OST", "PENNA"};

TEST(HiddenWordGenerator, EveryGridKeepsTheRules) {
  const QStringList source = kSixteen + QStringList{"båt", " Katt "};  // two duplicates after trimming and case
  for (int side : {11, 13}) {
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
      Generate(source, side, seed);
      SCOPED_TRACE(testing::Message() << "side " << side << " seed " << seed);
      std::map<Cell, QChar> letters;
      std::set<std::pair<Cell, int>> taken;  // (cell, direction)
      std::set<QString> forms;
      std::set<Cell> firsts, lasts;
      const int placed = Hidden_Words.Count();
      ASSERT_GE(placed, 8);  // sixteen short words fit an 11 x 11 grid well
      for (const HiddenWord& w : Hidden_Words) {
        ASSERT_TRUE(w.Direction == 2 || w.Direction == 4);
        const Cell a = First(w), b = Last(w);
        ASSERT_GE(a.c, 0);
        ASSERT_GE(a.r, 0);
        // Across never reaches the last column, down never the last row.
        if (w.Direction == 2) EXPECT_LE(b.c, side - 2);
        else EXPECT_LE(b.r, side - 2);
        EXPECT_LT(b.c, side);
        EXPECT_LT(b.r, side);
        EXPECT_TRUE(forms.insert(w.Search_Form.trimmed()).second) << "placed twice: " << w.Search_Form.toStdString();
        EXPECT_EQ(w.Search_Form, w.Search_Form.toUpper());
        EXPECT_EQ(Upper_Case_Letters(source[w.List_Index]), w.Search_Form);
        EXPECT_EQ(w.Sound_Number, 100 + w.List_Index);
        firsts.insert(a);
        lasts.insert(b);
        for (int i = 0; i < w.Search_Form.size(); ++i) {
          const Cell at = w.Direction == 2 ? Cell{a.c + i, a.r} : Cell{a.c, a.r + i};
          const auto [it, fresh] = letters.emplace(at, w.Search_Form[i]);
          EXPECT_EQ(it->second, w.Search_Form[i]) << "a crossing of unequal letters";
          EXPECT_TRUE(taken.insert({at, w.Direction}).second) << "two words share a cell in one direction";
        }
      }
      for (const Cell& f : firsts) EXPECT_FALSE(lasts.count(f)) << "a word starts where another ends";
    }
  }
}

TEST(HiddenWordGenerator, DrawsInTheirOrderAndNoneAfterAllArePlaced) {
  // One word in an empty grid: the pick, the direction, the start column, the start row.
  for (std::uint64_t seed : {3u, 17u, 99u}) {
    Generate({"KATT"}, 11, seed);
    EXPECT_EQ(Draws_Since_Seed(seed), 4);
    platform::Generator().Seed(seed);
    platform::Generator().Rnd();  // the pick of the only word
    const bool across = std::floor(platform::Generator().Rnd() * 2) == 0;
    const int room = 11 - 4;
    const int column = static_cast<int>(std::floor(platform::Generator().Rnd() * (across ? room : 11)));
    const int row = static_cast<int>(std::floor(platform::Generator().Rnd() * (across ? 11 : room)));
    ASSERT_EQ(Hidden_Words.Count(), 1);
    EXPECT_EQ(Hidden_Words[0].Direction, across ? 2 : 4);
    EXPECT_EQ(Hidden_Words[0].Start_Column, column + 1);
    EXPECT_EQ(Hidden_Words[0].Start_Row, row + 1);
    EXPECT_EQ(Gen_Attempt, 1);
  }
}

TEST(HiddenWordGenerator, WordsItNeverPlaces) {
  // A side-long word: each attempt draws the pick and the direction and gives up.
  Generate({"ABCDEFGHIJK"}, 11, 5);
  EXPECT_EQ(Draws_Since_Seed(5), 20);
  ASSERT_EQ(Hidden_Words.Count(), 1);
  EXPECT_EQ(Hidden_Words[0], HiddenWord{});

  // Empty and one-letter words are never placed, and nothing else draws for them.
  Generate({"", "I"}, 11, 5);
  ASSERT_EQ(Hidden_Words.Count(), 1);
  EXPECT_TRUE(Hidden_Words[0].Search_Form.isEmpty());

  // One shorter than the side fits only from the first column or row.
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    Generate({"ABCDEFGHIJ"}, 11, seed);
    ASSERT_EQ(Hidden_Words.Count(), 1);
    const HiddenWord& w = Hidden_Words[0];
    EXPECT_EQ(w.Direction == 2 ? w.Start_Column : w.Start_Row, 1);
  }
}

TEST(HiddenWordGenerator, ACrowdedGridKeepsItsBestAttempt) {
  // Thirteen ten-letter words of unequal letters on 11 x 11: twelve at most fit.
  QStringList longWords;
  for (int i = 0; i < 13; ++i) longWords << QString(10, QChar(u'A' + i));
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    Generate(longWords, 11, seed);
    EXPECT_LT(Hidden_Words.Count(), 13);
    EXPECT_EQ(Gen_Best_Count, Hidden_Words.Count());
    EXPECT_EQ(Gen_Attempt, 11);  // all ten attempts ran
  }
}

}  // namespace
