#pragma once
// The three exercise file kinds and their records:
//   ".tht"                 one Exercise_Record (gap-fill texts, comprehension recordings, info flashes)
//   ".EAT" / named ".eat"  one Exercise_Header with its Exercise_Item list (every other screen)
// A file holds one record from its first byte; the fields below are in stored
// order, each visit() is the layout, read and written by the same code.
// Fields of four or eight unnamed bytes that a screen reads as numbers are kept
// as those numbers (the bytes on disk are the same); blocks that nothing reads
// stay byte blocks.
//
// Which field a screen means
// --------------------------
// The screens name these fields in their own words. One place for each:
//
// Exercise_Record (".tht")
//   rich text ("the exercise text", the text control's format 8) ... Rich_Text
//   sound-key base (formatted "000" into clip keys) .................. Settings.Sound_Key_Base
//   the three option blocks (gap modes 0-1, 2-4, 5-6) ................ Settings.Family_Options[0..2];
//       numbering option of the block's k-th mode ..................... Numbers[5 + k] (Numbering_Option(k))
//       the word bank's scope (block 2's text, "1": every open gap) ... Family_Options[1].Text
//   distractor words of the word bank (first text the word) ......... Settings.Distractor_Pairs
//   the pair list of the gap-fill help view and screen .............. Settings.Text_Pairs
//   Object_Picture (embedded objects of kind 2: window handle,
//       object name, picture reference) ............................. Settings.Object_Pictures
//                                                                     (Window, Object_Name, Picture_Reference)
//   Object_Picture_Ref (objects of kind 1: name, picture reference) . Settings.Object_Picture_Refs
//   Text_Objects table of the embedded objects (window, line offset,
//       position, object id, line; from 1) .......................... Settings.Text_Objects (Embedded_Object)
//   the 32-bit count of kind-1 ranges ............................... Ranges.First_Range_Count (16-bit on disk)
//   the 32-bit count of grammar-link ranges ......................... Ranges.Link_Range_Count (16-bit on disk)
//   First_Range (kind 1: start, end, 4 bytes) ....................... Ranges.First_Ranges
//   Clip_Range (kind 3), Sentence_Ranges, Listening_Ranges, the info
//       flash's clip table (start, end, continues-previous / "leave the
//       entry" value, continues-next flag -1) ....................... Ranges.Clip_Ranges
//   Link_Range (kind 5, grammar links: start, end, further data) .... Ranges.Link_Ranges (Value, Note)
//   Gap_Exercise of the gap-fill screen ............................. the record itself; Items is its `Items`
//
// Gap_Item
//   leading 16-bit value (not 0: the item takes no part, its texts
//       stay as read) ............................................... Leading_Value
//   Alternatives / Gap_Alternative (Answer, Off_Level, 32-bit answer
//       clip and context clip) ...................................... Alternatives (from 0; 0 is the right answer)
//   Translations (entry 0: the Finnish word) ........................ Translations
//   Choices, the wrong-option list (text and 32-bit number, from 1);
//       the "extra clips" of alternative numbers 200 and up ......... Choices (Gap_Choice: Text, Clip)
//   the extra hint (<LISÄVIHJE>) .................................... Extra_Hint
//   Gap_Prompt, the hint of an Aukko item (gap modes 0 and 1, type 6) Gap_Prompt
//   Cloze_Prompts 1..3, the hints of the Cloze sub-types ............ Cloze_Prompts[1..3]
//   the mode-0 text of the alternative labels ....................... Mode0_Label_Text
//   the three Cloze texts of the alternative labels (modes 2, 3, 4) . Cloze_Label_Texts[1..3]
//   Exclusion_Flag_1, Exclusion_Flag_2 ............................... Exclusion_Flag_1, Exclusion_Flag_2
//   Is_Gap_In_Mode[0..20] ............................................ Is_Gap_In_Mode[0..20]
//   Order_Number (the item's score row) .............................. Is_Gap_In_Mode[21] (Order_Number())
//   Extra_Before, Extra_After (characters of context the colouring
//       also covers) ................................................ Extra_Before, Extra_After
//   the item's start in the text ..................................... Start
//   the label offset (signed twips) .................................. Label_Offset
//   Context_Start, Context_Length (context clip when the sum is not 0) Context_Start, Context_Length
//
// Exercise_Header (".EAT" and named files)
//   the exercise number .............................................. Exercise_Number
//   "the first text" (the dictation's picture caption); the title ... Title
//   the exercise type name ("yhdistely" for a matching exercise) .... Type_Name
//   the text just before the last text (the crossword's stored layout) Layout_Text
//   the string field just before the item array (the dialogue's
//       speaker line "name1:portrait1:name2:portrait2") ............. Speaker_Text
//   the item array (1 to the upper bound) ............................ Items
//
// Exercise_Item
//   the parts (Exercise_Item_Part, from 0; five texts and a value) .. Parts (Texts[1..5], Value)
//       on disk the part's value is 16-bit, whatever a screen calls it
//   the item's first to fifth texts (the fifth: translation or clue)  Texts[1..5]
//   the variants / alternatives / "list of (text, Integer) pairs" /
//       the "seventh field" (text and 16-bit sound number) ........... Variants (Item_Variant: Text, Sound)
//   the picture number; the hidden word's Item_Mark; the dialogue's
//       line flag (the 16-bit value after the variant list) ......... Value
//   the integer that no screen reads ................................. Unnamed_Value
//   the left-out flag / selection flag ............................... Flag_1
//   the scored flag (1: not scored) .................................. Flag_2
//   the closing list of text pairs ("a list of texts") .............. Pairs
#include "platform/record_io.h"
#include "platform/vb_array.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

