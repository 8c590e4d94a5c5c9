// The runtime gap table: building it from the text's fields, blanks and
// numbers, searches in text order, codes, options, ranges after edits, clip keys.
#include "gap_fixture.h"

#include "exercises/gapfill/inline_choices.h"
#include "exercises/gapfill/option_labels.h"
#include "exercise/exercise_end.h"
#include "exercise/score_items.h"
#include "platform/label.h"

#include <QWidget>
#include "platform/services.h"

#include "core/display_settings.h"
#include "core/program_settings.h"
#include "support/fakes.h"
#include "support/found_inputs.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace gap_test;

namespace {

// Checks the gap engine on small texts whose results can be worked out by hand. The engine keeps
// its state in globals such as Gap_Fields, Gap_Mode, Open_Gap_List and Current_Exercise_Record, so
// a test has to set what it depends on and put back settings that would disturb the next. Searches
// and range shifts run on records filled in by Gaps; the text tests call Load, which resets the
// engine and builds the table, and then Go_To_Gap or Build_Inline_Choices, which rewrite the text.
// The fake window passes the control's signals to the engine, so edits update the table.
const char* kThreeGaps = R"({"kind":"tht","number":5,
  "text":["Jag [heter] Emma. Jag [bor] i - Åbo.", "Vi [har] en hund."],
  "gaps":[{},{},{}]})";

class GapTable : public ::testing::Test {
 protected:
  void SetUp() override { Reset_Display_Settings(); Display_Settings.Number_Items = 0; }
  Fake_Gap_Window w;
};

// Type 7 spreads over modes 2 to 4, and its subtypes 0 and 5 share mode 2 with subtype 1. In type
// 8, subtype 1 alone gives mode 5.
TEST(GapMode, FollowsTypeAndSubtype) {
  struct Case { std::int16_t type, sub, mode; };
  for (const Case c : {Case{6, 1, 0}, {6, 2, 1}, {6, 3, 0}, {7, 0, 2}, {7, 1, 2}, {7, 2, 3}, {7, 3, 4}, {7, 5, 2},
                       {8, 0, 6}, {8, 1, 5}, {8, 2, 6}, {9, 4, 9}, {10, 1, 0}, {11, 2, 0}})
    EXPECT_EQ(Gap_Mode_From_Exercise_Type(c.type, c.sub), c.mode) << c.type << "/" << c.sub;
  EXPECT_EQ(Gap_Mode_Section(4), "Cloze3");
  EXPECT_EQ(Gap_Mode_Section(7), "");
}

TEST(GapConfig, KeyIsOnWhenItReadsAsANumberOtherThanZero) {
  test_support::TempFolder folder;
  Data_Folder = folder.Path();
  EXPECT_EQ(Read_Gap_Config(0, "Poista_Numerointi"), 0);  // no file
  // The file appears only after the first read, so the expectations below also need that earlier
  // miss not to be remembered.
  folder.Write("Aukkocfg.ini",
               "[Aukko1]\nA=1\nB=-1\nC=2 \nD=0\nE=kyllä\nF=\n[Cloze2]\nA=1\n");
  for (const char* on : {"A", "B", "C"}) EXPECT_EQ(Read_Gap_Config(0, on), -1) << on;
  for (const char* off : {"D", "E", "F", "G"}) EXPECT_EQ(Read_Gap_Config(0, off), 0) << off;
  EXPECT_EQ(Read_Gap_Config(3, "A"), -1);
  EXPECT_EQ(Read_Gap_Config(2, "A"), 0);   // section of another mode
  EXPECT_EQ(Read_Gap_Config(7, "A"), 0);   // a mode without a section
  // The folder is deleted with the test, so the global path must not go on pointing at it.
  Data_Folder.clear();
}

// Number_Items 1 turns numbers on and 0 turns them off whatever the exercise says; 2 leaves it to
// the exercise. There option 1 means on, 3 means off, and 2 follows Numbering_Default, which is
// why mode 1 changes from 0 to -1 when the default does.
TEST(GapConfig, NumberingSettingDecidesBeforeTheExercise) {
  Reset_Display_Settings();
  Current_Exercise_Record = Exercise_Record{};
  auto& o = Current_Exercise_Record.Settings.Family_Options;
  o[0].Numbering_Option(0) = 1;  // mode 0
  o[0].Numbering_Option(1) = 2;  // mode 1
  o[1].Numbering_Option(2) = 3;  // mode 4
  Display_Settings.Number_Items = 1;
  EXPECT_EQ(Gap_Option(4), -1);
  Display_Settings.Number_Items = 0;
  EXPECT_EQ(Gap_Option(0), 0);
  Display_Settings.Number_Items = 2;
  Numbering_Default = 0;
  EXPECT_EQ(Gap_Option(0), -1);
  EXPECT_EQ(Gap_Option(1), 0);
  Numbering_Default = -1;
  EXPECT_EQ(Gap_Option(1), -1);
  EXPECT_EQ(Gap_Option(4), 0);
  EXPECT_EQ(Gap_Option(9), 0);
  Reset_Display_Settings();
}

