/*
 * Checks how exercise items become the crossword's word list. Loading goes through the items from
 * index 1, leaves out those with the flag that the mode rules out, and fills consecutive entries
 * with their texts and numbers. A new load replaces the whole list and the stored layout text.
 */
#include "exercises/crossword/crossword_data.h"

#include "crossword_fixture.h"

#include <gtest/gtest.h>

using namespace crossword;
using namespace crossword_test;

TEST(CrosswordWords, AdmitsByLeftOutFlagInItemOrderAndNeverReadsItemZero) {
  Exercise_Header h = Make_Header({{"katt", "kissa", {}, 0},
                                   {"hund", "koira", {}, 1},
                                   {" sol ", "aurinko", {}, 2, QStringLiteral(" solen "), QStringLiteral("12")},
                                   {"bok", "kirja", {}, -1, {}, QStringLiteral("  7x")}});
  // A real word at index 0 would raise the count or appear in entry 0 if loading began there.
  h.Items[0] = Make_Item({"noll", "nolla"});
  Load_Crossword_Words(h, 0);
  const auto& w = Crossword_Data.Crossword_Words;
  // Mode 0 drops the item with flag 1, so hund is missing and sol moves up to entry 2.
  ASSERT_EQ(w.UBound(), 3);
  EXPECT_TRUE(w[0].Word.isEmpty());
  EXPECT_EQ(w[1].Word, "katt");
  EXPECT_EQ(w[2].Word, " sol ");  // kept with its spaces
  EXPECT_EQ(w[2].Second_Answer, " solen ");
  EXPECT_EQ(w[2].Second_Answer_Trimmed, "solen");
  EXPECT_EQ(w[2].Sound_Number, 12);
  EXPECT_EQ(w[1].Sound_Number, 0);  // empty fourth text
  // Leading blanks are skipped and reading stops at the first character that is no digit, so "
  // 7x" gives 7.
  EXPECT_EQ(w[3].Sound_Number, 7);
  EXPECT_EQ(w[3].Word, "bok");

  // Mode -1 leaves out only the flag 0.
  Load_Crossword_Words(h, -1);
  ASSERT_EQ(w.UBound(), 3);
  EXPECT_EQ(w[1].Word, "hund");
}

TEST(CrosswordWords, ASecondLoadKeepsNothingOfTheFirst) {
  Load_Words({{"katt", "kissa"}, {"hund", "koira"}}, QStringLiteral("x\n"));
  Load_Words({{"sol", "aurinko"}});
  EXPECT_EQ(Word_Count(), 1);
  EXPECT_EQ(Crossword_Data.Crossword_Words[1].Word, "sol");
  EXPECT_TRUE(Crossword_Data.Stored_Layout_Text.isEmpty());
  Clear_Crossword_Data();
  EXPECT_EQ(Word_Count(), 0);
}
