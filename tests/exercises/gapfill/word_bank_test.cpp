// The word bank of gap mode 3 on a loaded text: its slots and wrap rule, the
// gaps in view, the deal and when it is dealt anew, and a dropped word, right
// or wrong.
#include "gap_fixture.h"

#include "core/display_settings.h"
#include "exercise/exercise_end.h"
#include "exercise/score_items.h"
#include "exercises/gapfill/word_bank.h"
#include "platform/label.h"
#include "platform/services.h"
#include "support/fakes.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <set>

namespace {

// Checks how the bank is sized, dealt and used up. After plain sums on slots and tags, the fixture
// builds a generated text, loads it in mode 3 and builds the labels; a deal then ties visible
// labels to gaps, and a drop writes a word back into the text. Tests steer by scrolling the
// control and by setting Selected_Item and Dropped_Word before Place_Word_In_Gap. Results are read
// from globals such as Bank_View_Last and Open_Gap_List, so the text must be opened before any of
// them means anything.
TEST(WordBankRules, SlotsBudgetTagsAndWrapping) {
  EXPECT_EQ(Bank_Slots(6000, 400), 11);  // 6000 / 500 = 12 rows, the first under the template
  EXPECT_EQ(Bank_Slots(400, 400), -1);
  // The free slots are halved with ties going to the even number: 7 free give 3.5 and so 4, but 5
  // give 2.5 and so 2, and 1 gives 0. Truncating would fail the first row, rounding halves up the
  // second.
  struct { int slotCount, placed, budget; } budgets[] = {{10, 3, 4}, {10, 5, 2}, {10, 10, 0}, {10, 9, 0}, {10, 7, 2}};
  for (const auto& b : budgets) EXPECT_EQ(Upward_Budget(b.slotCount, b.placed), b.budget) << b.slotCount - b.placed << " free";
  EXPECT_EQ(Distractor_Tag(2), "Bluffi 2");
  EXPECT_EQ(Distractor_Of("Bluffi 2"), 2);
  EXPECT_EQ(Distractor_Of(" bluffi 0 "), 0);
  // A tag of digits alone belongs to a gap. The answer for it must be -1, because 0 is the number
  // of a real wrong word.
  EXPECT_EQ(Distractor_Of("12"), -1);
  // Both values are changed in place. The limit is 80 % of 2000, so a width of 1900 is cut to 1600
  // and the height doubles from 300 to 600.
  double width = 1900, height = 300;
  EXPECT_TRUE(Wrap_Bank_Label(2000, width, height));
  EXPECT_EQ(width, 1600);
  EXPECT_EQ(height, 600);
  width = 1600;
  EXPECT_FALSE(Wrap_Bank_Label(2000, width, height)) << "exactly 80 % still fits";
}

// Lines with a gap each ("w1" ..), then lines without gaps; with a heading
// line first, the first gap's line is not at the top of the view.
QByteArray Long_Text(int gaps, int tail, const char* extra, bool heading = false) {
  QByteArray text = "{\"kind\":\"tht\",\"number\":18,\"modes\":[3],\"text\":[";
  if (heading) text += "\"Rubrik\",";
  QByteArray details = "[";
  for (int i = 1; i <= gaps; ++i) {
    // The answer of gap i is "w" followed by i, so a caption alone tells a test which gap it
    // belongs to.
    text += (i > 1 ? "," : "") + QByteArray("\"Rad [w") + QByteArray::number(i) + "] slut.\"";
    details += (i > 1 ? "," : "") + QByteArray("{\"near\":[\"n") + QByteArray::number(i) + "\"]}";
  }
  for (int i = 0; i < tail; ++i) text += ",\"Tom rad.\"";
  // The extra text lands right after the gaps array, so it must be empty or start with a comma and
  // hold whole JSON members.
  return text + "],\"gaps\":" + details + "]" + extra + "}";
}

// Holds a fake window, the column and its labels for one test. Members are destroyed in reverse
// order, so labels goes before the column its template was created on.
class WordBank : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Display_Settings();
    Display_Settings.Sound_Settings.Feedback_Sounds = 0;
    column.resize(200, 400);
    labels.Create_Template(&column);
    // A fixed seed makes the shuffle the same on every run.
    platform::Generator().Seed(20261227);
    dialogs.Answer_All(platform::MsgResult::Ok);
  }
  // Score_Items is global and Open fills it through Init_Score_Items, so it is emptied here to
  // keep one test's items out of the next.
  void TearDown() override { Score_Items = {}; }
  void Open(const QByteArray& json, int viewHeight) {
    // The view height is set before loading because the gaps in view are measured against it.
    // Init_Score_Items needs the Gap_Count of the loaded text, so it has to follow Load.
    w.control.resize(600, viewHeight);
    gap_test::Load(w, gap_test::Record_Of(json.constData()), 3);
    Go_To_Gap(w, 3);
    Init_Score_Items(Gap_Count);
    Build_Word_Bank(w, &column, labels, 3);
  }
  void Deal() { Shuffle_Word_Bank(w, &column, labels); }
  // Caption and tag are joined in label order, so comparing two results shows whether a deal
  // changed anything. Index 0 is passed over, which is why tests count words as Count() - 1.
  std::vector<QString> Shown() const {
    std::vector<QString> shown;
    for (int i = 1; i < labels.Count(); ++i)
      if (labels[i]->Visible()) shown.push_back(labels[i]->Caption() + u'|' + labels[i]->Tag);
    return shown;
  }
  // Returns 0 when no visible label carries the gap's number; that is free to mean "none" since
  // the search starts at 1.
  int Label_Of(int gap) const {
    for (int i = 1; i < labels.Count(); ++i)
      if (labels[i]->Visible() && labels[i]->Tag == QString::number(gap)) return i;
    return 0;
  }
  void Scroll_To(long twips) { w.control.SetScrollPosY(twips); }

  test_support::FixedTextMeasure measure;
  test_support::ScriptedDialogs dialogs;
  gap_test::Fake_Gap_Window w;
  QWidget column;
  Word_Labels labels;
};