// The number is the one right after the first "#", so V#12#3 gives 12 and not 3. A code without
// "#" is read as it stands, a "%" ahead of the "#" gives 0, and so does a code without digits.
TEST(GapCodes, ParseHashNumber) {
  struct Case { const char* code; std::int16_t n; };
  for (const Case c : {Case{"O#12", 12}, {"V#12#3", 12}, {"#7%", 7}, {"#7%x", 7}, {"12%#3", 0}, {"42", 42},
                       {"abc", 0}, {"", 0}, {"#", 0}})
    EXPECT_EQ(Parse_Hash_Number(c.code), c.n) << c.code;
}

// Records 1..n with the given starts and ends.
void Gaps(std::initializer_list<std::pair<int, int>> ranges) {
  Reset_Gap_Engine();
  // Record 0 is kept as a placeholder; gaps count from 1, which lets the searches return 0 for
  // "none".
  Gap_Fields.ReDim(0, int(ranges.size()));
  int i = 1;
  for (const auto& [s, e] : ranges) {
    Gap_Fields[i].Closed = 0;
    Gap_Fields[i].Start = s;
    Gap_Fields[i].End = e;
    ++i;
  }
}

// Outside mode 5 a gap covers the positions after its start up to and including its end: with 10
// to 14, position 10 is outside and 14 inside. In mode 5 the start counts as well.
TEST(GapSearch, PositionBelongsToTheGapItEnds) {
  Gaps({{10, 14}, {14, 18}});
  Gap_Mode = 0;
  EXPECT_EQ(Gap_At_Position(10), 0);
  EXPECT_EQ(Gap_At_Position(11), 1);
  EXPECT_EQ(Gap_At_Position(14), 1);  // touching gaps: the first
  EXPECT_EQ(Gap_At_Position(15), 2);
  EXPECT_EQ(Gap_At_Position(19), 0);
  Gap_Mode = 5;
  Gaps({{0, 0}, {10, 14}});
  // Gaps resets the engine first, so the mode is set again after it.
  Gap_Mode = 5;
  EXPECT_EQ(Gap_At_Position(10), 2);  // both ends of a choice
  EXPECT_EQ(Gap_At_Position(0), 1);   // a retired choice only at 0
  EXPECT_EQ(Gap_At_Position(5), 0);
}

TEST(GapSearch, NextAndPreviousWrapInTextOrder) {
  // Text order is 2, 3, 1 here: the searches go by Start, not by record number.
  Gaps({{30, 34}, {10, 14}, {20, 24}});
  EXPECT_EQ(Next_Open_Gap(2), 3);
  EXPECT_EQ(Next_Open_Gap(1), 2);  // wraps to the first in the text
  EXPECT_EQ(Previous_Open_Gap(2), 1);
  EXPECT_EQ(Previous_Open_Gap(3), 2);
  EXPECT_EQ(Next_Open_Gap(0), 2);      // record 0 starts at 0
  EXPECT_EQ(Previous_Open_Gap(0), 1);
  Gap_Fields[2].Answered_Right = -1;
  Gap_Fields[3].Closed = -1;
  EXPECT_EQ(Next_Open_Gap(1), 1);  // the one left is itself
  Gap_Fields[1].Answered_Right = -1;
  // With every gap closed or answered there is nothing to go to, and both directions say so with
  // 0.
  EXPECT_EQ(Next_Open_Gap(1), 0);
  EXPECT_EQ(Previous_Open_Gap(1), 0);
  Gaps({{0, 4}, {10, 14}});
  EXPECT_EQ(Previous_Open_Gap(2), 2);  // a gap at 0 is never found backwards
}

TEST(GapSearch, AddGapReusesAFreeRecordElseGrowsByOne) {
  // A record whose start and end are both 0 is free. "abc" at 40 takes record 1 and ends at 40 + 3
  // = 43; "de" finds no free record, so the table grows to 3.
  Gaps({{0, 0}, {10, 14}});
  EXPECT_EQ(Add_Gap("abc", 40), 1);
  EXPECT_EQ(Gap_Fields[1].End, 43);
  EXPECT_EQ(Add_Gap("de", 50), 3);
  EXPECT_EQ(Gap_Fields.UBound(), 3);
  EXPECT_EQ(Gap_Fields[3].Closed, 0);
}

