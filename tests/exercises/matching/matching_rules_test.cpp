// The matching screen's rules: the picture column, the sentence font walk,
// shadow offsets, the shuffle and the word lists of the menus.
#include "exercises/matching/matching_rules.h"
#include "platform/services.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The tops advance by picture size plus gap, 1347 + 251 = 1598, from a first top of two gaps, 502.
// The fifth picture ends at 6894 + 1347 = 8241, inside the height of 9000.
TEST(MatchingRules, PictureColumnOfFiveItemsOnA1024PixelScreen) {
  const Picture_Column c = Layout_Picture_Column(5, 15360, 9000, 102);
  EXPECT_EQ(c.Picture_Size, 1347);
  EXPECT_EQ(c.Picture_Gap, 251);
  const int tops[] = {502, 2100, 3698, 5296, 6894};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(c.Tops[i], tops[i - 1]);
  // The sentence and word columns follow from it.
  const int u = 102, size = c.Picture_Size;
  // Worked out here from the column's values, with fractions cut off, not rounded: 1347 * 0.4 =
  // 538.8 gives 538.
  EXPECT_EQ(static_cast<int>(size * 0.4), 538);
  EXPECT_EQ(5 * u + size, 1857);
  EXPECT_EQ(static_cast<int>(15360 * 0.6 - 4 * u), 8808);
  EXPECT_EQ(size / 10 + (c.Tops[1] - 100) + 200, 736);
  EXPECT_EQ(1857 + 8808 + 2 * u, 10869);
  EXPECT_EQ(static_cast<int>(15360 * 0.27 - 2 * u + 0.5), 3943);
}

// The steps are 4 down to 28, 2 down to 20, then 1. Size 8 returns itself, so a loop over the
// sizes needs its own stop at the smallest one or it never ends.
TEST(MatchingRules, FontWalkStepsDownAndStopsAtItsFloor) {
  std::vector<int> walk;
  for (std::int16_t s = 48;; s = Next_Font_Size(s)) {
    walk.push_back(s);
    if (s == Smallest_Sentence_Size) break;
  }
  EXPECT_EQ(walk, (std::vector<int>{48, 44, 40, 36, 32, 28, 26, 24, 22, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8}));
  EXPECT_EQ(Next_Font_Size(8), 8);
}

// The sizes sit on both sides of the two edges, 15 to 16 and 18 to 19, where the offset jumps.
TEST(MatchingRules, ShadowOffsetBySize) {
  const std::pair<double, double> cases[] = {{15, 9.5}, {16, 14.5}, {18, 14.5}, {19, 20}};
  for (auto [size, offset] : cases) EXPECT_EQ(Shadow_Offset(size), offset) << size;
}

// Slot 0 stays 0 and is left out of the set; n distinct values with lowest 1 and highest n can
// only be 1 to n.
TEST(MatchingRules, ShuffleIsAPermutationAfterAClockReseed) {
  test_support::FakeClock clock;
  for (int n = 1; n <= 12; ++n) {
    const auto order = Sekoita_sanat(n);
    ASSERT_EQ(order.UBound(), n);
    EXPECT_EQ(order[0], 0);
    std::set<int> seen(order.begin() + 1, order.end());
    EXPECT_EQ(static_cast<int>(seen.size()), n);
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), n);
  }
  // The same clock gives the same order.
  EXPECT_EQ(Sekoita_sanat(8), Sekoita_sanat(8));
}

// The last argument is the word's position in the sentence, counted from 0 with the gap included,
// while Checked is an index into the captions left over. So hem is word 2 here but caption 1.
TEST(MatchingRules, MenuWordListsLeaveOutGapsDashesAndEndMarks) {
  const Menu_Word_List list = Build_Menu_Word_List(QStringLiteral("Hon _____ hem - i_dag, eller?"), QStringLiteral("hem"), 2);
  EXPECT_EQ(list.Captions, (QStringList{QStringLiteral("Hon"), QStringLiteral("hem"), QStringLiteral("idag"),
                                        QStringLiteral("eller")}));
  EXPECT_EQ(list.Checked, 1);
  // The same word elsewhere in the sentence is not the one found.
  EXPECT_EQ(Build_Menu_Word_List(QStringLiteral("hem och hem"), QStringLiteral("hem"), 2).Checked, 2);
  EXPECT_EQ(Build_Menu_Word_List(QStringLiteral("hem och hem"), QStringLiteral("hem"), 1).Checked, -1);
  EXPECT_TRUE(Build_Menu_Word_List(QStringLiteral("_____ ."), QString(), 0).Captions.isEmpty());
}

}  // namespace
