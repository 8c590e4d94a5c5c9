/*
 * Builds filled exercise records in memory that the loader tests write to files and compare with
 * what is loaded back. Small builders make the inner items, and the record and header builders put
 * them together. Values differ between neighbouring fields and items, so that a field read from
 * the wrong place shows up in the comparison. List bounds and flags follow what the loaders
 * demand, and a change to them can make a load fail or alter the number of scored items.
 */
#pragma once
// Exercise records with every field and sub-record filled, for the loader tests.
#include "exercise/exercise_data.h"

namespace exercise_fixtures {

// The upper bound is lower + size - 1, so five texts from 1 fill 1 to 5. The size is cast to int
// first, because in unsigned arithmetic an empty list at 0 would wrap round.
inline VbArray<QString> Texts(int lower, std::initializer_list<const char*> texts) {
  VbArray<QString> out(lower, lower + static_cast<int>(texts.size()) - 1);
  int i = lower;
  for (const char* t : texts) out[i++] = QString::fromUtf8(t);
  return out;
}

// The tag is put into several texts so that two items of one record are not equal, and a load that
// swapped them would be noticed. Leading_Value stays at its default, as an item with 1 there is
// left out of the deciphering.
inline Gap_Item Full_Gap_Item(const QString& tag) {
  Gap_Item g;
  g.Alternatives.ReDim(0, 1);
  g.Alternatives[0] = {tag + "svar", 0, 11, 12};
  g.Alternatives[1] = {tag + "nära", 1, -3, 0};
  g.Translations = Texts(0, {"vastaus", "toinen"});
  g.Choices.ReDim(1, 2);
  g.Choices[1] = {tag + "fel1", 201};
  g.Choices[2] = {tag + "fel2", 202};
  g.Texts_2 = Texts(0, {"t2"});
  g.Extra_Hint = tag + "lisävihje";
  g.Gap_Prompt = tag + "vihje";
  g.Mode0_Label_Text = tag + "nolla";
  g.Cloze_Label_Texts = Texts(1, {"c1", "c2", "c3"});
  g.Cloze_Prompts = Texts(1, {"p1", "p2", "p3"});
  g.Exclusion_Flag_1 = 1;
  g.Exclusion_Flag_2 = -1;
  // Pairs start at 1 because the cipher walk leaves the pair at index 0 alone.
  g.Pairs.ReDim(1, 2);
  g.Pairs[1] = {tag + "a", "b"};
  g.Pairs[2] = {"c", tag + "d"};
  g.Is_Gap_In_Mode[0] = 1;
  g.Is_Gap_In_Mode[20] = 1;
  g.Order_Number() = 3;
  g.Extra_Before = 2;
  g.Extra_After = -2;
  // Too large for 16 bits, so a start position stored in a short would come back changed. The
  // negative offset below does the same for the sign.
  g.Start = 70000;
  g.Label_Offset = -120;
  g.Context_Start = 5;
  g.Context_Length = 9;
  return g;
}

inline Exercise_Record Full_Exercise_Record() {
  Exercise_Record r;
  // The three bytes above 0x7f are single-byte letters, not UTF-8. They must pass the cipher and
  // come back byte for byte.
  r.Set_Rich_Text(QByteArray("{\\rtf1 Hej \xe5\xe4\xf6}"));
  Exercise_Settings& s = r.Settings;
  s.Sound_Key_Base = 7;
  s.Text_A = "A";
  s.Text_B = "B";
  s.Unnamed_4 = QByteArray("\x01\x02\x03\x04", 4);
  s.Text_C = "C";
  s.Unnamed_6 = QByteArray("\x05\x06\x07\x08\x09\x0a", 6);
  for (int f = 0; f < 3; ++f) {
    // Each of the 21 numbers is different: option 2, number 7 is 27, so a mixed-up row or column
    // shows.
    for (int k = 1; k <= 7; ++k) s.Family_Options[f].Numbers[k] = static_cast<std::int16_t>(f * 10 + k);
    s.Family_Options[f].Text = QString("perhe%1").arg(f);
  }
  s.Text_Pairs.ReDim(0, 0);
  s.Text_Pairs[0] = {"pari", "par"};
  s.Distractor_Pairs.ReDim(0, 1);
  s.Distractor_Pairs[0] = {"heta", "olla nimeltään"};
  s.Distractor_Pairs[1] = {"bodde", "asui"};
  s.Text_D = "D";
  s.Text_E = "E";
  s.Text_F = "F";
  s.Object_Pictures.ReDim(1, 1);
  s.Object_Pictures[1] = {42, "kuva1", "12", "x", "y", QByteArray(10, '\x11')};
  s.Object_Picture_Refs.ReDim(1, 1);
  s.Object_Picture_Refs[1].Object_Name = "kuva2";
  s.Object_Picture_Refs[1].Picture_Reference = "opettaja";
  s.Object_Picture_Refs[1].Block_8 = QByteArray(8, '\x22');
  s.Text_Objects.ReDim(1, 1);
  s.Text_Objects[1] = {1, -15, 300, "olio", 4, 2, QByteArray(4, '\x33'), QByteArray(4, '\x44')};
  // Items must include index 1, or the loader refuses the record.
  r.Items.ReDim(1, 2);
  r.Items[1] = Full_Gap_Item("x");
  r.Items[2] = Full_Gap_Item("y");
  // The two counts agree with the lists First_Ranges and Link_Ranges below, which hold one range
  // each.
  r.Ranges.First_Range_Count = 1;
  r.Ranges.Link_Range_Count = 1;
  r.Ranges.Unnamed_Value = -9;
  r.Ranges.First_Ranges.ReDim(1, 1);
  r.Ranges.First_Ranges[1] = {1, 5, 0, 0};
  r.Ranges.Clip_Ranges.ReDim(1, 2);
  r.Ranges.Clip_Ranges[1] = {0, 10, 0, -1};
  r.Ranges.Clip_Ranges[2] = {11, 20, 1, 0};
  r.Ranges.Link_Ranges.ReDim(1, 1);
  r.Ranges.Link_Ranges[1] = {3, 8, 2, "kielioppi"};
  return r;
}

// flag2 decides whether a named file's item is scored: 1 leaves it out. The parts and variants
// start at 0 because Load_Eat_File accepts no other lower bound for them.
inline Exercise_Item Full_Exercise_Item(const QString& tag, std::int16_t flag2 = 0) {
  Exercise_Item item;
  item.Parts.ReDim(0, 1);
  item.Parts[0].Texts = Texts(1, {"katt", "katten", "kolmas", "12", "vihje"});
  item.Parts[0].Value = 5;
  item.Parts[1].Texts = Texts(1, {"hund", "", "", "13", ""});
  item.Texts = Texts(1, {"ett", "två", "tre", "fyra", "viisi"});
  // Replaces "viisi", so that the last text also differs from item to item.
  item.Texts[5] = tag + "käännös";
  item.Variants.ReDim(0, 1);
  item.Variants[0] = {tag + "variant", 7};
  item.Variants[1] = {"annan", -1};
  item.Value = 3;
  item.Unnamed_Value = 9;
  item.Flag_1 = 1;
  item.Flag_2 = flag2;
  item.Pairs.ReDim(0, 0);
  item.Pairs[0] = {tag + "p", "q"};
  return item;
}

inline Exercise_Header Full_Exercise_Header() {
  Exercise_Header h;
  h.Exercise_Number = 2;
  h.Title = "Otsikko";
  h.Type_Name = "Yhdistely";
  h.Number_A = 4;
  h.Number_B = 5;
  h.Unnamed_6 = QByteArray("abcdef", 6);
  h.Text_3 = "kolme";
  h.Text_4 = "neljä";
  h.Header_Pairs.ReDim(0, 0);
  h.Header_Pairs[0] = {"otsake", "pari"};
  h.Layout_Text = "ristikko";
  h.Speaker_Text = "Anna:1 Olli:2";
  h.Items.ReDim(1, 3);
  // With item 2 flagged, a named file gives two scored items out of three, while an ".EAT" file
  // counts all three.
  h.Items[1] = Full_Exercise_Item("a");
  h.Items[2] = Full_Exercise_Item("b", 1);
  h.Items[3] = Full_Exercise_Item("c");
  return h;
}

}  // namespace exercise_fixtures