TEST(GapSearch, ListingSortsByStartAndNumbersOnlyRealItems) {
  Current_Exercise_Record = Record_Of(R"({"kind":"tht","number":1,"text":["[a] [b]"],"gaps":[{},{}]})");
  Gaps({{20, 24}, {10, 14}});
  Add_Gap("x", 5);  // a record past the items (an inline choice)
  Current_Exercise_Record.Items[1].Order_Number() = 0;
  List_Open_Gaps();
  ASSERT_EQ(Open_Gap_List.UBound(), 3);
  EXPECT_EQ(Open_Gap_List[1], 3);
  EXPECT_EQ(Open_Gap_List[2], 2);
  EXPECT_EQ(Open_Gap_List[3], 1);
  // The order number is the place in the whole list. The added record takes place 1, so items 2
  // and 1 get 2 and 3, and no item has number 1.
  EXPECT_EQ(Current_Exercise_Record.Items[2].Order_Number(), 2);
  EXPECT_EQ(Current_Exercise_Record.Items[1].Order_Number(), 3);
  EXPECT_EQ(Current_Exercise_Record.Items.UBound(), 2);  // nothing written past the items
}

TEST(GapRanges, ClipRangeAfterAnInsertion) {
  struct Case { long at; std::int16_t start, end; };
  // Three characters go in. A range of 10 to 20 grows when they land inside it or on either end;
  // at 5 both ends move, and at 21 neither does.
  for (const Case c : {Case{15, 10, 23}, {10, 10, 23}, {20, 10, 23}, {5, 13, 23}, {21, 10, 20}}) {
    Current_Exercise_Record = Exercise_Record{};
    Current_Exercise_Record.Ranges.Clip_Ranges.ReDim(1, 1);
    Current_Exercise_Record.Ranges.Clip_Ranges[1] = {10, 20, 0, 0};
    Gaps({});
    Shift_Ranges_After_Edit(c.at, 100, 103);
    EXPECT_EQ(Current_Exercise_Record.Ranges.Clip_Ranges[1].Start, c.start) << c.at;
    EXPECT_EQ(Current_Exercise_Record.Ranges.Clip_Ranges[1].End, c.end) << c.at;
  }
}

TEST(GapRanges, EngineTextAtAGapStartMovesTheGapTheLearnersGrowsIt) {
  struct Case { long at, before, after; bool engine; int start, end; };
  // Text put in exactly at an end is what tells the two apart: at 10 the learner's letter makes
  // the gap 10 to 15, while the engine's four characters push it to 14 to 18; at 14 the learner's
  // grows it and the engine's stays outside. Inside the gap both make it grow, and two characters
  // deleted at 5 move it back to 8 to 12.
  for (const Case c : {Case{10, 100, 101, false, 10, 15}, {10, 100, 104, true, 14, 18}, {14, 100, 101, false, 10, 15},
                       {14, 100, 104, true, 10, 14}, {12, 100, 102, true, 10, 16}, {5, 100, 98, false, 8, 12}}) {
    Current_Exercise_Record = Exercise_Record{};
    Gaps({{10, 14}});
    Engine_Inserting_Text = c.engine ? -1 : 0;
    Shift_Ranges_After_Edit(c.at, c.before, c.after);
    EXPECT_EQ(Gap_Fields[1].Start, c.start) << c.at << " " << c.engine;
    EXPECT_EQ(Gap_Fields[1].End, c.end) << c.at << " " << c.engine;
  }
  // A global: left at -1 it would make later edits count as the engine's own.
  Engine_Inserting_Text = 0;
}

TEST(GapRanges, PositionsSaturateAtTheSixteenBitBounds) {
  Current_Exercise_Record = Exercise_Record{};
  Current_Exercise_Record.Ranges.Clip_Ranges.ReDim(1, 1);
  Current_Exercise_Record.Ranges.Clip_Ranges[1] = {32000, 32700, 0, 0};
  Gaps({});
  // The start would become 33000 and the end 33700; both stop at 32767 instead of wrapping to
  // negative positions.
  Shift_Ranges_After_Edit(10, 0, 1000);
  EXPECT_EQ(Current_Exercise_Record.Ranges.Clip_Ranges[1].Start, 32767);
  EXPECT_EQ(Current_Exercise_Record.Ranges.Clip_Ranges[1].End, 32767);
}

// Both ends belong to a range, so 30 is still in the second one and 31 in none. Position 15 lies
// in both, and the lower index wins.
TEST(GapRanges, FirstCoveringRangeIsFound) {
  Current_Exercise_Record = Exercise_Record{};
  Current_Exercise_Record.Ranges.Clip_Ranges.ReDim(1, 2);
  Current_Exercise_Record.Ranges.Clip_Ranges[1] = {0, 20, 0, 0};
  Current_Exercise_Record.Ranges.Clip_Ranges[2] = {10, 30, 0, 0};
  EXPECT_EQ(Find_Range_At_Caret(3, 15), 1);
  EXPECT_EQ(Find_Range_At_Caret(3, 30), 2);
  EXPECT_EQ(Find_Range_At_Caret(3, 31), 0);
}

