// Judging gap answers: normalisation, right and off-level forms, the graded
// wrong answer, the number moved or removed, the answer's clips; and the hint
// boxes laid under the gaps.
#include "gap_fixture.h"

#include "core/display_settings.h"
#include "content/text_pictures.h"
#include "exercise/exercise_end.h"
#include "exercise/score_items.h"
#include "exercises/gapfill/gap_answers.h"
#include "exercises/gapfill/hint_boxes.h"
#include "support/fakes.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace gap_test;

namespace {

// Five gaps, numbered from 1 in text order, each paired with the entry at the same place in
// "gaps". A bar separates accepted forms, "near" lists off-level forms, and a lone "-" means that
// nothing belongs in the gap.
const char* kText = R"({"kind":"tht","number":5,
  "text":["Jag [heter] Emma och jag [bor|bodde] i Åbo. Vi [har] en [don't|do not] hund [-]."],
  "gaps":[{"box":"nimeni on","near":["kallas"]},{"box":"asun"},{"box":"meillä on"},{"box":"ei"},{"box":"ei mitään"}]})";

class GapAnswers : public ::testing::Test {
 protected:
  // The settings are shared by the whole program, so each test starts from the defaults, then
  // without item numbers in the text and without feedback sounds. A test that needs either turns
  // it on itself.
  void SetUp() override {
    Reset_Display_Settings();
    Display_Settings.Number_Items = 0;
    Display_Settings.Sound_Settings.Feedback_Sounds = 0;
  }
  // The record is loaded first because the score items are set up from Gap_Count, which belongs to
  // the loaded exercise.
  void Open(const char* json = kText, std::int16_t mode = 0) {
    Load(w, Record_Of(json), mode);
    Init_Score_Items(Gap_Count);
    Go_To_Gap(w, mode);
  }
  // Types the text into the gap as the learner's keys do and judges it.
  std::int16_t Answer(int g, const QString& text) {
    // The marks at both ends are the frame an unsolved gap has round its letters, so the judge
    // meets the text as it would on the screen.
    Write_Gap_Text(w.control, g, Gap_Mark + text + Gap_Mark);
    QString none;
    // The result is -1 for a right answer and 0 for a wrong, off-level or empty one; the tests
    // tell these last three apart by the tries, the dialog and the text.
    return Check_Gap_Answer(w, g, none);
  }
  // Reads the colour from a one-character selection at the position. The selection stays there
  // afterwards, so the control's caret is moved by each call.
  long Colour_At(long position) {
    w.control.SetSelLength(0);
    w.control.SetSelStart(position);
    w.control.SetSelLength(1);
    return w.control.ForeColor();
  }
  Fake_Gap_Window w;
  test_support::ScriptedDialogs dialogs;
};

TEST(GapNormalise, AnswersCompareAfterCleaning) {
  struct Case { QString in, out; };
  const QChar nb(0xA0);
  // Outer blanks and the "*" of earlier feedback go, no-break spaces count as blanks, runs of
  // blanks become one, and the curly apostrophe becomes plain. Case is kept, and an answer of
  // nothing but no-break spaces ends up empty.
  for (const Case& c : {Case{"  katt ", "katt"}, {"ka*tt*", "katt"}, {QString("en") + nb + "katt", "en katt"},
                        {"en   stor  katt", "en stor katt"}, {"Katt", "Katt"}, {QString("don") + QChar(0x2019) + "t", "don't"},
                        {QString(nb) + nb, ""}})
    EXPECT_EQ(Normalise_Gap_Answer(c.in), c.out) << c.in.toStdString();
}

TEST(GapNormalise, PenaltyOfAWrongTry) {
  struct Case { double best, self; int percent; };
  // The penalty is what best lacks of self in percent: 85 of 100 costs 15. Below 85 the whole try
  // is lost, so 84 costs 100 and not 16. A best above self costs nothing, and a self of 0 costs
  // 100 instead of being divided by.
  for (const Case c : {Case{85, 100, 15}, {84, 100, 100}, {0.5, 100, 100}, {100, 100, 0}, {120, 100, 0},
                       {50, 0, 100}, {-20, 100, 100}})
    EXPECT_EQ(Typed_Answer_Penalty(c.best, c.self), c.percent) << c.best << "/" << c.self;
}