using platform::VbArray;

struct Text_Pair {
  QString First;
  QString Second;
  bool operator==(const Text_Pair&) const = default;
};
template <class A> void visit(A& a, Text_Pair& r) {
  a.field(r.First);
  a.field(r.Second);
}

// Seven numbers and a text per family of gap modes; numbers 5, 6 and 7 are the
// numbering options of the family's modes in order (1 on, 2 the program's
// default decides, anything else off).
struct Gap_Family_Options {
  VbArray<std::int16_t> Numbers{1, 7};
  QString Text;
  std::int16_t& Numbering_Option(int modeInFamily) { return Numbers[5 + modeInFamily]; }
  bool operator==(const Gap_Family_Options&) const = default;
};
template <class A> void visit(A& a, Gap_Family_Options& r) {
  a.fixed_array(r.Numbers);
  a.field(r.Text);
}

struct Text_Object {
  std::int32_t Window = 0;
  QString Object_Name, Picture_Reference, Text_3, Text_4;
  QByteArray Unnamed_10 = QByteArray(10, '\0');
  bool operator==(const Text_Object&) const = default;
};
template <class A> void visit(A& a, Text_Object& r) {
  a.field(r.Window);
  a.field(r.Object_Name);
  a.field(r.Picture_Reference);
  a.field(r.Text_3);
  a.field(r.Text_4);
  a.fixed_bytes(r.Unnamed_10, 10);
}

struct Text_Object_Extra {
  QByteArray Unnamed_4 = QByteArray(4, '\0');
  QString Object_Name, Picture_Reference, Text_3, Text_4;
  QByteArray Unnamed_12 = QByteArray(12, '\0');
  QByteArray Block_8 = QByteArray(8, '\0');
  bool operator==(const Text_Object_Extra&) const = default;
};
template <class A> void visit(A& a, Text_Object_Extra& r) {
  a.fixed_bytes(r.Unnamed_4, 4);
  a.field(r.Object_Name);
  a.field(r.Picture_Reference);
  a.field(r.Text_3);
  a.field(r.Text_4);
  a.fixed_bytes(r.Unnamed_12, 12);
  a.fixed_bytes(r.Block_8, 8);
}

// One embedded object of the text with its place (the gap-fill screen rebuilds it).
struct Embedded_Object {
  std::int32_t Window = 0;
  std::int32_t Line_Offset = 0;
  std::int32_t Position = 0;
  QString Object_Name;
  std::int16_t Object_Id = 0;
  std::int32_t Line = 0;
  QByteArray Unnamed_4 = QByteArray(4, '\0');
  QByteArray Unnamed_4b = QByteArray(4, '\0');
  bool operator==(const Embedded_Object&) const = default;
};
template <class A> void visit(A& a, Embedded_Object& r) {
  a.field(r.Window);
  a.field(r.Line_Offset);
  a.field(r.Position);
  a.field(r.Object_Name);
  a.field(r.Object_Id);
  a.field(r.Line);
  a.fixed_bytes(r.Unnamed_4, 4);
  a.fixed_bytes(r.Unnamed_4b, 4);
}

