// The result, hint and word lines of the bar: their markup, the message by
// exercise type, and sending only a line that has changed or was replaced.
#include "frame/bar_lines.h"

#include "core/current_exercise.h"
#include "core/message_table.h"
#include "platform/vb.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Expected lines are built with this character on both sides of the topic, hint or instruction.
const QString M = QString(QChar(0xA4));

// Both senders are swapped for lambdas that append to one list, so a test can read which lines
// were sent and in what order. The prefix R: stands for the first sender and P: for the second.
class BarLines : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lambdas hold this fixture's address, so the former senders, returned here, have to be
    // put back before the fixture is gone.
    old = Set_Bar_Line_Senders({[this](const QString& t, QWidget&) { sent << u"R:"_qs + t; },
                                [this](const QString& t, QWidget&) { sent << u"P:"_qs + t; }});
    // These last lines and flags are globals that outlive a test. Left over from an earlier one,
    // they could hold back a line that the next test expects to be sent.
    Last_Result_Line.clear();
    Last_Hint_Line.clear();
    Last_Word_Line.clear();
    Clear_Bar_Line_Flags();
    keepMessages = Message_Texts;
    Message_Texts = platform::VbArray<QString>(0, 500);
    // Each text carries its own number, so a sent "viesti 123" shows that entry 123 was picked.
    for (int n = 1; n <= 500; ++n) Message_Texts[n] = u"viesti "_qs + QString::number(n);
    Current_Exercise_Type = 2;
    Current_Exercise_Subtype = 1;
  }
  void TearDown() override {
    Set_Bar_Line_Senders(std::move(old));
    Message_Texts = keepMessages;
    Current_Exercise_Type = 0;
    Current_Exercise_Subtype = 1;
  }
  // Only the score varies between calls; with equal scores the whole line is equal, which the
  // tests of repeated sending rely on.
  void Result(const QString& score) {
    Show_Result_Info(form, score, u"80,0"_qs, u"3"_qs, u"1"_qs, u"Perheeni"_qs);
  }

  QWidget form;
  QStringList sent;
  Bar_Line_Senders old;
  platform::VbArray<QString> keepMessages;
};

TEST_F(BarLines, ResultLineMarkupWithDecimalCommaScores) {
  // 12.25 and 12.75 are exact in binary and lie halfway, and both go to the even digit: 12,2 and
  // 12,8. 99.96 carries over into 100,0. It would not be sent directly after the row for 100,
  // since the two lines are the same.
  const struct { double score; const char16_t* text; } rows[] = {
      {0, u"0,0"}, {100, u"100,0"}, {66.666, u"66,7"}, {12.25, u"12,2"}, {12.75, u"12,8"}, {99.96, u"100,0"}};
  for (const auto& r : rows) {
    sent.clear();
    Result(platform::Format_Decimal_Fi(r.score, 1));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0], u"R:#n000Tulos: #v100"_qs + QString::fromUtf16(r.text) +
                           u"#n000   Paras tulos: #V10080,0#n000   Yritykset: #v1003   #P1001#n000   "_qs + M +
                           u"Aihe: #K100Perheeni"_qs + M)
        << r.score;
  }
}

TEST_F(BarLines, ALineIsSentAgainOnlyAfterAnotherLine) {
  Result(u"50,0"_qs);
  Result(u"50,0"_qs);
  EXPECT_EQ(sent.size(), 1);
  Show_Hint_Line(form, u"koira"_qs, 0);
  Show_Hint_Line(form, u"koira"_qs, 0);
  EXPECT_EQ(sent.size(), 2);
  Result(u"50,0"_qs);  // replaced by the hint meanwhile
  EXPECT_EQ(sent.size(), 3);
  QString w = u"hund"_qs, s = u"x"_qs, h = u"hunden"_qs;
  // This is the fourth line sent; the unchanged hint text after it then counts as the fifth.
  Show_Word_Hint(form, w, s, h, 0);
  Show_Hint_Line(form, u"koira"_qs, 0);  // the word line came between
  EXPECT_EQ(sent.size(), 5);
  Clear_Bar_Line_Flags();                // a hover over the bar
  Show_Hint_Line(form, u"koira"_qs, 0);
  EXPECT_EQ(sent.size(), 6);
  EXPECT_TRUE(sent[0].startsWith(u"R:"_qs));
  EXPECT_TRUE(sent[1].startsWith(u"P:"_qs));
}

