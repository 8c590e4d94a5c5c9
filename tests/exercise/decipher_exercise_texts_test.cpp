/*
 * Checks which texts of an exercise record the cipher walk passes and which it leaves alone. A
 * record is built with its texts enciphered, including ones the walk must skip, and is then
 * deciphered; passed fields must read as plain text and skipped ones must still equal their
 * enciphered form. The same walk run the other way must give back the stored record. The last
 * tests call the walk directly with their own functions to show how it handles the rich text.
 */
#include "exercise/decipher_exercise_texts.h"

#include "exercise/exercise_data.h"
#include "exercise/exercise_loaders.h"
#include "platform/cipher.h"
#include "platform/vb.h"

#include <gtest/gtest.h>

namespace {

QString Enc(const char* plain) { return platform::SalaaTeksti(QString::fromUtf8(plain)); }

// A record as the file holds it: every text enciphered, whether or not the
// loader deciphers it, so that the test sees exactly which texts are passed.
Exercise_Record Stored_Record() {
  // Items 0 to 2 get the same texts and differ only in index and Leading_Value, so a difference
  // after the walk comes from those two alone. Only item 1 is to be deciphered.
  Exercise_Record r;
  QByteArray rich("{\\rtf1 Hej}");
  // The byte array is enciphered in place, unlike the QString form that returns its result.
  platform::SalaaTeksti(rich);
  r.Set_Rich_Text(rich);
  Exercise_Settings& s = r.Settings;
  s.Text_A = Enc("A");
  s.Text_C = Enc("C");
  s.Text_F = Enc("F");
  s.Family_Options[2].Text = Enc("perhe");
  s.Text_Pairs.ReDim(0, 0);
  s.Text_Pairs[0] = {Enc("p1"), Enc("p2")};
  s.Distractor_Pairs.ReDim(-1, 0);  // index -1 lies below the walk
  s.Distractor_Pairs[-1] = {Enc("alle"), Enc("alle")};
  s.Distractor_Pairs[0] = {Enc("heta"), Enc("olla")};
  s.Object_Pictures.ReDim(1, 1);
  s.Object_Pictures[1].Text_4 = Enc("neljäs");
  s.Object_Picture_Refs.ReDim(0, 0);
  s.Object_Picture_Refs[0].Text_3 = Enc("kolmas");
  s.Text_Objects.ReDim(1, 1);
  s.Text_Objects[1].Object_Name = Enc("olio");
  r.Items.ReDim(0, 2);
  for (int i = 0; i <= 2; ++i) {
    Gap_Item& g = r.Items[i];
    g.Leading_Value = i == 2 ? 1 : 0;
    g.Alternatives.ReDim(0, 0);
    g.Alternatives[0].Answer = Enc("svar");
    g.Translations.ReDim(0, 0);
    g.Translations[0] = Enc("vastaus");
    g.Choices.ReDim(1, 1);
    g.Choices[1].Text = Enc("fel");
    g.Texts_2.ReDim(0, 0);
    g.Texts_2[0] = Enc("t2");
    g.Extra_Hint = Enc("lisä");
    g.Gap_Prompt = Enc("vihje");
    g.Mode0_Label_Text = Enc("nolla");
    g.Cloze_Label_Texts[2] = Enc("cloze");
    g.Cloze_Prompts[3] = Enc("kehote");
    // Both pairs are enciphered, but the walk over an item's pairs starts at index 1, so pair 0
    // must come out untouched.
    g.Pairs.ReDim(0, 1);
    g.Pairs[0] = {Enc("pari0"), Enc("pari0")};
    g.Pairs[1] = {Enc("pari1a"), Enc("pari1b")};
  }
  r.Ranges.Link_Ranges.ReDim(1, 1);
  r.Ranges.Link_Ranges[1].Note = Enc("huom");
  return r;
}

TEST(DecipherExerciseTexts, PassesExactlyTheEncipheredFields) {
  Exercise_Record r = Stored_Record();
  Decipher_Exercise_Texts(r);
  EXPECT_EQ(r.Rich_Text_Bytes(), QByteArray("{\\rtf1 Hej}"));
  const Exercise_Settings& s = r.Settings;
  EXPECT_EQ(s.Text_A, "A");
  EXPECT_EQ(s.Text_C, "C");
  EXPECT_EQ(s.Text_F, "F");
  EXPECT_EQ(s.Text_B, "");  // an empty text stays empty
  EXPECT_EQ(s.Family_Options[2].Text, "perhe");
  EXPECT_EQ(s.Text_Pairs[0].Second, "p2");
  EXPECT_EQ(s.Distractor_Pairs[0].First, "heta");
  EXPECT_EQ(s.Distractor_Pairs[-1].First, Enc("alle"));
  EXPECT_EQ(s.Object_Pictures[1].Text_4, "neljäs");
  EXPECT_EQ(s.Object_Picture_Refs[0].Text_3, "kolmas");
  // Object names and range notes are stored plain in real files. Here they hold enciphered text,
  // so a walk that wrongly touched them would change them.
  EXPECT_EQ(s.Text_Objects[1].Object_Name, Enc("olio"));
  EXPECT_EQ(r.Ranges.Link_Ranges[1].Note, Enc("huom"));

  const Gap_Item& g = r.Items[1];
  EXPECT_EQ(g.Alternatives[0].Answer, "svar");
  EXPECT_EQ(g.Translations[0], "vastaus");
  EXPECT_EQ(g.Choices[1].Text, "fel");
  EXPECT_EQ(g.Texts_2[0], "t2");
  EXPECT_EQ(g.Extra_Hint, "lisä");
  EXPECT_EQ(g.Gap_Prompt, "vihje");
  EXPECT_EQ(g.Cloze_Prompts[3], "kehote");
  EXPECT_EQ(g.Pairs[1].First, "pari1a");
  EXPECT_EQ(g.Pairs[1].Second, "pari1b");
  // Not passed: the mode-0 and Cloze label texts, and the pair at index 0.
  EXPECT_EQ(g.Mode0_Label_Text, Enc("nolla"));
  EXPECT_EQ(g.Cloze_Label_Texts[2], Enc("cloze"));
  EXPECT_EQ(g.Pairs[0].First, Enc("pari0"));

  // Item 0 is not used, item 2 takes no part: both stay exactly as read.
  const Exercise_Record stored = Stored_Record();
  // The comparison needs a freshly built record, because r has already been changed by the walk.
  EXPECT_EQ(r.Items[0], stored.Items[0]);
  EXPECT_EQ(r.Items[2], stored.Items[2]);
}

// Starting from the stored form and going there and back shows that both directions visit the same
// fields: a text passed by only one of them would differ from the stored record.
TEST(DecipherExerciseTexts, EncipherIsItsMirror) {
  Exercise_Record r = Stored_Record();
  Decipher_Exercise_Texts(r);
  Exercise_Record again = r;
  Encipher_Exercise_Texts(again);
  EXPECT_EQ(again, Stored_Record());
}

// The lists are never dimensioned here, so the walk must pass over unallocated arrays.
// Family_Options has its elements without a ReDim.
TEST(DecipherExerciseTexts, EmptyListsLeaveTheSingleTexts) {
  Exercise_Record r;
  r.Settings.Text_D = Enc("D");
  r.Settings.Family_Options[0].Text = Enc("m");
  Decipher_Exercise_Texts(r);
  EXPECT_EQ(r.Settings.Text_D, "D");
  EXPECT_EQ(r.Settings.Family_Options[0].Text, "m");
  EXPECT_EQ(r.Rich_Text.Count(), 0);
}

TEST(DecipherExerciseTexts, RichTextPassThatChangesLengthFails) {
  Exercise_Record r;
  r.Set_Rich_Text("ab");
  // Each rich text byte is handed over as a one-letter string and must come back as one letter.
  // Here "a" becomes "ax", which has no single byte to return to.
  EXPECT_THROW(Walk_Exercise_Texts(r, [](QString& t) { t += u'x'; }), platform::VbError);
  std::vector<QString> seen;
  Exercise_Record ok;
  ok.Set_Rich_Text("ab");
  // The walk also offers the record's other texts, which are empty here; the size test keeps them
  // out of the list.
  Walk_Exercise_Texts(ok, [&](QString& t) { if (t.size() == 1) seen.push_back(t); });
  EXPECT_EQ(seen, (std::vector<QString>{"a", "b"}));  // one byte at a time
}

}  // namespace
