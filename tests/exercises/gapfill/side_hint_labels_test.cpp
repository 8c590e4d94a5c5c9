// The hint labels of gap mode 1: the lines a caption wraps to, the hint
// text, the numbering, and the labels kept level with their gaps' lines.
#include "gap_fixture.h"

#include "core/display_settings.h"
#include "exercises/gapfill/side_hint_labels.h"
#include "platform/label.h"
#include "support/fakes.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The fake measure: a character is half the point size wide (pixels), so
// at 10 points a character is 75 twips.
TEST(CountCaptionLines, WrapsAtTheWidthAndLowersTheSizeForAWordTooWide) {
  test_support::FixedTextMeasure measure;
  platform::Label label;
  label.Set_FontName(QStringLiteral("Arial"));
  // The expected size is what the call leaves in its size argument, which it may lower. At 20
  // points 26 letters take 3900 twips; at 10 points they take 1950 and fit in 2000, while 11
  // points would need 2145. At 8 points a letter is 60 twips, so 52 letters need 3120 and still
  // exceed 1000.
  struct Case {
    const char* text;
    int width;
    double size, lines, sizeAfter;
  } cases[] = {
      {"abc def", 3000, 10, 1, 10},
      {"", 3000, 10, 1, 10},
      {"aaaa bbbb cccc", 700, 10, 2, 10},        // "aaaa bbbb" is 675 twips
      {"aaaa bbbb cccc dddd", 700, 10, 2, 10},
      {"aaaa bbbb cccc d", 500, 10, 3, 10},
      {"abcdefghijklmnopqrstuvwxyz", 2000, 20, 1, 10},  // 3900 twips at 20: lowered to fit
      // Too wide even at 8 points: the word takes a line of its own.
      {"x abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz y", 1000, 10, 3, 8},
      {"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz", 1000, 10, 1, 8},
  };
  for (const Case& c : cases) {
    // A copy, because the call writes the lowered size back through it.
    double size = c.size;
    EXPECT_EQ(Count_Caption_Lines(label, QString::fromUtf8(c.text), c.width, size), c.lines) << c.text;
    EXPECT_EQ(size, c.sizeAfter) << c.text;
  }
}

// Gaps 1 and 2 share a paragraph to force stacking. The stray spaces in the second and third hints
// test the trimming and the spaces kept inside brackets.
constexpr char kHints[] = R"json({"kind":"tht","number":19,"modes":[1],"text":[
  "Jag [heter] Lisa och jag [bor] i Åbo.", "Min [bror] heter Olle.", "Vi [har] en katt."],
  "gaps":[{"hint":"nimeni on"},{"hint":" asun "},{"hint":"( veljeni )"},{"hint":"meillä on"}]})json";

// The column is declared before the labels, so it is destroyed after them and their parent widget
// outlives them.
class SideHints : public ::testing::Test {
 protected:
  // The display settings are shared by all tests, so they are reset first. The template must exist
  // before Open builds the labels from it.
  void SetUp() override {
    Reset_Display_Settings();
    column.resize(200, 400);
    labels.Create_Template(&column);
  }
  // The control gets its size before the text is loaded, since the gap positions depend on its
  // layout. Set Number_Items before calling this, because the captions are made here.
  void Open(const char* json, int viewHeight = 400) {
    w.control.resize(600, viewHeight);
    Exercise_Record record = gap_test::Record_Of(json);
    gap_test::Load(w, record, 1);
    Go_To_Gap(w, 1);
    Build_Side_Hint_Labels(w, &column, labels, 1);
  }
  // In twips from the top of the view, so the value changes with each scroll and must be read
  // again afterwards.
  long Line_Top(int gap) { return Gap_Screen_Position(w.control, gap, 2); }

  test_support::FixedTextMeasure measure;
  gap_test::Fake_Gap_Window w;
  QWidget column;
  Word_Labels labels;
};

TEST_F(SideHints, OneNumberedLabelAGapLevelWithItsLineStackedOnASharedLine) {
  Display_Settings.Number_Items = 1;
  Open(kHints);
  // Four hints plus the template at index 0, which stays hidden.
  ASSERT_EQ(labels.Count(), 5);
  EXPECT_EQ(labels[1]->Caption(), "(1) nimeni on");
  EXPECT_EQ(labels[2]->Caption(), "(2) asun");
  EXPECT_EQ(labels[3]->Caption(), QString("(3) (") + QChar(0xA0) + "veljeni" + QChar(0xA0) + ")");
  EXPECT_EQ(Gap_Fields[3].Bank_Word, "3");
  EXPECT_FALSE(labels[0]->Visible());
  EXPECT_EQ(labels[1]->Left(), 150);
  EXPECT_EQ(labels[1]->Top(), Line_Top(1));
  EXPECT_EQ(labels[2]->Top(), labels[1]->Top() + labels[1]->Height()) << "second gap of the same line";
  // Label 3 starts at its own line or below label 2, whichever is lower, give or take one pixel
  // (15 twips).
  EXPECT_GE(labels[3]->Top(), std::max(Line_Top(3), long(labels[2]->Top() + labels[2]->Height()) - 15));
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(labels[i]->Visible());
}

TEST_F(SideHints, UnnumberedHintsAndALabelTooWideForTheColumnWraps) {
  Display_Settings.Number_Items = 0;
  column.resize(100, 400);
  Open(R"({"kind":"tht","number":19,"modes":[1],"text":["Jag [heter] Lisa."],
          "gaps":[{"hint":"min mamma och min pappa och min bror"}]})");
  platform::Label* l = labels[1];
  EXPECT_EQ(l->Caption(), "min mamma och min pappa och min bror");
  EXPECT_FALSE(l->AutoSize());
  // The column's 100 pixels are 1500 twips; less 300 for the margins, the label gets 1200.
  EXPECT_EQ(l->Width(), 100 * 15 - 300);
  // At 10 points the bound is 2 * 187.5 - 15 = 360 twips, just under two lines.
  EXPECT_GT(l->Height(), 2 * (l->FontSize() * 1.25 * 15) - 15) << "several lines high";
}

TEST_F(SideHints, LabelsAboveTheViewHideAndSolvedOnesHideOnlyWithHiddenHints) {
  QByteArray text = R"({"kind":"tht","number":19,"modes":[1],"text":["Jag [heter] Lisa.")";
  // Thirty filler paragraphs push the second gap far below the 150-pixel view.
  for (int i = 0; i < 30; ++i) text += ",\"Tom rad.\"";
  text += R"(,"Vi [har] en katt."],"gaps":[{"hint":"nimeni on"},{"hint":"meillä on"}]})";
  Open(text.constData(), 150);
  EXPECT_TRUE(labels[2]->Visible()) << "below the view the column clips it";
  w.control.SetScrollPosY(Line_Top(2) - 300);
  Place_Word_Labels(w, labels);
  EXPECT_FALSE(labels[1]->Visible());
  EXPECT_TRUE(labels[2]->Visible());
  EXPECT_EQ(labels[2]->Top(), Line_Top(2));

  // Solving the gap alone must not hide its label; the same placement is run with Hide_Hint off
  // and then on to show that both are needed.
  Gap_Fields[2].Answered_Right = -1;
  Hide_Hint = 0;
  Place_Word_Labels(w, labels);
  EXPECT_TRUE(labels[2]->Visible());
  Hide_Hint = -1;
  Place_Word_Labels(w, labels);
  EXPECT_FALSE(labels[2]->Visible());
  EXPECT_FALSE(labels[2]->Enabled());
}

}  // namespace
