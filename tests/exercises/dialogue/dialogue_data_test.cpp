// The speaker header and the line table by sub-type.
#include "exercises/dialogue/dialogue_data.h"

#include <gtest/gtest.h>

namespace {

struct Item_Spec {
  const char* text;
  const char* cue;
  const char* sound;
  int flag;
  std::vector<std::pair<const char*, int>> variants = {};
};

Exercise_Header Header(const char* speakers, std::initializer_list<Item_Spec> specs) {
  Exercise_Header h;
  h.Speaker_Text = QString::fromUtf8(speakers);
  h.Items.ReDim(0, static_cast<int>(specs.size()));
  int j = 1;
  for (const Item_Spec& s : specs) {
    Exercise_Item& item = h.Items[j++];
    item.Parts.ReDim(0, 0);
    item.Parts[0].Texts[1] = QString::fromUtf8(s.text);
    item.Parts[0].Texts[3] = QString::fromUtf8(s.cue);
    item.Parts[0].Texts[4] = QString::fromUtf8(s.sound);
    item.Value = static_cast<std::int16_t>(s.flag);
    item.Variants.ReDim(0, static_cast<int>(s.variants.size()) - 1);
    int v = 0;
    for (const auto& [t, snd] : s.variants) item.Variants[v++] = {QString::fromUtf8(t), static_cast<std::int16_t>(snd)};
  }
  return h;
}

struct Header_Case {
  const char* header;
  const char* name1;
  int portrait1;
  const char* name2;
  int portrait2;
};

class SpeakerHeader : public testing::TestWithParam<Header_Case> {};

TEST_P(SpeakerHeader, GivesTheNamesAndPortraits) {
  const Header_Case& c = GetParam();
  // Leftovers of a previous dialogue must not show through a header's missing parts.
  Parse_Speaker_Header("Previous:7 Other:8");
  Parse_Speaker_Header(QString::fromUtf8(c.header));
  EXPECT_EQ(Dialogue_Speakers[1].Name, QString::fromUtf8(c.name1));
  EXPECT_EQ(Dialogue_Speakers[1].Portrait, c.portrait1);
  EXPECT_EQ(Dialogue_Speakers[2].Name, QString::fromUtf8(c.name2));
  EXPECT_EQ(Dialogue_Speakers[2].Portrait, c.portrait2);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpeakerHeader,
    testing::Values(Header_Case{"Anna:1 Erik:2", "Anna", 1, "Erik", 2},
                    Header_Case{"Anna:1Erik:2", "Anna", 1, "Erik", 2},
                    Header_Case{"Anna: 1 Erik: 2", "Anna", 1, "Erik", 2},
                    Header_Case{"Anna :1Erik:2", "Anna ", 1, "Erik", 2},
                    Header_Case{"Anna Maria:12 Per Olof:3", "Anna Maria", 12, "Per Olof", 3},
                    // Ends in the first number: those digits are speaker 2's portrait.
                    Header_Case{"Anna:15", "Anna", 0, "", 15},
                    // No colon at all: no names, no portraits.
                    Header_Case{"Anna Erik", "", 0, "", 0},
                    Header_Case{"", "", 0, "", 0},
                    // Missing or oversized numbers give no portrait.
                    Header_Case{"Anna:Erik:", "Anna", 0, "Erik", 0},
                    Header_Case{"Anna:99999Erik:2", "Anna", 0, "Erik", 2},
                    Header_Case{"Åsa:3 Örjan:4", "Åsa", 3, "Örjan", 4}));

TEST(StripSpeakerPrefix, RemovesOneLeadingNameOfEitherSpeaker) {
  struct Case {
    const char* text;
    const char* out;
  } cases[] = {
      {"Anna: Hej", " Hej"},    // the rest is not trimmed here
      {"anna:Hej", "Hej"},      // case ignored
      {"Erik: Hej", " Hej"},
      {"Anna:Erik: Hej", "Erik: Hej"},  // only one prefix
      {"Anna Hej", "Anna Hej"},
      {"Ann: Hej", "Ann: Hej"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Strip_Speaker_Prefix("Anna", "Erik", QString::fromUtf8(c.text)), QString::fromUtf8(c.out)) << c.text;
}

TEST(BuildLines, TypedDialogueEveryItemIsALine) {
  const Exercise_Header h = Header("Anna:1 Erik:2", {
      {"Anna: Hej!", "", "101", 0},
      {"Erik: Hej, Anna. ", " Hälsa ", "102", 1, {{"Erik: Hej Anna!", 105}, {"erik:Tjena", 106}}},
      {"anna: Hur mår du?", "", "103", 1},
      {"Anna: Bra.", "", "x", 0},
  });
  EXPECT_EQ(Build_Dialogue_Lines(h, 1), 2);
  ASSERT_EQ(Dialogue_Lines.UBound(), 4);
  EXPECT_EQ(Dialogue_Lines[1].State, 0);
  EXPECT_EQ(Dialogue_Lines[1].Text, "Anna: Hej!");  // a plain line keeps its prefix
  EXPECT_EQ(Dialogue_Lines[1].Sound, 101);
  const DialogueLine& erik = Dialogue_Lines[2];
  EXPECT_EQ(erik.State, 2);
  EXPECT_EQ(erik.Text, "Hej, Anna.");
  EXPECT_EQ(erik.Cue, "Hälsa");
  ASSERT_EQ(erik.Variants.UBound(), 1);
  EXPECT_EQ(erik.Variants[0].Text, "Hej Anna!");
  EXPECT_EQ(erik.Variants[0].Sound, 105);
  EXPECT_EQ(erik.Variants[1].Text, "Tjena");
  // Speaker 1's name in lower case: the exact state test says speaker 2, the strip still works.
  EXPECT_EQ(Dialogue_Lines[3].State, 2);
  EXPECT_EQ(Dialogue_Lines[3].Text, "Hur mår du?");
  EXPECT_EQ(Dialogue_Lines[4].Sound, 0);  // no number: no clip
}

TEST(BuildLines, ChosenDialogueGathersAlternativesAndLooksAhead) {
  const Exercise_Header h = Header("Anna:1 Erik:2", {
      {"Erik: stray", "", "90", 0},               // before any line: row 0
      {"Anna: Hej! >", "Hälsa.", "101", 1},
      {"Anna: Hallå", "", "102", 0},
      {"Anna: Tjo", "", "103", 0},
      {"Anna: Fyra", "", "104", 0},
      {"Anna: Fem", "", "105", 0},                // fourth alternative: dropped
      {"Erik: Ja&gt;", "", "106", 1},             // next item starts a line: plain
      {"Erik: Nej&gt;>", "", "107", 1},
      {"x", "", "108", 0},
      {"Utan namn", "", "109", 1},                // no prefix in text or cue: plain
      {"z", "", "110", 0},
      {"Nu", "Erik: säg nu", "111", 1},           // the cue's prefix makes it a task line
      {"Nu2", "", "112", 0},
      {"Anna: Sist", "", "113", 1},               // the last item is never a task line
  });
  EXPECT_EQ(Build_Dialogue_Lines(h, 2), 3);
  ASSERT_EQ(Dialogue_Lines.UBound(), 6);
  EXPECT_EQ(Dialogue_Lines[0].Alternatives[1].Text, "stray");
  const DialogueLine& first = Dialogue_Lines[1];
  EXPECT_EQ(first.State, 1);
  EXPECT_EQ(first.Text, "Hej!");
  EXPECT_EQ(first.Alternatives[1].Text, "Hallå");
  EXPECT_EQ(first.Alternatives[2].Sound, 103);
  EXPECT_EQ(first.Alternatives[3].Text, "Fyra");
  EXPECT_EQ(first.Alternatives.UBound(), 3);
  EXPECT_EQ(Dialogue_Lines[2].State, 0);
  EXPECT_EQ(Dialogue_Lines[2].Text, "Erik: Ja");
  EXPECT_EQ(Dialogue_Lines[3].State, 2);
  EXPECT_EQ(Dialogue_Lines[3].Text, "Nej");
  EXPECT_EQ(Dialogue_Lines[4].State, 0);
  EXPECT_EQ(Dialogue_Lines[5].State, 2);
  EXPECT_EQ(Dialogue_Lines[5].Text, "Nu");
  EXPECT_EQ(Dialogue_Lines[6].State, 0);
  EXPECT_EQ(Dialogue_Lines[6].Text, "Anna: Sist");
}

TEST(BuildLines, SubtypeThreeKeepsLinesWithoutCuePlain) {
  const Exercise_Header h = Header("Anna:1 Erik:2", {
      {"Anna: Hej", "Hälsa", "1", 1},
      {"Anna: Tja", "", "2", 0},
      {"Erik: Hej", "", "3", 1},
      {"Erik: Tja", "", "4", 0},
      {"Anna: Slut", "", "5", 1},
  });
  EXPECT_EQ(Build_Dialogue_Lines(h, 3), 1);
  EXPECT_EQ(Dialogue_Lines[1].State, 1);
  EXPECT_EQ(Dialogue_Lines[2].State, 0);
  // The same items as sub-type 2 make two task lines.
  EXPECT_EQ(Build_Dialogue_Lines(h, 2), 2);
}

TEST(BuildLines, PlainOrEmptyDialoguesHaveNoTaskLine) {
  EXPECT_EQ(Build_Dialogue_Lines(Header("Anna:1 Erik:2", {{"Anna: Hej", "", "1", 0}, {"Erik: Hej", "", "2", 0}}), 1), 0);
  EXPECT_EQ(Dialogue_Lines.UBound(), 2);
  EXPECT_EQ(Build_Dialogue_Lines(Header("Anna:1 Erik:2", {}), 2), 0);
  EXPECT_EQ(Dialogue_Lines.LBound(), 0);
  EXPECT_EQ(Dialogue_Lines.UBound(), 1);
  EXPECT_TRUE(Dialogue_Lines[1].Text.isEmpty());
}

TEST(BuildLines, AHeaderWithoutNamesMakesEveryTypedTaskLineSpeakerOnes) {
  // Empty names match every text in the exact state test; nothing is stripped.
  EXPECT_EQ(Build_Dialogue_Lines(Header("AnnaErik", {{"Hej där", "", "1", 1}, {"Ja", "", "2", 0}}), 1), 1);
  EXPECT_EQ(Dialogue_Lines[1].State, 1);
  EXPECT_EQ(Dialogue_Lines[1].Text, "Hej där");
}

}  // namespace
