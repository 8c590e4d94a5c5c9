// The word list as the loader builds it from an exercise file, and the cell code.
#include "exercises/wordgames/hidden_word_data.h"
#include "hidden_word_fixture.h"

#include <gtest/gtest.h>

namespace {

using hidden_word_test::Item_Source;
using hidden_word_test::Load_Items;

// Reads the shared Hidden_Words in list order, so a comparison after a load checks order,
// duplicates and count at once.
QStringList Search_Forms() {
  QStringList out;
  for (const HiddenWord& w : Hidden_Words) out << w.Search_Form;
  return out;
}

TEST(HiddenWordList, TakesEachItemsFieldsWithoutTheArticle) {
  test_support::TempFolder tmp;
  // Load_Items sets the excluded words to en, ett, den and det. The article goes from Search_Form
  // only, while Word_Text keeps "ett tåg"; the second item shows that spaces around the word don't
  // hide its article.
  ASSERT_TRUE(Load_Items(tmp, {{"ett tåg", "tåget", "tåg", "30701", "juna", 612},
                               {"  en biljett ", "biljetten", "biljetter", "2.5", "lippu", 0}}));
  ASSERT_TRUE(Load_Hidden_Words());
  ASSERT_EQ(Hidden_Words.Count(), 2);
  const HiddenWord& w = Hidden_Words[0];
  EXPECT_EQ(w.Search_Form, QStringLiteral("tåg"));
  EXPECT_EQ(w.Word_Text, QStringLiteral("ett tåg"));
  EXPECT_EQ(w.Second_Text, QStringLiteral("tåget"));
  EXPECT_EQ(w.Third_Text, QStringLiteral("tåg"));
  EXPECT_EQ(w.Translation, QStringLiteral("juna"));
  EXPECT_EQ(w.Sound_Number, 30701);
  EXPECT_EQ(w.Item_Mark, 612);
  EXPECT_EQ(w.Direction, 0);
  EXPECT_EQ(Hidden_Words[1].Search_Form, QStringLiteral("biljett"));
  EXPECT_EQ(Hidden_Words[1].Sound_Number, 2);  // to the nearest whole number, a half to the even one
}

TEST(HiddenWordList, BadListsGiveWhatTheRulesSay) {
  struct Case {
    const char* name;
    std::vector<Item_Source> items;
    QStringList forms;
  };
  std::vector<Item_Source> many;
  // Pads to two digits, ord00 to ord19, four items more than the list keeps.
  for (int i = 0; i < 20; ++i) many.push_back({QStringLiteral("ord%1").arg(i, 2, 10, QChar(u'0'))});
  QStringList first16;
  for (int i = 0; i < 16; ++i) first16 << QStringLiteral("ord%1").arg(i, 2, 10, QChar(u'0'));
  // With no items the list still holds one record with an empty form, so the expected list has one
  // empty string rather than none.
  const std::vector<Case> cases = {
      {"no items", {}, {QString()}},
      {"an empty word before any other is skipped, after one it is taken",
       {{""}, {"katt"}, {""}, {"hund"}}, {"katt", "", "hund"}},
      {"duplicates once, letter case counts", {{"katt"}, {"en katt"}, {"Katt"}}, {"katt", "Katt"}},
      {"one letter and too long words stay in the list", {{"i"}, {"sjukhusbyggnaden"}}, {"i", "sjukhusbyggnaden"}},
      {"the first sixteen of more", many, first16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempFolder tmp;
    ASSERT_TRUE(Load_Items(tmp, c.items));
    ASSERT_TRUE(Load_Hidden_Words());
    EXPECT_EQ(Search_Forms(), c.forms);
  }
}

TEST(HiddenWordList, SoundNumbersOutsideSixteenBitsAreNoSound) {
  test_support::TempFolder tmp;
  // 70000 is above 32767, -40000 is below -32768 and "ingen" is no number; each gives 0 and the
  // load still succeeds.
  ASSERT_TRUE(Load_Items(tmp, {{"katt", "", "", "70000"}, {"hund", "", "", "-40000"}, {"mus", "", "", "ingen"}}));
  ASSERT_TRUE(Load_Hidden_Words());
  for (const HiddenWord& w : Hidden_Words) EXPECT_EQ(w.Sound_Number, 0) << w.Search_Form.toStdString();
}

TEST(HiddenWordCells, CodesAndSteps) {
  int column = 0, row = 0;
  Decode_Cell_Code(Cell_Code(12, 7), column, row);
  EXPECT_EQ(std::pair(column, row), std::pair(12, 7));
  Decode_Cell_Code(0, column, row);  // the top-left cell is a cell
  EXPECT_EQ(std::pair(column, row), std::pair(0, 0));
  Decode_Cell_Code(-1, column, row);  // no cell matches no column
  EXPECT_EQ(column, -1);

  EXPECT_EQ(Bit_Value(0), 1);
  // 32768 is 2 to the 15th, the bit of the sixteenth word, and is too large for a signed 16-bit
  // mask.
  EXPECT_EQ(Bit_Value(15), 32768);
  EXPECT_EQ(Bit_Value(-3), 1);

  HiddenWord w;
  // Column and row steps indexed by direction, rows growing downwards: 2 is right, 4 down, 8 up,
  // odd numbers the diagonals.
  const int expected[9][2] = {{0, 0}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}};
  for (std::int16_t d = 0; d <= 9; ++d) {
    w.Direction = d;
    // The step changes c and r in place, so each direction starts afresh from (5, 5).
    std::int16_t c = 5, r = 5;
    Step_Along_Word(c, r, w);
    // Directions 0 and 9 must leave the cell unmoved; 9 would also index past the table's nine
    // rows.
    const int* e = d >= 1 && d <= 8 ? expected[d] : expected[0];
    EXPECT_EQ(std::pair(c - 5, r - 5), std::pair(e[0], e[1])) << "direction " << d;
  }

  EXPECT_EQ(Hidden_Word_Grid_Side(1), 11);
  EXPECT_EQ(Hidden_Word_Grid_Side(4), 12);
  EXPECT_EQ(Hidden_Word_Grid_Side(6), 13);
}

}  // namespace