struct Exercise_Settings {
  std::int16_t Sound_Key_Base = 0;
  QString Text_A, Text_B;
  QByteArray Unnamed_4 = QByteArray(4, '\0');
  QString Text_C;
  QByteArray Unnamed_6 = QByteArray(6, '\0');
  VbArray<Gap_Family_Options> Family_Options{0, 2};
  VbArray<Text_Pair> Text_Pairs;
  VbArray<Text_Pair> Distractor_Pairs;
  QString Text_D, Text_E, Text_F;
  VbArray<Text_Object> Object_Pictures;
  VbArray<Text_Object_Extra> Object_Picture_Refs;
  VbArray<Embedded_Object> Text_Objects;
  bool operator==(const Exercise_Settings&) const = default;
};
template <class A> void visit(A& a, Exercise_Settings& r) {
  a.field(r.Sound_Key_Base);
  a.field(r.Text_A);
  a.field(r.Text_B);
  a.fixed_bytes(r.Unnamed_4, 4);
  a.field(r.Text_C);
  a.fixed_bytes(r.Unnamed_6, 6);
  a.fixed_array(r.Family_Options);
  a.field(r.Text_Pairs);
  a.field(r.Distractor_Pairs);
  a.field(r.Text_D);
  a.field(r.Text_E);
  a.field(r.Text_F);
  a.field(r.Object_Pictures);
  a.field(r.Object_Picture_Refs);
  a.field(r.Text_Objects);
}

struct Gap_Alternative {
  QString Answer;
  std::int16_t Off_Level = 0;  // not 0: right in principle, not accepted at this level
  std::int32_t Answer_Clip = 0;
  std::int32_t Context_Clip = 0;
  bool operator==(const Gap_Alternative&) const = default;
};
template <class A> void visit(A& a, Gap_Alternative& r) {
  a.field(r.Answer);
  a.field(r.Off_Level);
  a.field(r.Answer_Clip);
  a.field(r.Context_Clip);
}

struct Gap_Choice {
  QString Text;
  std::int32_t Clip = 0;
  bool operator==(const Gap_Choice&) const = default;
};
template <class A> void visit(A& a, Gap_Choice& r) {
  a.field(r.Text);
  a.field(r.Clip);
}

struct Gap_Item {
  static constexpr int Order_Number_Index = 21;

  std::int16_t Leading_Value = 0;  // not 0: the item takes no part
  VbArray<Gap_Alternative> Alternatives;
  VbArray<QString> Translations;
  VbArray<Gap_Choice> Choices;
  VbArray<QString> Texts_2;
  QString Extra_Hint;
  QString Gap_Prompt;
  QString Mode0_Label_Text;
  VbArray<QString> Cloze_Label_Texts{1, 3};
  VbArray<QString> Cloze_Prompts{1, 3};
  std::int16_t Exclusion_Flag_1 = 0;
  std::int16_t Exclusion_Flag_2 = 0;
  VbArray<Text_Pair> Pairs;
  VbArray<std::int16_t> Is_Gap_In_Mode{0, Order_Number_Index};
  std::int32_t Extra_Before = 0;
  std::int32_t Extra_After = 0;
  std::int32_t Start = 0;
  std::int32_t Label_Offset = 0;
  std::int32_t Context_Start = 0;
  std::int32_t Context_Length = 0;

  std::int16_t& Order_Number() { return Is_Gap_In_Mode[Order_Number_Index]; }
  std::int16_t Order_Number() const { return Is_Gap_In_Mode[Order_Number_Index]; }
  bool operator==(const Gap_Item&) const = default;
};
template <class A> void visit(A& a, Gap_Item& r) {
  a.field(r.Leading_Value);
  a.field(r.Alternatives);
  a.field(r.Translations);
  a.field(r.Choices);
  a.field(r.Texts_2);
  a.field(r.Extra_Hint);
  a.field(r.Gap_Prompt);
  a.field(r.Mode0_Label_Text);
  a.fixed_array(r.Cloze_Label_Texts);
  a.fixed_array(r.Cloze_Prompts);
  a.field(r.Exclusion_Flag_1);
  a.field(r.Exclusion_Flag_2);
  a.field(r.Pairs);
  a.fixed_array(r.Is_Gap_In_Mode);
  a.field(r.Extra_Before);
  a.field(r.Extra_After);
  a.field(r.Start);
  a.field(r.Label_Offset);
  a.field(r.Context_Start);
  a.field(r.Context_Length);
}