TEST(GapSoundKeys, ItemAnswerAndContextClips) {
  Current_Exercise_Record = Record_Of(R"({"kind":"tht","number":12,"text":["[a] [b] [c] [d] [e] [f] [hund|hunden]"],
    "gaps":[{},{},{},{},{},{},{}]})");
  auto& item = Current_Exercise_Record.Items[7];
  std::int16_t alt = 2;
  QString none;
  // Built keys are zero-padded: the exercise in three digits, then either the item in four, or the
  // item and the alternative in three each.
  EXPECT_EQ(Gap_Sound_Key(7, 1, alt, none), "0120007");
  EXPECT_EQ(Gap_Sound_Key(7, 3, alt, none), "012007002");
  alt = 1;
  EXPECT_EQ(Gap_Sound_Key(7, 2, alt, none), "012007001");  // no context clip number
  item.Alternatives[0].Context_Clip = 345;
  EXPECT_EQ(Gap_Sound_Key(7, 2, alt, none), "345");
  EXPECT_EQ(Gap_Sound_Key(7, 3, alt, none), "012007001");  // the answer has no number of its own
  QString typed = QString("hunde") + QChar(0xA0);
  alt = 1;
  // Typed text and alternative are both written back: the trailing no-break space is taken off,
  // and alt goes from 1 to 2 because "hunden" is picked.
  EXPECT_EQ(Gap_Sound_Key(7, 3, alt, typed), "012007002");  // nearest accepted form
  EXPECT_EQ(alt, 2);
  EXPECT_EQ(typed, "hunde");
  alt = 1;
  QString exact = "hund";
  Gap_Sound_Key(7, 3, alt, exact);
  EXPECT_EQ(alt, 1);
  item.Choices.ReDim(1, 2);
  item.Choices[2].Clip = 777;
  // From 201 on, the alternative means a wrong choice: 202 is the second, whose own clip number
  // 777 becomes the key. The first has no number, so 201 goes into a built key.
  alt = 202;
  EXPECT_EQ(Gap_Sound_Key(7, 3, alt, none), "777");
  alt = 201;
  EXPECT_EQ(Gap_Sound_Key(7, 3, alt, none), "012007201");
  alt = 3;
  EXPECT_EQ(Gap_Sound_Key(0, 3, alt, none), "012000003");  // a distractor word
}

TEST(GapLayoutRules, ZoomAndScrollDeadBand) {
  EXPECT_EQ(Gap_Text_Zoom(14899.2, 12038.4, 1152, 576), 119);
  // One step of the bar stands for a hundred of the text's scroll, so 50 asks for 5000. A result
  // of -1 means leave the text where it is: 5025 is close enough to 5000 for that, 5100 is not.
  EXPECT_EQ(Scroll_Target(0, 5000, true), 0);
  EXPECT_EQ(Scroll_Target(50, 5025, true), -1);   // 1.005: stays
  EXPECT_EQ(Scroll_Target(50, 5100, true), 5000);  // 1.02: moved
  EXPECT_EQ(Scroll_Target(50, 4950, true), -1);    // 0.99 inside
  EXPECT_EQ(Scroll_Target(50, 5100, false), 0);
}

TEST(GapLayoutRules, TheTextsScrollSetsTheBarAndTheBarsEndHoldsTheText) {
  // The second number in bar is where to move the text, with -1 for leaving it. 1260 / 100 = 12.6
  // gives 13 on the bar; only when the text reaches the bar's end, 40 * 100 = 4000, is it moved as
  // well.
  struct Case {
    long text;
    int max;
    Bar_Position bar;
  };
  const Case cases[] = {
      {0, 40, {0, -1}},
      {1260, 40, {13, -1}},     // the nearest hundredth, not the one below
      {1250, 40, {12, -1}},     // halves to the even one
      {3949, 40, {39, -1}},
      {3990, 40, {40, -1}},     // rounded up to the end, but short of it: the text stays
      {4000, 40, {40, 4000}},
      {4049, 40, {40, 4000}},   // past the end: brought back to it
      {300, 0, {0, 0}},         // a bar without room holds the text at the top
  };
  for (const Case& c : cases) EXPECT_EQ(Bar_For_Text(c.text, c.max), c.bar) << c.text << " " << c.max;
}

TEST_F(GapTable, FieldsBecomeBlueGapsAndLeaveTheText) {
  Load(w, Record_Of(kThreeGaps), 0);
  EXPECT_EQ(Gap_Count, 3);
  EXPECT_EQ(w.control.FieldNext(0, 0), 0);
  EXPECT_EQ(Gap_Text(w, 1), "heter");
  EXPECT_EQ(Gap_Text(w, 2), "bor");
  EXPECT_EQ(Gap_Fields[1].Code, "#1");
  EXPECT_EQ(Gap_Fields[3].Answer_Text, "har");
  // Colour and underline are read from the selection, so one letter inside the gap is selected
  // first.
  w.control.SetSelStart(Gap_Fields[2].Start);
  w.control.SetSelLength(1);
  EXPECT_EQ(w.control.ForeColor(), Gap_Text_Colour);
  EXPECT_EQ(w.control.FontUnderline(), 2);
  ASSERT_EQ(Open_Gap_List.UBound(), 3);
  EXPECT_EQ(Current_Exercise_Record.Items[3].Order_Number(), 3);
}

