// Judging typed lines, the feedback colours, the shuffle order and the cue fitting.
#include "exercises/dialogue/cue_words.h"
#include "exercises/dialogue/dialogue_rules.h"

#include "platform/picture_box.h"
#include "platform/services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

DialogueLine Line(const char* text, int sound, std::initializer_list<std::pair<const char*, int>> variants = {}) {
  DialogueLine line;
  line.State = 2;
  line.Text = QString::fromUtf8(text);
  line.Sound = static_cast<std::int16_t>(sound);
  line.Variants.ReDim(0, static_cast<int>(variants.size()) - 1);
  int i = 0;
  for (const auto& [t, s] : variants) line.Variants[i++] = {QString::fromUtf8(t), static_cast<std::int16_t>(s)};
  return line;
}

struct Typed_Case {
  const char* typed;
  bool right;
  const char* text_after;  // the line's text after judging
  int sound_after;
};

TEST(JudgeTypedLine, TableOfAnswers) {
  const Typed_Case cases[] = {
      {"Jag heter Olli, och du?", true, "Jag heter Olli, och du?", 92},
      {"Jag heter Olli och du", true, "Jag heter Olli, och du?", 92},          // commas and marks
      {"   Jag heter Olli, och du?  ", true, "Jag heter Olli, och du?", 92},  // end spaces
      {"Jag heter Olli; och du!", true, "Jag heter Olli, och du?", 92},
      {"jag heter Olli, och du?", false, "Jag heter Olli, och du?", 92},      // one capital
      {"Olli: Jag heter Olli, och du?", true, "Jag heter Olli, och du?", 92}, // speaker's prefix
      {"anna:Jag heter Olli, och du?", true, "Jag heter Olli, och du?", 92},
      {"Jag  heter   Olli, och du?", true, "Jag heter Olli, och du?", 92},    // double spaces
      {"Jag heter* Olli, och du?*", true, "Jag heter Olli, och du?", 92},     // stars
      {"Jag heter Olli. Vad heter du?", true, "Jag heter Olli. Vad heter du?", 97},  // a variant
      {"Jag heter Olle, och du?", false, "Jag heter Olli, och du?", 92},
      {"", false, "Jag heter Olli, och du?", 92},
  };
  for (const Typed_Case& c : cases) {
    DialogueLine line = Line("Jag heter Olli, och du?", 92, {{"", 0}, {"Jag heter Olli. Vad heter du?", 97}});
    const Typed_Judgement j = Judge_Typed_Line(line, QString::fromUtf8(c.typed), "Anna", "Olli");
    EXPECT_EQ(j.Right, c.right) << c.typed;
    EXPECT_EQ(line.Text, QString::fromUtf8(c.text_after)) << c.typed;
    EXPECT_EQ(line.Sound, c.sound_after) << c.typed;
    if (!c.right) {
      EXPECT_EQ(j.Feedback_Codes.size(), j.Feedback_Text.size()) << c.typed;
    }
  }
}

TEST(JudgeTypedLine, ApostrophesOnBothSidesAreTheSame) {
  DialogueLine line = Line("Det är Olli\xE2\x80\x99s bok", 5);
  const Typed_Judgement j = Judge_Typed_Line(line, QString::fromUtf8("Det är Olli\xC2\xB4s bok"), "Anna", "Olli");
  EXPECT_TRUE(j.Right);
  EXPECT_EQ(line.Text, "Det är Olli's bok");
  EXPECT_EQ(j.Normalised_Box_Text, "Det är Olli's bok");
}

TEST(JudgeTypedLine, LastVariantDifferingOnlyByEndSpacesKeepsTheLinesOwnTextAndSound) {
  // The variant's mark leaves a trailing space once the marks are removed.
  DialogueLine line = Line("Adjö", 40, {{"Hej då !", 41}});
  EXPECT_TRUE(Judge_Typed_Line(line, "Hej då", "Anna", "Olli").Right);
  EXPECT_EQ(line.Text, "Adjö");
  EXPECT_EQ(line.Sound, 40);
}

TEST(JudgeTypedLine, WrongAnswerShowsTheClosestCandidate) {
  DialogueLine line = Line("Jag bor i Åbo", 1, {{"Jag bor i Stockholm nu", 2}});
  const Typed_Judgement j = Judge_Typed_Line(line, "Jag bor i Stokholm nu", "Anna", "Olli");
  ASSERT_FALSE(j.Right);
  EXPECT_TRUE(j.Feedback_Text.contains("Stokholm")) << j.Feedback_Text.toStdString();
  EXPECT_TRUE(j.Feedback_Codes.contains(u'V'));
}

// A name typed in front is not judged, so it does not shift the colours of the
// words either: they come back as without the name, with the name before them
// as it was typed.
TEST(JudgeTypedLine, AWrongAnswerWithTheSpeakersNameIsColouredAsItIsJudged) {
  for (const char* name : {"Olli: ", "olli:", "Anna:  "}) {
    SCOPED_TRACE(name);
    DialogueLine plain = Line("Jag heter Olli. Vad heter du?", 1);
    DialogueLine named = plain;
    const Typed_Judgement without = Judge_Typed_Line(plain, "Jag heter Olli. Vad heter di?", "Anna", "Olli");
    const Typed_Judgement with =
        Judge_Typed_Line(named, QString::fromUtf8(name) + "Jag heter Olli. Vad heter di?", "Anna", "Olli");
    ASSERT_FALSE(with.Right);
    const QString typedName = QString::fromUtf8(name).trimmed() + u' ';
    EXPECT_EQ(with.Feedback_Text, typedName + without.Feedback_Text);
    EXPECT_EQ(with.Feedback_Codes, QString(typedName.size(), u' ') + without.Feedback_Codes);
    EXPECT_FALSE(without.Feedback_Codes.contains(u'K')) << "only the last word's letter is off";
  }
}