TEST_F(WordBank, TheGapsInViewStartAtTheViewsEdgeAndNeverAboveIt) {
  Open(Long_Text(40, 0, ""), 200);
  // -7 can be no list position, so it shows whether the call wrote to first.
  std::int16_t first = -7;
  const std::int16_t last = Open_Gaps_In_View(w, first);
  // The first line's top is 0, at the view's edge: its gap is the first in view.
  EXPECT_EQ(Gap_Screen_Position(w.control, Open_Gap_List[1], 2), 0);
  EXPECT_EQ(first, 1);
  EXPECT_GT(last, first);
  // The view is 200 pixels high and a pixel is 15 twips, so its lower edge is at 3000. The last
  // gap must start above that and the next one at or below it.
  EXPECT_LT(Gap_Screen_Position(w.control, Open_Gap_List[last], 2), 200 * 15);
  EXPECT_GE(Gap_Screen_Position(w.control, Open_Gap_List[last + 1], 2), 200 * 15);
  // Scrolled down, the lines above have negative tops and are passed over too.
  Scroll_To(Gap_Screen_Position(w.control, Open_Gap_List[10], 2) - 30);
  first = -7;
  Open_Gaps_In_View(w, first);
  EXPECT_EQ(first, 10);
  // With no gap in view the caller's value stays.
  Scroll_To(w.control.TextHeight());
  first = -7;
  // Sixty lines without gaps follow the three gaps, so scrolling to the end leaves every gap above
  // the view.
  Open(Long_Text(3, 60, ""), 200);
  Scroll_To(w.control.TextHeight());
  EXPECT_EQ(Open_Gaps_In_View(w, first), 0);
  EXPECT_EQ(first, -7);
}