TEST_F(GapTable, ItemsThatAreNoGapStayBlackAndADashGoes) {
  Exercise_Record r = Record_Of(R"({"kind":"tht","number":5,
    "text":["Jag [heter] Emma[-] och [bor] i [Åbo]."],
    "gaps":[{},{"modes":[2]},{},{}]})");
  r.Items[4].Exclusion_Flag_1 = 1;
  r.Items[3].Exclusion_Flag_2 = 1;  // only the first flag excludes here
  Load(w, r, 0);
  // Items 1 and 3 remain: item 2 is meant for mode 2 only, and item 4 carries the first exclusion
  // flag. The records of the other two stay in the table as closed, so a gap's index is still its
  // item's number.
  EXPECT_EQ(Gap_Count, 2);
  EXPECT_EQ(w.control.Text(), "Jag heter Emma och bor i Åbo.");
  EXPECT_EQ(Gap_Fields[2].Closed, -1);
  EXPECT_EQ(Gap_Fields[4].Closed, -1);
  EXPECT_EQ(Gap_Text(w, 3), "bor");
  w.control.SetSelStart(w.control.Text().indexOf("Åbo"));
  w.control.SetSelLength(1);
  EXPECT_EQ(w.control.ForeColor(), 0);
  EXPECT_EQ(w.control.FontUnderline(), 0);
}

TEST_F(GapTable, FieldIdsNameTheItemsWhateverTheOrder) {
  // The second item stands first in the text.
  Exercise_Record r = Record_Of(R"({"kind":"tht","number":5,"text":["[ett] och [två]"],"gaps":[{},{}]})");
  QByteArray rtf = r.Rich_Text_Bytes();
  // Swaps the ids 1 and 2 by way of 9. Without the detour both fields would carry the same id
  // after the first step, and the next one would change them together.
  rtf.replace("\\lumid1 ", "\\lumid9 ").replace("\\lumid2 ", "\\lumid1 ").replace("\\lumid9 ", "\\lumid2 ");
  r.Set_Rich_Text(rtf);
  Load(w, r, 0);
  EXPECT_EQ(Gap_Text(w, 2), "ett");
  EXPECT_EQ(Gap_Text(w, 1), "två");
  // The list goes by place in the text and the record by field id: "ett" comes first but stays
  // record 2.
  EXPECT_EQ(Open_Gap_List[1], 2);
  EXPECT_EQ(Current_Exercise_Record.Items[2].Order_Number(), 1);
  EXPECT_EQ(Current_Exercise_Record.Items[1].Order_Number(), 2);
}

TEST_F(GapTable, AFieldNamingNoItemStaysText) {
  Exercise_Record r = Record_Of(R"({"kind":"tht","number":5,"text":["[ett] och [två]"],"gaps":[{},{}]})");
  QByteArray rtf = r.Rich_Text_Bytes();
  // The record has two items, so id 40 names none: its field mark goes, its words stay, and it is
  // not counted as a gap.
  rtf.replace("\\lumid2 ", "\\lumid40 ");
  r.Set_Rich_Text(rtf);
  Load(w, r, 0);
  EXPECT_EQ(Gap_Count, 1);
  EXPECT_EQ(w.control.Text(), "ett och två");
  EXPECT_EQ(w.control.FieldNext(0, 0), 0);
}

// The table reaches the last item that a field of the text names, whatever
// the record's stored bounds say: a damaged record with no items and a lower
// bound of five million took a table of 960 MB.
TEST_F(GapTable, TheTableFollowsTheItemsTheTextNames) {
  test_support::TempFolder dir;
  Exercise_Folder = dir.Path();
  Product_Code = QStringLiteral("qal");
  dir.Write(QStringLiteral("qal001.tht"),
            test_support::Found_Input(QStringLiteral("gap_table"), QStringLiteral("gap-record-huge-lower-bound.tht")));
  ASSERT_TRUE(Load_Exercise_Record(1));
  ASSERT_EQ(Current_Exercise_Record.Items.LBound(), 5'000'000);
  Load(w, Current_Exercise_Record, 0);
  EXPECT_EQ(Gap_Count, 0);
  EXPECT_EQ(Gap_Fields.UBound(), 0);
  // With no gaps there is no answer width to average, and the blank must still be made without an
  // exception.
  EXPECT_NO_THROW(Gap_Blank(w, 0));

  // Items past the text's last field take no place; the gaps are as ever.
  Exercise_Record r = Record_Of(R"({"kind":"tht","number":5,"text":["[ett] och [två]"],"gaps":[{},{}]})");
  // Four items, while the text's fields name only 1 and 3: the table ends at 3, the highest id
  // that the text uses.
  r.Items.ReDim_Preserve(4);
  r.Items[3] = r.Items[2];
  r.Items[4] = r.Items[2];
  QByteArray rtf = r.Rich_Text_Bytes();
  rtf.replace("\\lumid2 ", "\\lumid3 ");
  r.Set_Rich_Text(rtf);
  Load(w, r, 0);
  EXPECT_EQ(Gap_Count, 2);
  EXPECT_EQ(Gap_Fields.UBound(), 3);
  EXPECT_EQ(Gap_Text(w, 3), "två");
  // Record 2 exists but no field filled it; 4 lies past the table's end. Both must answer "not
  // open", the second without reading outside the table.
  EXPECT_EQ(Gap_Is_Open(2), 0);
  EXPECT_EQ(Gap_Is_Open(4), 0);
}

