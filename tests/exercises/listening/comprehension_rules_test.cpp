// The comprehension exercise without a window: the question groups, the option
// order, the arrow keys' wrap, the recording's start sentence and number.
#include "exercise/exercise_loaders.h"
#include "exercises/listening/comprehension_data.h"
#include "exercises/listening/comprehension_rules.h"
#include "platform/services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The tests check the comprehension rules on small hand-made tables. For the grouping tests,
// Load_Items turns a list of Part rows into the global exercise header, and
// Group_Comprehension_Items then builds the global Comprehension_Questions from it, so the load
// has to come first. Both globals outlive a test, which is why each load starts from a fresh
// header. The remaining tests pass their input directly and compare the returned values.
struct Part {
  const char* option;
  const char* extra;
  const char* question;
  const char* sound;
};

// Rows count from 0 and items from 1, so parts[3] becomes Items[4]. An empty list returns early
// and leaves the header with its default Items.
void Load_Items(const std::vector<Part>& parts) {
  Current_Exercise_Header = Exercise_Header{};
  if (parts.empty()) return;
  Current_Exercise_Header.Items = platform::VbArray<Exercise_Item>(1, static_cast<int>(parts.size()));
  for (int i = 0; i < static_cast<int>(parts.size()); ++i) {
    Exercise_Item& item = Current_Exercise_Header.Items[i + 1];
    item.Parts = platform::VbArray<Exercise_Item_Part>(0, 0);
    item.Parts[0].Texts[1] = QString::fromUtf8(parts[i].option);
    item.Parts[0].Texts[2] = QString::fromUtf8(parts[i].extra);
    item.Parts[0].Texts[3] = QString::fromUtf8(parts[i].question);
    item.Parts[0].Texts[4] = QString::fromUtf8(parts[i].sound);
  }
}

TEST(ComprehensionGrouping, QuestionsAtItemsOneFourAndSixOfEight) {
  // A filled question text opens a group and the empty ones after it join that group. Here that
  // gives items 1-3, 4-5 and 6-8, so 3, 2 and 3 options.
  Load_Items({{"a1", "x1", "Q1?", "12"},
              {"a2", "x2", "", ""},
              {"a3", "x3", "", "7"},
              {"b1", "y1", "Q2?", "20"},
              {"b2", "y2", "", "abc"},
              {"c1", "z1", "Q3?", "30"},
              {"c2", "", "", "31"},
              {"c3", "last", "", "32"}});
  ASSERT_TRUE(Group_Comprehension_Items());
  ASSERT_EQ(Comprehension_Questions.LBound(), 0);
  ASSERT_EQ(Comprehension_Questions.Count(), 3);
  const auto& q1 = Comprehension_Questions[0];
  EXPECT_EQ(q1.Question_Text, "Q1?");
  ASSERT_EQ(q1.Option_Texts.Count(), 3);
  EXPECT_EQ(q1.Option_Texts[0], "a1");
  EXPECT_EQ(q1.Option_Sounds[0], 12);
  EXPECT_EQ(q1.Option_Sounds[1], 0) << "an empty sound text is no sound";
  EXPECT_EQ(q1.Extra_Text, "x3") << "the extra text comes from the group's last item";
  EXPECT_EQ(Comprehension_Questions[1].Option_Texts.Count(), 2);
  EXPECT_EQ(Comprehension_Questions[1].Option_Sounds[1], 0) << "a sound text that is no number does not stop the load";
  EXPECT_EQ(Comprehension_Questions[2].Option_Texts[2], "c3");
  EXPECT_EQ(Comprehension_Questions[2].Extra_Text, "last");
  for (int q = 0; q < 3; ++q) EXPECT_EQ(Comprehension_Questions[q].Answered, 0);
}

TEST(ComprehensionGrouping, AQuestionRightAfterAQuestionHasOneOption) {
  Load_Items({{"a", "", "Q1?", "1"}, {"b", "", "Q2?", "2"}, {"c", "", "", "3"}});
  ASSERT_TRUE(Group_Comprehension_Items());
  ASSERT_EQ(Comprehension_Questions.Count(), 2);
  EXPECT_EQ(Comprehension_Questions[0].Option_Texts.Count(), 1);
  EXPECT_EQ(Comprehension_Questions[1].Option_Texts.Count(), 2);
}