TEST_F(WordBank, ADealHoldsTheGapsInViewTheWrongWordsAndTheGapsBelowUntilTheViewLeavesItsRange) {
  Open(Long_Text(40, 0, ",\"distractors\":[[\"bok\",\"kirja\"],[\" \",\"\"],[\"gul\",\"keltainen\"]]"), 200);
  ASSERT_GT(Bank_Slot_Count, 6);
  Deal();
  const auto dealt = Shown();
  EXPECT_EQ(int(dealt.size()), int(Bank_Slot_Count));
  std::int16_t first = 0;
  const int last = Open_Gaps_In_View(w, first);
  for (int p = 1; p <= last; ++p) EXPECT_NE(Label_Of(Open_Gap_List[p]), 0) << "gap in view " << p;
  // The empty wrong word is skipped; the others keep their own numbers.
  std::set<QString> wrong;
  for (const QString& s : dealt)
    if (s.contains("Bluffi")) wrong.insert(s);
  EXPECT_EQ(wrong, (std::set<QString>{"bok|Bluffi 0", "gul|Bluffi 2"}));
  // The slots left took the gaps just below the view.
  EXPECT_EQ(Bank_View_First, 1);
  // Two slots went to wrong words and the rest to gaps from position 1 on: with 10 slots the range
  // would be 1 to 8.
  EXPECT_EQ(Bank_View_Last, Bank_Slot_Count - 2);
  EXPECT_NE(Label_Of(Open_Gap_List[Bank_View_Last]), 0);
  // One column, 100 twips apart, 10 % in from the left.
  EXPECT_EQ(labels[1]->Left(), 300);
  EXPECT_NEAR(labels[2]->Top(), labels[1]->Top() + labels[1]->Height() + 100, 15);

  // A little scrolling inside the range changes nothing.
  Scroll_To(Gap_Screen_Position(w.control, Open_Gap_List[2], 2));
  Deal();
  EXPECT_EQ(Shown(), dealt);
  // One gap past it deals the bank anew around the new view.
  const int past = Bank_View_Last + 1;
  // The position is relative to the current scroll, which already stands at gap 2, so the gap
  // lands that much lower than 100 pixels from the top.
  Scroll_To(Gap_Screen_Position(w.control, Open_Gap_List[past], 2) - 100 * 15);
  Deal();
  EXPECT_GE(Bank_View_Last, past);
  EXPECT_NE(Label_Of(Open_Gap_List[past]), 0);
}

TEST_F(WordBank, NothingIsDealtWithNoGapInView) {
  Open(Long_Text(3, 60, ""), 200);
  Scroll_To(w.control.TextHeight());
  Deal();
  EXPECT_TRUE(Shown().empty());
  // List positions start at 1, so a last position of 0 is an empty range.
  EXPECT_EQ(Bank_View_Last, 0);
}

TEST_F(WordBank, AWrongWordEqualToAnAnswerIsOneLabelWhenTheBankHoldsEveryGap) {
  Open(Long_Text(3, 0, ",\"word_bank_scope\":\"1\",\"distractors\":[[\"w2\",\"\"],[\"bok\",\"\"]]"), 400);
  EXPECT_EQ(labels.Count() - 1, 4) << "two wrong words and two of the three answers";
  // Gap 2 has the answer "w2", which is also the first wrong word. The flag marks it as sharing
  // that label, leaving 2 + 3 - 1 = 4 labels.
  EXPECT_EQ(Gap_Fields[2].Shared_Word, -1);
  Deal();
  int w2 = 0;
  for (const QString& s : Shown()) w2 += s.startsWith("w2|");
  EXPECT_EQ(w2, 1);
  EXPECT_EQ(Bank_View_Last, 3);
}

TEST_F(WordBank, MoreWrongWordsThanSlotsFillTheSlotsWithThemAlone) {
  QByteArray many = ",\"distractors\":[";
  for (int k = 0; k < 40; ++k) many += (k ? ",[\"x" : "[\"x") + QByteArray::number(k) + "\",\"\"]";
  // Bank_Slot_Count is read straight after Open, so the column must be made low before it.
  column.resize(200, 100);
  Open(Long_Text(3, 0, many + "]"), 200);
  ASSERT_GT(Bank_Slot_Count, 0);
  Deal();
  const auto shown = Shown();
  EXPECT_EQ(int(shown.size()), int(Bank_Slot_Count));
  for (const QString& s : shown) EXPECT_TRUE(s.contains("Bluffi")) << s.toStdString();
}

TEST_F(WordBank, ARightWordFillsItsGapAndItsLabelTakesTheNextGapOutsideTheRange) {
  Open(Long_Text(40, 0, ""), 200);
  Deal();
  const int g = Open_Gap_List[3];
  Selected_Item = static_cast<std::int16_t>(Label_Of(g));
  ASSERT_NE(Selected_Item, 0);
  // Read before the drop, since placing the word hands the label to this gap and may move the
  // range.
  const int beyond = Open_Gap_List[Bank_View_Last + 1];
  Dropped_Word = labels[Selected_Item]->Caption();
  EXPECT_EQ(Place_Word_In_Gap(w, labels, g), -1);
  EXPECT_TRUE(Dropped_Word.isEmpty());
  EXPECT_EQ(Gap_Fields[g].Answered_Right, -1);
  EXPECT_EQ(gap_test::Gap_Text(w, g), "w3");
  EXPECT_EQ(labels[Selected_Item]->Tag, QString::number(beyond));
  EXPECT_EQ(labels[Selected_Item]->Caption(), QStringLiteral("w%1").arg(beyond));
  EXPECT_EQ(Active_Gap, Next_Open_Gap(g));
}