TEST_F(GapTable, BlankIsTheAverageAnswerWidthInMarks) {
  Load(w, Record_Of(kThreeGaps), 0);
  // The average is (300 + 400 + 500) / 3 = 400, and at 50 a mark that is 8 marks. The gaps share
  // one length, so a blank does not tell how long its answer is.
  w.widths = {{"heter", 300}, {"bor", 400}, {"har", 500}};
  // After Load the answers still stand in the text; this call puts the blanks in their place.
  Go_To_Gap(w, 0);
  const QString blank = QString(10, Gap_Mark);  // 8 marks between two more
  EXPECT_EQ(Gap_Text(w, 1), blank);
  EXPECT_EQ(Gap_Text(w, 3), blank);
  EXPECT_EQ(Gap_Fields[2].Blank_Text, blank);
  EXPECT_EQ(Gap_Fields[2].Has_Number_Text, 0);
  EXPECT_EQ(w.control.Text().indexOf(QString(" i - Åbo")), Gap_Fields[2].End);
}

TEST_F(GapTable, NumberTextStandsBeforeTheGapInPlainBlack) {
  Display_Settings.Number_Items = 1;
  Load(w, Record_Of(kThreeGaps), 0);
  Go_To_Gap(w, 0);
  const Gap_Field& second = Gap_Fields[2];
  const QString number = QString(" (2)") + Gap_Mark + Gap_Mark;
  EXPECT_EQ(second.Has_Number_Text, -1);
  EXPECT_EQ(second.Number_Length, number.size());
  // The offset counts from the gap's start, so it is negative: the number's text is six characters
  // long and begins six before the gap.
  EXPECT_EQ(second.Number_Offset, -number.size());
  EXPECT_EQ(w.control.Text().mid(second.Start + second.Number_Offset, second.Number_Length), number);
  EXPECT_EQ(Gap_Text(w, 2), second.Blank_Text);  // the gap moved behind its number
  // Two characters in from the leading space is the digit itself.
  w.control.SetSelStart(second.Start + second.Number_Offset + 2);
  w.control.SetSelLength(1);
  EXPECT_EQ(w.control.ForeColor(), 0);
  EXPECT_EQ(w.control.FontUnderline(), 0);
  EXPECT_FALSE(w.control.FontBold());
  EXPECT_EQ(Gap_Text(w, 3), Gap_Fields[3].Blank_Text);
  // Putting in numbers and blanks also changes the text, but must not pass for the learner's
  // typing.
  EXPECT_EQ(Gap_Fields[3].Typed, 0);
}

TEST_F(GapTable, TypingInAGapStoresItsAnswer) {
  Load(w, Record_Of(kThreeGaps), 0);
  Go_To_Gap(w, 0);
  Gap_Field& f = Gap_Fields[1];
  w.control.SetSelLength(0);
  w.control.SetSelStart(f.Start + 1);
  w.control.SetSelText("x");
  EXPECT_EQ(f.Typed, -1);
  EXPECT_EQ(f.Changed, -1);
  // The change signal makes the engine copy the gap's whole current text, not only the letter
  // typed, over the solution that Load had stored here.
  EXPECT_EQ(f.Answer_Text, Gap_Text(w, 1));
  EXPECT_EQ(Gap_Text(w, 1).at(1), u'x');
  ASSERT_FALSE(w.timerIntervals.empty());
  EXPECT_EQ(w.timerIntervals.back(), 1500);
  EXPECT_EQ(Gap_Text(w, 2), Gap_Fields[2].Blank_Text);  // the gap behind moved along
}

TEST(GapTableLimit, PastOneThousandGapsTheRestStayText) {
  QByteArray text = "{\"kind\":\"tht\",\"number\":5,\"text\":[\"";
  QByteArray gaps = "[";
  for (int i = 0; i < 1003; ++i) {
    text += i ? "\",\"[a]" : "[a]";
    gaps += i ? ",{}" : "{}";
  }
  text += "\"],\"gaps\":" + gaps + "]}";
  Fake_Gap_Window w;
  Load(w, Record_Of(text.constData()), 0);
  // The three gaps past the limit stay closed in the table and are left out of the count and the
  // list.
  EXPECT_EQ(Gap_Count, 1000);
  EXPECT_EQ(Open_Gap_List.UBound(), 1000);
  EXPECT_EQ(Gap_Fields[1003].Closed, -1);
}

}  // namespace