TEST_F(GapAnswers, RightAnswerIsScoredWrittenAndGreen) {
  Open();
  EXPECT_EQ(Answer(1, " heter "), -1);
  EXPECT_EQ(Gap_Fields[1].Answered_Right, -1);
  // A solved gap loses its frame, so its text is the bare word.
  EXPECT_EQ(Gap_Text(w, 1), "heter");
  EXPECT_EQ(Colour_At(Gap_Fields[1].Start), Right_Colour);
  // Element 0 holds the totals of the exercise, and the gaps have their own elements from 1.
  EXPECT_GT(Score_Items[0].Earned, 0.0f);
  EXPECT_EQ(Score_Items[1].Wrong_Tries, 0);
  EXPECT_EQ(w.relayouts, 1);
  // These 15 characters show that neither the frame nor the typed blanks stayed behind in the
  // sentence.
  EXPECT_EQ(w.control.Text().left(15), "Jag heter Emma ");
  EXPECT_EQ(Answer(2, "bodde"), -1);  // an accepted further form
}

TEST_F(GapAnswers, OffLevelFormShowsItsMessageAndScoresNothing) {
  Open();
  // The reply has to be ready beforehand, because the message comes up while Answer is still
  // judging.
  dialogs.Answer(platform::MsgResult::Ok);
  EXPECT_EQ(Answer(1, "kallas"), 0);
  ASSERT_EQ(dialogs.Texts().size(), 1);
  EXPECT_TRUE(dialogs.Texts()[0].startsWith("Hyvä, ratkaisusi on periaatteessa aivan oikein!"));
  // The gap stays open and no try is counted, so the learner can type the expected form without
  // loss.
  EXPECT_EQ(Gap_Fields[1].Answered_Right, 0);
  EXPECT_EQ(Score_Items[1].Wrong_Tries, 0);
  EXPECT_EQ(Score_Items[0].Earned, 0.0f);
}

TEST_F(GapAnswers, WrongAnswerIsGradedAndItsLettersColoured) {
  Open();
  // Four of the five letters agree with "heter"; only the last one differs.
  EXPECT_EQ(Answer(1, "hetet"), 0);
  EXPECT_EQ(Score_Items[1].Wrong_Tries, 1);
  const Gap_Field& f = Gap_Fields[1];
  EXPECT_EQ(Gap_Text(w, 1), Gap_Mark + QString("hetet") + Gap_Mark);
  // The frame's opening mark is at Start, so letter n is at Start + n: "h" at 1 and the last "t"
  // at 5.
  EXPECT_EQ(Colour_At(f.Start + 1), Right_Colour);  // h
  EXPECT_EQ(Colour_At(f.Start + 5), Wrong_Colour);  // the last t
  EXPECT_EQ(f.Answered_Right, 0);
}

TEST_F(GapAnswers, EmptyAnswerBringsTheBlankBackUngraded) {
  Open();
  EXPECT_EQ(Answer(3, ""), 0);
  // The blank as first laid out returns in place of the bare frame, and no try is counted.
  EXPECT_EQ(Gap_Text(w, 3), Gap_Fields[3].Blank_Text);
  EXPECT_EQ(Score_Items[3].Wrong_Tries, 0);
}

TEST_F(GapAnswers, DashModelLeavesTheGapEmpty) {
  Open();
  EXPECT_EQ(Answer(5, "-"), -1);
  // The typed dash is right but is not left in the text: the gap shrinks to no length, and the
  // blank before it stays in front of the full stop.
  EXPECT_EQ(Gap_Fields[5].End, Gap_Fields[5].Start);
  EXPECT_TRUE(w.control.Text().endsWith("hund ."));
}