TEST_F(BarLines, HintLineFromTheHintOrTheTypesInstruction) {
  Show_Hint_Line(form, u"eläin"_qs, 0);
  EXPECT_EQ(sent.back(), u"P:#@000#n000"_qs + M + u"Vihje: #s100eläin"_qs + M);

  // The message depends on type, subtype and solved: type 2 with subtype 7 takes 123 while open
  // (0) and 127 when solved (-1). Message 0 marks a combination without an entry.
  const struct { int type, subtype, solved, message; } rows[] = {
      {2, 7, 0, 123},  {2, 7, -1, 127}, {3, 1, 0, 138},  {3, 2, -1, 246}, {3, 4, 0, 403},  {3, 4, -1, 409},
      {5, 1, 0, 115},  {12, 1, -1, 266}, {12, 3, 0, 425}, {12, 3, -1, 423}, {13, 1, 0, 281}, {14, 1, -1, 303},
      {15, 1, -1, 321}, {16, 2, 0, 332}, {17, 1, -1, 354}, {18, 1, 0, 361}, {18, 2, -1, 373},
      {3, 1, 1, 138},  // any other solved value takes the open column
      {3, 3, 0, 0},    {1, 1, 0, 0},    {8, 1, -1, 0},   {12, 2, 0, 0},   {18, 3, 0, 0}};
  for (const auto& r : rows) {
    Current_Exercise_Type = static_cast<std::int16_t>(r.type);
    Current_Exercise_Subtype = static_cast<std::int16_t>(r.subtype);
    Clear_Bar_Line_Flags();
    // Rows with a solved value other than 0 also pass a hint, and the type's message is still
    // expected. The hint itself is thus shown only while solved is 0.
    Show_Hint_Line(form, r.solved == 0 ? QString() : u"vihje"_qs, static_cast<std::int16_t>(r.solved));
    const QString middle = r.message ? u"#c000viesti "_qs + QString::number(r.message) : QString();
    EXPECT_EQ(sent.back(), u"P:"_qs + M + middle + M) << r.type << "/" << r.subtype << "/" << r.solved;
  }
  // Without an entry the two marks are sent once, then not again.
  const qsizetype count = sent.size();
  // The last row left type 18 with subtype 3 in place, which has no entry, so this call builds the
  // same two marks again.
  Show_Hint_Line(form, QString(), 0);
  EXPECT_EQ(sent.size(), count);
}

TEST_F(BarLines, WordHintMarksUpTheCallersTexts) {
  Current_Exercise_Type = 5;
  QString word = u"katt"_qs, second = u"en katt"_qs, hint = u"katten"_qs;
  // The three texts are passed as variables because the call rewrites them: word and hint get
  // their markup, and second is emptied.
  Show_Word_Hint(form, word, second, hint, 0);
  EXPECT_EQ(word, u"#n000Sana: #o100katt"_qs);
  EXPECT_TRUE(second.isEmpty());
  EXPECT_EQ(hint, u"#n000  Sanan taivutus: #v100katten"_qs);
  EXPECT_EQ(sent.back(), u"P:#@000"_qs + word + hint);

  Current_Exercise_Type = 12;
  // The label before the hint follows the type: type 5 gives "Sanan taivutus", type 12 gives
  // "Vihje".
  word = u"hund"_qs, hint = u"koira"_qs;
  Show_Word_Hint(form, word, second, hint, 0);
  EXPECT_EQ(hint, u"#n000  Vihje: #v100koira"_qs);

  // Solved or without a hint the texts stay; the matching screen tells what to do.
  const struct { int type; int solved; const char16_t* line; } rows[] = {
      {5, 0, u"P:viesti 113"}, {5, -1, u"P:viesti 119"}, {5, 1, u"P:viesti 119"}, {12, -1, u"P:"}};
  // Here solved 1 gives the same message 119 as -1, unlike the hint line, where 1 counts as open.
  // Type 12 has no message when solved and sends an empty line.
  for (const auto& r : rows) {
    Current_Exercise_Type = static_cast<std::int16_t>(r.type);
    Clear_Bar_Line_Flags();
    QString w = u"sol"_qs, s = u"en sol"_qs, h = r.solved ? u"solen"_qs : QString();
    Show_Word_Hint(form, w, s, h, static_cast<std::int16_t>(r.solved));
    EXPECT_EQ(sent.back(), QString::fromUtf16(r.line)) << r.type << "/" << r.solved;
    EXPECT_EQ(w + u'|' + s, u"sol|en sol"_qs);
  }
}

}  // namespace