namespace {

const char* kChoices = R"({"kind":"tht","number":6,"modes":[5],
  "text":["Jag har en [katt]. Vi bor i [Åbo]. Det är [sommar] nu."],
  "gaps":[{"choices":["hund","häst"]},{"choices":["", "Oslo", ""]},{}]})";

class GapChoices : public ::testing::Test {
 protected:
  void Open(bool numbered) {
    Reset_Display_Settings();
    Display_Settings.Number_Items = numbered ? 1 : 0;
    // The order of the choices is drawn from this generator; a fixed seed gives the same text on
    // each run.
    platform::Generator().Seed(7);
    Load(w, Record_Of(kChoices), 5);
    // Needs the table that Load has just built, and adds a record to it for each wrong choice.
    Build_Inline_Choices(w);
  }
  QString Group_Of(int k) {
    const Gap_Field& f = Gap_Fields[k];
    // Cuts out the group from its opening bracket through the space after the closing one. For an
    // answer alone in its brackets, the bracket stands 2 before the gap, so Chars_Before is 4, and
    // the last space 2 past its end, so Chars_After is 2.
    return w.control.Text().mid(f.Start - f.Chars_Before + 2, f.End + f.Chars_After - (f.Start - f.Chars_Before + 2) + 1);
  }
  Fake_Gap_Window w;
};

TEST_F(GapChoices, EachGapShowsItsChoicesAroundTheAnswerInBrackets) {
  Open(false);
  const QChar nb(0xA0);
  const QString group = Group_Of(1);
  EXPECT_TRUE(group.startsWith(QString("(") + nb)) << group.toStdString();
  EXPECT_TRUE(group.endsWith(QString(nb) + ") "));
  EXPECT_TRUE(group.contains("katt") && group.contains("hund") && group.contains("häst"));
  EXPECT_EQ(group.count(" / "), 2);
  // Codes tell the kinds apart: O# and the gap's number for the right answer, V# with the gap's
  // number and then the choice's for a wrong one.
  EXPECT_EQ(Gap_Fields[1].Code, "O#1");
  // Each wrong choice is a gap of its own over exactly its text.
  int wrong = 0;
  // Records 1 to 3 are the gaps of the source; the wrong choices come after them.
  for (int i = 4; i <= Gap_Fields.UBound(); ++i) {
    const Gap_Field& f = Gap_Fields[i];
    EXPECT_EQ(w.control.Text().mid(f.Start, f.End - f.Start), f.Answer_Text);
    EXPECT_EQ(Parse_Hash_Number(f.Code), f.Code.startsWith("V#1#") ? 1 : f.Code.startsWith("V#2#") ? 2 : -1);
    ++wrong;
  }
  EXPECT_EQ(wrong, 3);  // empty choices make no gap
  EXPECT_EQ(Gap_Text(w, 2), "Åbo");
  EXPECT_TRUE(Group_Of(2).contains("Oslo"));
  EXPECT_EQ(Group_Of(3), QString("(") + nb + "sommar" + nb + ") ");  // no choices: the answer alone
  EXPECT_EQ(Gap_Fields[1].Has_Number_Text, 0);
}

TEST_F(GapChoices, NumbersStandBeforeTheGroupsAndRetiredChoicesAreGone) {
  Open(true);
  const QString number = QString(" (2)") + QChar(0xA0) + QChar(0xA0);
  EXPECT_EQ(Gap_Fields[2].Number_Length, number.size());
  EXPECT_EQ(Gap_Fields[2].Number_Offset, -number.size());
  const long groupStart = Gap_Fields[2].Start - Gap_Fields[2].Chars_Before + 2;
  EXPECT_EQ(w.control.Text().mid(groupStart - number.size(), number.size()), number);
  Retire_Wrong_Choices(1);
  for (int i = 4; i <= Gap_Fields.UBound(); ++i) {
    if (!Gap_Fields[i].Code.startsWith("V#1#")) continue;
    EXPECT_EQ(Gap_Fields[i].Closed, -1);
    // With start and end at 0, a retired choice no longer matches any position inside the text.
    EXPECT_EQ(Gap_Fields[i].Start + Gap_Fields[i].End, 0);
  }
  EXPECT_EQ(Gap_At_Position(Gap_Fields[1].Start), 1);  // both ends of a choice are its own
}

}  // namespace

