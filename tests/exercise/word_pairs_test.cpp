/*
 * Checks how the items of an exercise are joined two by two into word pairs, for the listening
 * exercise and for the speed game. Small specs are turned into items, Make_Word_Pairs builds a
 * table from them, and the tests read the pairs from index 1 on. The last test goes through the
 * loaded exercise instead, where each game fills a global table of its own.
 */
#include "exercise/word_pairs.h"

#include "exercise/exercise_loaders.h"

#include <gtest/gtest.h>

namespace {

// The defaults let a test give only the leading values, so the order of the fields matters: {"a",
// "5"} is a word and its sound.
struct Item_Spec {
  const char* word;
  const char* sound = "";
  const char* cue = "";
  const char* translation = "";
  std::int16_t picture = 0;
};

Exercise_Item Make_Item(const Item_Spec& s) {
  Exercise_Item item;
  item.Parts.ReDim(0, 0);
  // The slots do not follow the order of the spec: the sound goes to text 4 and the cue to text 3,
  // while the translation belongs to the item and not to its part.
  item.Parts[0].Texts[1] = QString::fromUtf8(s.word);
  item.Parts[0].Texts[3] = QString::fromUtf8(s.cue);
  item.Parts[0].Texts[4] = QString::fromUtf8(s.sound);
  item.Texts[5] = QString::fromUtf8(s.translation);
  item.Value = s.picture;
  return item;
}

VbArray<Exercise_Item> Items(std::initializer_list<Item_Spec> specs) {
  // Items count from 1, so slot 0 is extra and stays as constructed.
  VbArray<Exercise_Item> items(0, static_cast<int>(specs.size()));
  int i = 1;
  for (const auto& s : specs) items[i++] = Make_Item(s);
  return items;
}

TEST(WordPairs, PairsConsecutiveItemsAndLeavesAnOddLastItemOut) {
  struct Case { int items; int pairs; };
  // Five items give the pairs 1-2 and 3-4, and item 5 is dropped.
  for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{5, 2}, Case{7, 3}}) {
    VbArray<Exercise_Item> items(0, c.items);
    for (int i = 1; i <= c.items; ++i) items[i] = Make_Item({"w"});
    const auto pairs = Make_Word_Pairs(items, true);
    EXPECT_EQ(pairs.UBound(), c.pairs) << c.items << " items";
    EXPECT_EQ(pairs[0], WordPair{}) << "element 0 stays empty";
  }
}

TEST(WordPairs, FillsEveryFieldFromItemsAAndB) {
  auto items = Items({{"tak", "201", "katon", "katto", 1101}, {"tack", "202", "kiitos?", "kiitos", -3}});
  items[0] = Make_Item({"noll", "9"});  // item 0 takes part in no pair
  const auto pairs = Make_Word_Pairs(items, true);
  ASSERT_EQ(pairs.UBound(), 1);
  const WordPair& p = pairs[1];
  EXPECT_EQ(p.Marker, 1);
  EXPECT_EQ(p.CueA, "katon");
  EXPECT_EQ(p.WordA, "tak");
  EXPECT_EQ(p.PictureA, "1101");
  EXPECT_EQ(p.SoundA, 201);
  EXPECT_EQ(p.TranslationA, "katto");
  EXPECT_EQ(p.WordB, "tack");
  EXPECT_EQ(p.PictureB, "-3");
  EXPECT_EQ(p.SoundB, 202);
  EXPECT_EQ(p.TranslationB, "kiitos");
}

TEST(WordPairs, SoundNumbersReadTheLeadingNumber) {
  struct Case { const char* text; std::int16_t sound; };
  // Blanks are skipped even between digits, and reading stops at the first character that cannot
  // belong to the number. Halves go to the even neighbour: 12.5 gives 12 but 13.5 gives 14. A
  // value beyond 16 bits gives 0 and is not cut to the limit.
  for (const Case c : {Case{"", 0}, Case{"abc", 0}, Case{" 2 0 1x", 201}, Case{"12.5", 12}, Case{"13.5", 14},
                       Case{"-4", -4}, Case{"1e2", 100}, Case{"32767", 32767}, Case{"40000", 0},
                       Case{"-40000", 0}}) {
    const auto pairs = Make_Word_Pairs(Items({{"a", c.text}, {"b", c.text}}), false);
    EXPECT_EQ(pairs[1].SoundA, c.sound) << c.text;
    EXPECT_EQ(pairs[1].SoundB, c.sound) << c.text;
  }
}

TEST(WordPairs, VariantLabelsReplaceTheWholeWordOnlyForListening) {
  struct Case { const char* word; const char* listening; };
  // The label may stand anywhere in the word but must be in lower case, and (rr) wins when both
  // are present.
  for (const Case c : {Case{"hej (rr)", "riikinruotsi"}, Case{"(sr) hej", "suomenruotsi"},
                       Case{"(sr)(rr)", "riikinruotsi"}, Case{"hej (RR)", "hej (RR)"}, Case{"hej", "hej"}}) {
    const auto items = Items({{c.word}, {c.word}});
    const auto listening = Make_Word_Pairs(items, true);
    EXPECT_EQ(listening[1].WordA, c.listening) << c.word;
    EXPECT_EQ(listening[1].WordB, c.listening) << c.word;
    const auto speed = Make_Word_Pairs(items, false);
    EXPECT_EQ(speed[1].WordA, QString::fromUtf8(c.word));
  }
}

TEST(WordPairs, AnItemWithoutPartZeroGivesEmptyTexts) {
  auto items = Items({{"a", "5"}, {"b", "6"}});
  // The sound number is stored in the part as well, so it falls to 0 with the texts; the other
  // item of the pair is unaffected.
  items[1].Parts = VbArray<Exercise_Item_Part>();
  const auto pairs = Make_Word_Pairs(items, true);
  EXPECT_TRUE(pairs[1].WordA.isEmpty());
  EXPECT_EQ(pairs[1].SoundA, 0);
  EXPECT_EQ(pairs[1].WordB, "b");
}

TEST(WordPairs, EachBuildReplacesItsOwnTableFromTheLoadedExercise) {
  // The header is global, so it is copied here and put back at the end for the tests that follow.
  const Exercise_Header saved = Current_Exercise_Header;
  Current_Exercise_Header.Items = Items({{"x (rr)"}, {"y"}, {"z"}, {"w"}});
  Build_Listening_Pairs();
  Build_Speed_Game_Pairs();
  EXPECT_EQ(Listening_Pairs.UBound(), 2);
  EXPECT_EQ(Listening_Pairs[1].WordA, "riikinruotsi");
  EXPECT_EQ(Speed_Game_Pairs[1].WordA, "x (rr)");
  // A single item makes no pair, so the rebuilt table must shrink from two pairs to none and keep
  // nothing of the old ones.
  Current_Exercise_Header.Items = Items({{"a"}});
  Build_Listening_Pairs();
  EXPECT_EQ(Listening_Pairs.UBound(), 0);
  EXPECT_EQ(Speed_Game_Pairs.UBound(), 2) << "the other table is left alone";
  Current_Exercise_Header = saved;
}

}  // namespace