TEST_F(WordBank, TheLastWordsCloseTheBankUpAndTheLastLabelGoes) {
  Open(Long_Text(3, 0, ",\"distractors\":[[\"bok\",\"\"]]", true), 400);
  Deal();
  // Index 0, three answers and one wrong word.
  ASSERT_EQ(labels.Count(), 5);
  for (int k = 1; k <= 3; ++k) {
    const int g = Open_Gap_List[k];
    Selected_Item = static_cast<std::int16_t>(Label_Of(g));
    ASSERT_NE(Selected_Item, 0) << g;
    const int picked = Selected_Item;
    std::vector<QString> after;
    // The captions behind the picked label are kept to prove that each moves up exactly one place,
    // with no new shuffle.
    for (int i = picked + 1; i < labels.Count(); ++i) after.push_back(labels[i]->Caption());
    Dropped_Word = labels[picked]->Caption();
    ASSERT_EQ(Place_Word_In_Gap(w, labels, g), -1);
    EXPECT_EQ(labels.Count(), 5 - k);
    for (std::size_t j = 0; j < after.size(); ++j) EXPECT_EQ(labels[picked + int(j)]->Caption(), after[j]);
    // The slot count has to shrink with the labels, or a walk over the slots would run past the
    // last one.
    EXPECT_LE(Bank_Slot_Count, labels.Count() - 1);
  }
  EXPECT_EQ(labels[1]->Caption(), "bok");
}

TEST_F(WordBank, AWrongWordShowsOnTheWrongColourUntilTheTimerTakesItBack) {
  Open(Long_Text(4, 0, ",\"distractors\":[[\"bok\",\"\"]]", true), 400);
  Deal();
  const int g = Open_Gap_List[2];
  const QString blank = gap_test::Gap_Text(w, g);
  for (const QString& word : {QStringLiteral("bok"), QStringLiteral("n2")}) {  // a wrong word, an off-level form
    Selected_Item = 0;
    // No label shows "n2", so the label "w1" is picked in its place while Dropped_Word carries the
    // near form of gap 2.
    for (int i = 1; i < labels.Count(); ++i)
      if (labels[i]->Caption() == (word == "bok" ? "bok" : "w1")) Selected_Item = static_cast<std::int16_t>(i);
    ASSERT_NE(Selected_Item, 0);
    labels[Selected_Item]->Set_ForeColor(Selected_Colour);
    Dropped_Word = word;
    EXPECT_EQ(Place_Word_In_Gap(w, labels, g), 0);
    EXPECT_EQ(Flash_Item, g);
    EXPECT_EQ(gap_test::Gap_Text(w, g), word);
    // The second character is probed because it lies inside both "bok" and "n2".
    w.control.SetSelStart(Gap_Fields[g].Start + 1);
    w.control.SetSelLength(1);
    EXPECT_EQ(w.control.TextBkColor(), Wrong_Colour);
    EXPECT_EQ(labels[Selected_Item]->ForeColor(), std::uint32_t(Wrong_Colour));
    EXPECT_EQ(w.timerIntervals.back(), 500);
    // The test calls the take-back itself instead of waiting the 500 ms.
    Take_Back_Wrong_Word(w, labels);
    EXPECT_EQ(Flash_Item, -1);
    EXPECT_EQ(gap_test::Gap_Text(w, g), blank);
    EXPECT_EQ(labels[Selected_Item]->ForeColor(), std::uint32_t(Selected_Colour));
    // The gap stays open, so the second word meets the same state as the first.
    EXPECT_EQ(Gap_Fields[g].Answered_Right, 0);
  }
  EXPECT_TRUE(dialogs.Shown_Boxes().empty()) << "a dropped off-level form is only wrong";
}

}  // namespace