TEST(AnswerBox, TakesTheLongestAcceptedAnswerWithTheSpeakersName) {
  Dialogue_Speakers[1].Name = "Anna";
  Dialogue_Speakers[2].Name = "Olli";
  DialogueLine line = Line("Jag heter Olli, och du?", 1, {{"", 0}, {"Jag heter Olli. Vad heter du?", 2}});
  const int limit = Answer_Box_Length(line);
  for (const char* typed : {"Olli: Jag heter Olli. Vad heter du?", "Olli: Jag heter Olli, och du?"})
    EXPECT_GE(limit, QString::fromUtf8(typed).size()) << typed;
  EXPECT_EQ(limit, QString("Olli: Jag heter Olli. Vad heter du?").size() + 10);
  line.State = 0;  // a plain line has no speaker in front
  EXPECT_EQ(Answer_Box_Length(line), QString("Jag heter Olli. Vad heter du?").size() + 10);
  Dialogue_Speakers[1].Name.clear();
  Dialogue_Speakers[2].Name.clear();
}

TEST(FeedbackColours, CodesCommasAndMissingCodes) {
  const auto colours = Feedback_Colours("ab,cd e", "VKVPxV", 0x123456);
  const std::vector<std::uint32_t> want = {0x8000, 0xC0C0, 0, 0xC0, 0xC0, 0x8000, 0x8000};
  EXPECT_EQ(colours, want);
  // A code string shorter than the text keeps the last colour; nothing is read past its end.
  EXPECT_EQ(Feedback_Colours("abc", "P"), (std::vector<std::uint32_t>{0xC0, 0xC0, 0xC0}));
  EXPECT_EQ(Feedback_Colours("a", ""), (std::vector<std::uint32_t>{0}));
}

TEST(SentenceMends, DoubleSpacesAndApostrophes) {
  EXPECT_EQ(Korjaa_tuplavälit("a  b    c "), "a b c ");
  EXPECT_EQ(Korjaa_hipsut(QString::fromUtf8("it\xE2\x80\x98s `x\xC2\xB4")), "it's 'x'");
}

TEST(AlternativeOrder, IsAPermutationAndEveryOrderComesOut) {
  platform::Generator().Seed(7);
  EXPECT_EQ(Draw_Alternative_Order(1), std::vector<int>{1});
  std::set<std::vector<int>> seen;
  for (int i = 0; i < 200; ++i) {
    auto order = Draw_Alternative_Order(3);
    auto sorted = order;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3}));
    seen.insert(order);
  }
  EXPECT_EQ(seen.size(), 6u);
}

TEST(AlternativeRows, ThreeRowsOfABox) {
  const int tops[] = {40, 707, 1373};
  for (int i = 0; i < 3; ++i) {
    const Alternative_Row_Box row = Alternative_Row(i, 3000, 2000, 40);
    EXPECT_EQ(row.Left, 40);
    EXPECT_EQ(row.Top, tops[i]);
    EXPECT_EQ(row.Width, 2920);
    EXPECT_EQ(row.Height, 560);
  }
}

TEST(FitWordsFont, LargestSizeThatFitsAndTheBoxKeepsItsOwn) {
  platform::PictureBox box;
  box.Set_FontName("Arial");
  box.Set_FontSize(12);
  box.Move_Twips(0, 0, 30000, 15000);
  std::int32_t w = 30000, h = 15000;
  float fitted = 0;
  Fit_Words_Font(box, "Hej", 0, 0, w, h, fitted);
  EXPECT_EQ(fitted, 50);  // never made larger than 50
  EXPECT_EQ(w, 2000);     // handed back in pixels
  EXPECT_EQ(box.FontSize(), 12);

  // One word in a narrow room: the size found fits, one point more does not.
  w = 1500;
  h = 15000;
  Fit_Words_Font(box, "Hemligheten", 0, 0, w, h, fitted);
  ASSERT_LT(fitted, 50);
  box.Set_FontSize(fitted);
  EXPECT_LE(box.TextWidth("Hemligheten") / 15, w);
  box.Set_FontSize(fitted + 1);
  EXPECT_GT(box.TextWidth("Hemligheten") / 15, w);

  // No room at all: the floor of 1 point, not an endless count-down.
  w = 0;
  h = 0;
  Fit_Words_Font(box, "Hej", 0, 0, w, h, fitted);
  EXPECT_EQ(fitted, 1);
}

TEST(DrawCueWords, WordsGoOnTheirLinesAndTheBoxKeepsTheSize) {
  platform::PictureBox box;
  box.Set_FontName("Arial");
  box.Move_Twips(0, 0, 6000, 3000);
  box.Set_BackColor(0xFFFFFF);
  box.Cls();
  std::int32_t w = 6000, h = 3000;
  Draw_Cue_Words(box, "Hej", 20, 0, 0, w, h);
  EXPECT_EQ(box.FontSize(), 20);
  const QImage& img = box.Image();
  int dark = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) dark += qGray(img.pixel(x, y)) < 128;
  EXPECT_GT(dark, 0);
  // Only the first line is inked: the word fits on one line at the top.
  for (int y = 60; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) ASSERT_GE(qGray(img.pixel(x, y)), 128) << x << "," << y;
}

}  // namespace