namespace {

using gap_test::Fake_Gap_Window;
using gap_test::Gap_Text;
using gap_test::Load;
using gap_test::Record_Of;

TEST(GapChoiceTaking, WrongChoiceFlashesAndTheRightOneBecomesTheGreenAnswer) {
  test_support::ScriptedDialogs dialogs;
  Reset_Display_Settings();
  Display_Settings.Sound_Settings.Feedback_Sounds = 0;
  Display_Settings.Number_Items = 1;
  platform::Generator().Seed(3);
  Fake_Gap_Window w;
  Load(w, Record_Of(R"({"kind":"tht","number":6,"modes":[5],
    "text":["Jag har en [katt]. Vi bor i [Åbo]."],
    "gaps":[{"choices":["hund","häst"]},{"choices":["Oslo"]}]})"), 5);
  Build_Inline_Choices(w);
  Init_Score_Items(Gap_Count);
  Solved_Gap_Count = 0;
  int wrong = 0;
  for (int i = 3; i <= Gap_Fields.UBound(); ++i)
    if (Gap_Fields[i].Code.startsWith("V#1#")) wrong = i;
  ASSERT_NE(wrong, 0);

  Accept_Inline_Choice(w, wrong);
  EXPECT_EQ(Solved_Gap_Count, 0);
  ASSERT_FALSE(w.timerIntervals.empty());
  // The wrong choice solves nothing; it is coloured and the timer set to 1000 ms.
  EXPECT_EQ(w.timerIntervals.back(), 1000);  // the red flash ends with Timer1
  w.control.SetSelStart(Gap_Fields[wrong].Start);
  w.control.SetSelLength(1);
  EXPECT_EQ(w.control.TextBkColor(), Wrong_Colour);

  Accept_Inline_Choice(w, 1);
  EXPECT_EQ(Solved_Gap_Count, 1);
  EXPECT_EQ(Gap_Fields[1].Answered_Right, -1);
  EXPECT_EQ(Gap_Text(w, 1), "katt");
  // The group from "(" through the space after ")" is gone; the number moved before the word.
  EXPECT_FALSE(w.control.Text().section(u'.', 0, 0).contains(u'/')) << w.control.Text().toStdString();
  for (int i = 3; i <= Gap_Fields.UBound(); ++i)
    if (Gap_Fields[i].Code.startsWith("V#1#")) {
      EXPECT_EQ(Gap_Fields[i].Start + Gap_Fields[i].End, 0);
    }
  // Starts at 1 because the retired records sit at 0 and could still match there.
  for (long p = 1; p < w.control.TextLength(); ++p) {
    const int g = Gap_At_Position(p);
    EXPECT_TRUE(g == 0 || !Gap_Fields[g].Code.startsWith("V#1#")) << p;
  }
  // The second group still stands where the text now has it.
  EXPECT_EQ(Gap_Text(w, 2), "Åbo");
  EXPECT_FALSE(w.activated.empty());
  // Solving a gap moves on to another one, which must be still unanswered.
  EXPECT_EQ(Gap_Fields[w.activated.back()].Answered_Right, 0);

  // A solved choice only speaks again.
  const QString before = w.control.Text();
  Accept_Inline_Choice(w, 1);
  EXPECT_EQ(Solved_Gap_Count, 1);
  EXPECT_EQ(w.control.Text(), before);
}

TEST(GapOptionLabels, NonEmptyWrongEntriesKeepTheirNumbersBesideTheRightOne) {
  Reset_Display_Settings();
  platform::Generator().Seed(11);
  Fake_Gap_Window w;
  Load(w, Record_Of(R"({"kind":"tht","number":26,"modes":[6],
    "text":["Min [pappa] heter Jonas och min [mamma] heter Karin."],
    "gaps":[{"choices":["mamma","syster","bror","hund"]},{"choices":["pappa","","bror"]}]})"), 6);
  QWidget column;
  column.resize(200, 600);
  Option_Labels labels;
  Show_Alternative_Labels(w, &column, labels, 6);
  ASSERT_EQ(labels.Hints.size(), 2u);
  ASSERT_EQ(labels.Options.size(), 8u);  // five for four wrong ones, three for two
  QStringList keys, letters;
  int right = 0;
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(Option_Gap(*labels.Options[i]), 1);
    letters << labels.Options[i]->Caption().left(3);
    if (Option_Text(*labels.Options[i]) == "pappa") ++right;
  }
  EXPECT_EQ(letters, QStringList({"a) ", "b) ", "c) ", "d) ", "e) "}));
  EXPECT_EQ(right, 1);
  for (std::size_t i = 5; i < 8; ++i) {
    EXPECT_EQ(Option_Gap(*labels.Options[i]), 2);
    EXPECT_FALSE(Option_Text(*labels.Options[i]).isEmpty());
    // The key follows the ";" in the tag, and its last three digits are the alternative.
    keys << labels.Options[i]->Tag.section(u';', 1).right(3);
  }
  keys.sort();
  // The empty second entry gets no label but keeps its number, so the third stays 203 instead of
  // closing up to 202. The keys are sorted first because the labels stand in drawn order.
  EXPECT_EQ(keys, QStringList({"001", "201", "203"}));
  labels.Clear();
}

}  // namespace