TEST(ComprehensionGrouping, NothingToAskStartsFromAnEmptyTable) {
  // This first grouping succeeds on purpose: it leaves a question in the global table that the
  // failing loads below must clear.
  Load_Items({{"a", "", "Q1?", "1"}, {"b", "", "", "2"}});
  ASSERT_TRUE(Group_Comprehension_Items());
  // A first item without a question does not add to the last exercise's questions.
  Load_Items({{"x", "", "", "1"}, {"y", "", "Q?", "2"}});
  // The load fails even though item 2 has a question, because item 1 belongs to no group.
  EXPECT_FALSE(Group_Comprehension_Items());
  EXPECT_EQ(Comprehension_Questions.Count(), 0);
  Load_Items({});
  EXPECT_FALSE(Group_Comprehension_Items());
  EXPECT_EQ(Comprehension_Questions.Count(), 0);
}

// The argument is the last option index, not the count: 3 means four options, returned at indexes
// 0 to 3 with the values 1 to 4. Four options have 4! = 24 orders. With evenly spread orders, 400
// draws would miss one of them only about once in a million. The seeds are fixed, so every run
// checks the same draws.
TEST(ComprehensionRules, ShuffleIsAPermutationWithEveryOrderPossible) {
  for (int last : {0, 3}) {
    std::vector<std::vector<int>> seen;
    for (int seed = 1; seed <= 400; ++seed) {
      platform::Generator().Seed(seed);
      const auto order = Shuffle_Options(last);
      ASSERT_EQ(order.LBound(), 0);
      ASSERT_EQ(order.UBound(), last);
      std::vector<int> v;
      for (int i = 0; i <= last; ++i) v.push_back(order[i]);
      std::vector<int> sorted = v;
      std::sort(sorted.begin(), sorted.end());
      // Sorted, the values must be exactly 1 to last + 1, which rules out both repeats and gaps.
      for (int i = 0; i <= last; ++i) ASSERT_EQ(sorted[i], i + 1);
      if (std::find(seen.begin(), seen.end(), v) == seen.end()) seen.push_back(v);
    }
    EXPECT_EQ(seen.size(), last == 0 ? 1u : 24u) << "options " << last + 1;
  }
}

TEST(ComprehensionRules, ArrowKeysWrapAtBothEnds) {
  struct Case {
    int value, step, last, expected;
  } cases[] = {{0, -1, 4, 4}, {4, 1, 4, 0}, {2, 1, 4, 3}, {2, -1, 4, 1}, {0, 1, 0, 0}, {0, -1, 0, 0}};
  // The third value is the highest index, so 4 + 1 wraps to 0 and 0 - 1 to 4. With a single option
  // both steps stay at 0.
  for (const Case& c : cases) EXPECT_EQ(Wrap_Step(c.value, c.step, c.last), c.expected) << c.value << " " << c.step;
}

TEST(ComprehensionRules, PlayStartWalksBackToThePassageStart) {
  // Passages: 1-3, 4-5, 6; a third field 1 says the sentence goes on from the one before.
  platform::VbArray<Text_Range> ranges(1, 6);
  const std::int16_t goesOn[] = {0, 1, 1, 0, 1, 0};
  const std::int16_t next[] = {-1, -1, 0, -1, 0, 0};
  // The fourth value is -1 where the following sentence belongs to the same passage, and 0 on a
  // passage's last sentence.
  for (int k = 1; k <= 6; ++k) ranges[k] = {0, 0, goesOn[k - 1], next[k - 1]};
  struct Case {
    int slider, start;
  } cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 4}, {5, 4}, {6, 6}, {9, 9}};
  // Slider 3 walks back over 2 to 1, and 5 to 4. Slider 0 is raised to sentence 1, while 9 lies
  // past the table and comes back unchanged.
  for (const Case& c : cases) EXPECT_EQ(Play_Start_Range(ranges, c.slider), c.start) << "slider " << c.slider;
  // A sentence that goes on from one that does not go on stops after one step back.
  ranges[2].Continues_Next = 0;
  // Sentence 2 is still marked as going on from 1, yet the walk from 3 ends at 2.
  EXPECT_EQ(Play_Start_Range(ranges, 3), 2);
  // With an empty table there is nothing to walk, so the slider value itself is returned.
  EXPECT_EQ(Play_Start_Range(platform::VbArray<Text_Range>(), 3), 3);
}

TEST(ComprehensionRules, RecordingNumbersAndClipKeys) {
  struct Case {
    std::int16_t exercise, recording;
  } cases[] = {{6, 379}, {8, 380}, {358, 436}, {7, 0}, {17, 0}, {0, 0}};
  // An exercise without a recording of its own gives 0.
  for (const Case& c : cases) EXPECT_EQ(Recording_Number(c.exercise), c.recording) << c.exercise;
  // The key is the recording padded to three digits followed by the sentence padded to four, so 7
  // and 12 give 007 and 0012.
  EXPECT_EQ(Recording_Clip_Key(380, 4), "3800004");
  EXPECT_EQ(Recording_Clip_Key(7, 12), "0070012");
}

}  // namespace