struct Text_Range {
  std::int16_t Start = 0;
  std::int16_t End = 0;
  std::int16_t Continues_Previous = 0;
  std::int16_t Continues_Next = 0;  // -1: the next entry goes on with the same passage
  bool operator==(const Text_Range&) const = default;
};
template <class A> void visit(A& a, Text_Range& r) {
  a.field(r.Start);
  a.field(r.End);
  a.field(r.Continues_Previous);
  a.field(r.Continues_Next);
}

struct Text_Range_Note {
  std::int16_t Start = 0;
  std::int16_t End = 0;
  std::int16_t Value = 0;
  QString Note;
  bool operator==(const Text_Range_Note&) const = default;
};
template <class A> void visit(A& a, Text_Range_Note& r) {
  a.field(r.Start);
  a.field(r.End);
  a.field(r.Value);
  a.field(r.Note);
}

struct Exercise_Ranges {
  std::int16_t First_Range_Count = 0;
  std::int16_t Link_Range_Count = 0;
  std::int16_t Unnamed_Value = 0;
  VbArray<Text_Range> First_Ranges;
  VbArray<Text_Range> Clip_Ranges;
  VbArray<Text_Range_Note> Link_Ranges;
  bool operator==(const Exercise_Ranges&) const = default;
};
template <class A> void visit(A& a, Exercise_Ranges& r) {
  a.field(r.First_Range_Count);
  a.field(r.Link_Range_Count);
  a.field(r.Unnamed_Value);
  a.field(r.First_Ranges);
  a.field(r.Clip_Ranges);
  a.field(r.Link_Ranges);
}

struct Exercise_Record {
  VbArray<std::uint8_t> Rich_Text;
  Exercise_Settings Settings;
  VbArray<Gap_Item> Items;  // used from 1
  Exercise_Ranges Ranges;

  QByteArray Rich_Text_Bytes() const;
  void Set_Rich_Text(const QByteArray& bytes);
  bool operator==(const Exercise_Record&) const = default;
};
template <class A> void visit(A& a, Exercise_Record& r) {
  a.field(r.Rich_Text);
  visit(a, r.Settings);
  a.field(r.Items);
  visit(a, r.Ranges);
}

struct Exercise_Item_Part {
  VbArray<QString> Texts{1, 5};
  std::int16_t Value = 0;
  bool operator==(const Exercise_Item_Part&) const = default;
};
template <class A> void visit(A& a, Exercise_Item_Part& r) {
  a.fixed_array(r.Texts);
  a.field(r.Value);
}

struct Item_Variant {
  QString Text;
  std::int16_t Sound = 0;
  bool operator==(const Item_Variant&) const = default;
};
template <class A> void visit(A& a, Item_Variant& r) {
  a.field(r.Text);
  a.field(r.Sound);
}

struct Exercise_Item {
  VbArray<Exercise_Item_Part> Parts;  // used from 0
  VbArray<QString> Texts{1, 5};
  VbArray<Item_Variant> Variants;
  std::int16_t Value = 0;
  std::int16_t Unnamed_Value = 0;
  std::int16_t Flag_1 = 0;
  std::int16_t Flag_2 = 0;  // 1: not scored
  VbArray<Text_Pair> Pairs;
  bool operator==(const Exercise_Item&) const = default;
};
template <class A> void visit(A& a, Exercise_Item& r) {
  a.field(r.Parts);
  a.fixed_array(r.Texts);
  a.field(r.Variants);
  a.field(r.Value);
  a.field(r.Unnamed_Value);
  a.field(r.Flag_1);
  a.field(r.Flag_2);
  a.field(r.Pairs);
}

struct Exercise_Header {
  std::int16_t Exercise_Number = 0;
  QString Title;
  QString Type_Name;
  std::int16_t Number_A = 0;
  std::int16_t Number_B = 0;
  QByteArray Unnamed_6 = QByteArray(6, '\0');
  QString Text_3;
  QString Text_4;
  VbArray<Text_Pair> Header_Pairs;
  QString Layout_Text;
  QString Speaker_Text;
  VbArray<Exercise_Item> Items;  // used from 1
  bool operator==(const Exercise_Header&) const = default;
};
template <class A> void visit(A& a, Exercise_Header& r) {
  a.field(r.Exercise_Number);
  a.field(r.Title);
  a.field(r.Type_Name);
  a.field(r.Number_A);
  a.field(r.Number_B);
  a.fixed_bytes(r.Unnamed_6, 6);
  a.field(r.Text_3);
  a.field(r.Text_4);
  a.field(r.Header_Pairs);
  a.field(r.Layout_Text);
  a.field(r.Speaker_Text);
  a.field(r.Items);
}