TEST_F(GapAnswers, ApostropheAnswerJoinsTheWordBefore) {
  Open(R"({"kind":"tht","number":5,"text":["I do [n't] know."],"gaps":[{}]})");
  // The model begins with an apostrophe, so the blank between "do" and the gap is taken out; the
  // curly apostrophe typed here ends up plain.
  EXPECT_EQ(Answer(1, QString("n") + QChar(0x2019) + "t"), -1);
  EXPECT_EQ(w.control.Text(), "I don't know.");
}

TEST_F(GapAnswers, NumberMovesGreenBeforeTheWordOrGoes) {
  // Set before Open, so that the text is laid out with the numbers in it.
  Display_Settings.Number_Items = 1;
  Open();
  EXPECT_EQ(Answer(2, "bor"), -1);
  // Once the gap is solved its number stands before the word, followed by one mark, so the word
  // begins right behind this string.
  const QString number = QString(" (2)") + Gap_Mark;
  const long at = w.control.Text().indexOf(number);
  ASSERT_GE(at, 0);
  EXPECT_EQ(w.control.Text().mid(at + number.size(), 3), "bor");
  // The string starts with a blank and a bracket, so the digit is at offset 2.
  EXPECT_EQ(Colour_At(at + 2), Moved_Number_Colour);
  EXPECT_EQ(Gap_Text(w, 2), "bor");

  Remove_Numbering = -1;
  EXPECT_EQ(Answer(3, "har"), -1);
  EXPECT_FALSE(w.control.Text().contains(" (3)"));
  EXPECT_EQ(Gap_Text(w, 3), "har");
  // Taking out " (3)" shortens the text, so the starts and ends of later gaps must move with it or
  // gap 4 would read the wrong letters.
  EXPECT_EQ(Gap_Text(w, 4), Gap_Fields[4].Blank_Text);  // the gaps behind kept their places
}

TEST_F(GapAnswers, AnswerAndContextClips) {
  Open(R"({"kind":"tht","number":5,"text":["Vi [har] en hund."],"gaps":[{"context_start":0,"context_length":16}]})");
  // The gap has a context clip, but with feedback sounds off none of its clips is asked for.
  Play_Gap_Sound(w, 1, "har");
  EXPECT_TRUE(w.contextClips.empty());  // feedback sounds off
  Display_Settings.Sound_Settings.Feedback_Sounds = 1;
  // With the answer clip off and the context clip on, one request is expected, and it names gap 1.
  Display_Settings.Sound_Settings.Play_Answer = 0;
  Display_Settings.Sound_Settings.Play_Context = 1;
  Play_Gap_Sound(w, 1, "har");
  ASSERT_EQ(w.contextClips.size(), 1u);
  EXPECT_EQ(w.contextClips[0].first, 1);
  EXPECT_EQ(w.contextClips[0].second, "005001001");
  EXPECT_EQ(Gap_Fields[1].Context_Before, "Vi ");
  EXPECT_EQ(Gap_Fields[1].Context_After, " en hund.");
}

class GapHintBoxes : public GapAnswers {
 protected:
  // False lays the boxes for the first time; true lays them again with the same labels, so a
  // pointer from Box_Of stays good across later calls.
  void Lay(bool reuse) {
    int alignment = 0;
    Relayout_Hint_Boxes(w, boxes, reuse, alignment);
  }
  // Finds a box by the gap number in its Tag property, not by its place in the list; null when no
  // box has that number.
  QLabel* Box_Of(int g) {
    for (QLabel* b : boxes.Boxes)
      if (b->property("Tag").toInt() == g) return b;
    return nullptr;
  }
  Hint_Boxes boxes;
};

TEST_F(GapHintBoxes, EveryOpenGapGetsItsBoxUnderItsLine) {
  Display_Settings.Hint_Centred = 0;
  Open();
  w.control.show();
  Lay(false);
  ASSERT_EQ(boxes.Boxes.size(), 5u);
  QLabel* first = Box_Of(1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->text(), "nimeni on");
  // isHidden looks at the label's own state, while isVisible would also depend on its parents
  // being shown.
  EXPECT_FALSE(first->isHidden());
  // Gap_Screen_Position counts 15 units to a pixel, so label positions are multiplied before
  // comparing. Its last argument picks the left edge (1), the top (2) or the bottom (3) of the
  // gap's line.
  EXPECT_GT(first->y() * 15, Gap_Screen_Position(w.control, 1, 2));
  EXPECT_EQ(first->x() * 15 / 15, Gap_Screen_Position(w.control, 1, 1) / 15);
  // Only boxes at the same height can crowd each other along a line, so each such pair is
  // compared.
  for (QLabel* a : boxes.Boxes)
    for (QLabel* b : boxes.Boxes)
      if (a != b && !a->isHidden() && !b->isHidden() && a->y() == b->y()) {
        EXPECT_FALSE(a->geometry().intersects(b->geometry())) << a->text().toStdString() << " / " << b->text().toStdString();
      }
}

// In a line made tall by a picture the text stands at the line's foot: the box
// stays under the text, where a one-line line has it, not on the text.
TEST_F(GapHintBoxes, InALineWithAPictureTheBoxStaysUnderTheText) {
  Display_Settings.Hint_Centred = 0;
  Open(R"({"kind":"tht","number":11,"text":["Vi [har] en boll.","Vi [spelar] fotboll{fotboll}."],)"
       R"("gaps":[{"translation":"meillä on","box":"meillä on"},{"translation":"pelaamme","box":"pelaamme"}],)"
       R"("objects":[{"name":"fotboll","picture":"fotboll","word":231,"width":64,"height":96,"data":"id=1"}]})");
  w.control.show();
  Lay(false);
  QLabel* plain = Box_Of(1);
  QLabel* tall = Box_Of(2);
  ASSERT_TRUE(plain && tall);
  const long plainTop = Gap_Screen_Position(w.control, 1, 2), plainBottom = Gap_Screen_Position(w.control, 1, 3);
  const long tallTop = Gap_Screen_Position(w.control, 2, 2), tallBottom = Gap_Screen_Position(w.control, 2, 3);
  // Without a line that is really taller, the comparison below would hold even for a box placed
  // from the top of the line.
  ASSERT_GT(tallBottom - tallTop, 2 * (plainBottom - plainTop)) << "the picture makes the line tall";
  // The same distance from the foot of its line as the plain line's box.
  EXPECT_NEAR(tall->y() * 15 - tallBottom, plain->y() * 15 - plainBottom, 30);
  // Measured in the text's own font: the text control's font for the rest
  // (the desktop's default) moves no box.
  const int tallY = tall->y();
  for (const char* other : {"Tahoma", "Liberation Mono"}) {
    w.control.setFont(QFont(QString::fromLatin1(other)));
    Lay(true);
    EXPECT_EQ(tall->y(), tallY) << other;
  }
}

TEST_F(GapHintBoxes, SnapshotKeepsTheBoxesAndHideHintHidesSolvedOnes) {
  Open();
  w.control.show();
  Lay(false);
  const QRect before = Box_Of(2)->geometry();
  w.snapshot = true;
  Gap_Fields[2].Start += 30;  // anything the relayout would follow
  Lay(true);
  // While the window reports a snapshot the boxes stay put, even though the gap's start has moved
  // by 30.
  EXPECT_EQ(Box_Of(2)->geometry(), before);
  EXPECT_EQ(Text_View_Busy, 0);
  // The start is put back before anything is judged, since the gap's text is found through it.
  Gap_Fields[2].Start -= 30;
  w.snapshot = false;
  Hide_Hint = -1;
  Answer(1, "heter");
  w.snapshot = false;  // the caller's work is done
  Lay(true);
  // The box is hidden but kept, which is why setting Hide_Hint back to 0 can show it again.
  EXPECT_TRUE(Box_Of(1)->isHidden());
  EXPECT_FALSE(Box_Of(2)->isHidden());
  Hide_Hint = 0;
  Lay(true);
  EXPECT_FALSE(Box_Of(1)->isHidden());  // a box stays after its gap is solved
}

TEST_F(GapHintBoxes, ModesWithoutBoxTextsShowNone) {
  Open(kText, 9);
  w.control.show();
  Lay(false);
  // This holds both when no labels are made and when they are made but hidden.
  for (QLabel* b : boxes.Boxes) EXPECT_TRUE(b->isHidden());
}

}  // namespace
