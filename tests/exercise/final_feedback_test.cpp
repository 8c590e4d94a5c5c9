// The final feedback: its text from points, best result, attempts, name and
// grade; the draw of the feedback row; the window and its spoken line.
#include "core/program_settings.h"
#include "support/fakes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QFile>
#include "core/current_exercise.h"
#include "core/display_settings.h"
#include "exercise/exercise_end.h"
#include "core/learner_data.h"
#include "core/menu_data.h"
#include "exercise/aid_services.h"
#include "exercise/data_text_writer.h"
#include "exercise/final_feedback.h"
#include "exercise/message_window.h"
#include "exercise/score_items.h"
#include "exercise/scoring.h"
#include "platform/services.h"
#include "platform/text_control.h"
#include "support/modal_window.h"
#include "support/process_end.h"

#include <QSet>

namespace {

// Build_Final_Feedback parts its lines with this pair, whereas text read back from the window's
// control has a bare \n, so the window tests compare with \n.
const QString kCrLf = QStringLiteral("\r\n");

// The code under test works on program-wide variables, so the fixture gives each test the same
// start: learner Anna, exercise 25, four score items, and a feedback file in a temporary folder.
class FinalFeedbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder and product code are set before Write_Rows, because Load_Feedback_Texts takes no
    // arguments and has to find palqal.khk through program state.
    Data_Folder = dir.Path();
    Learner_Folder = dir.Path();
    Product_Code = QStringLiteral("qal");
    // The first three bands do not overlap, so a whole score from 0 to 100 fits exactly one of
    // them. The fourth row fits every score and would turn up in the results if the last row could
    // be drawn.
    Write_Rows({{QStringLiteral("Harjoittele vielä."), QStringLiteral("Yritä uudelleen!"), 1, 0, 49},
                {QStringLiteral("Hyvä!"), QStringLiteral("Melkein kaikki oikein."), 2, 50, 89},
                {QStringLiteral("Hienoa!"), QStringLiteral("Osaat tämän."), 3, 90, 100},
                {QStringLiteral("Viimeinen rivi"), QStringLiteral("ei tule koskaan."), 4, 0, 100}});
    Learner_Data = LearnerData{};
    Learner_Data.Learner_Name = QStringLiteral("Anna");
    Learner_Data.Exercise_Scores.ReDim(0, 60);
    Learner_Data.Exercise_Attempts.ReDim(0, 60);
    Current_Exercise_Number = 25;
    Result_Draw_Mode = 0;
    Aid_Window_Open = 0;
    Aid_Services services;
    Use_Scale();
    // The lambda keeps a pointer to this fixture, so TearDown has to put the old services back
    // before the fixture is destroyed.
    services.show_bar = [this](Bar_Preset p, QWidget*) { bars.push_back(p); };
    old_ = Set_Aid_Services(services);
    Init_Score_Items(4);
  }
  void TearDown() override {
    Set_Aid_Services(old_);
    Grade_Thresholds = {};
    Grade_Labels = {};
    Feedback_Texts = {};
    Result_Draw_Mode = 0;
  }
  // The scale as the loaded grade table (rows from 1, in file order).
  void Use_Scale() {
    // Index 0 stays unused, so the upper bound equals the number of steps. An empty scale gives
    // bound 0, which is how a test sets up the case of no scale.
    Grade_Thresholds.ReDim(0, static_cast<int>(scale.size()));
    Grade_Labels.ReDim(0, static_cast<int>(scale.size()));
    for (int i = 0; i < scale.size(); ++i) {
      Grade_Thresholds[i + 1] = static_cast<std::int16_t>(scale[i].Threshold);
      Grade_Labels[i + 1] = scale[i].Label;
    }
  }
  // Rows go through the enciphered file rather than straight into Feedback_Texts, so the writer
  // and the loader take part in each test that changes them.
  void Write_Rows(const QList<Feedback_Text_Row>& rows) {
    dir.Write(QStringLiteral("palqal.khk"), Feedback_File_Bytes(rows));
    Load_Feedback_Texts();
  }
  // Puts the whole score on the first of four items. The items are renewed first, since doing so
  // afterwards would discard the points. Best and attempts describe the runs before this one.
  void Result(float earned, double best, std::int32_t attempts) {
    Init_Score_Items(4);
    Score_Items[0].Earned = earned;
    Learner_Data.Exercise_Scores[25] = best;
    Learner_Data.Exercise_Attempts[25] = attempts;
  }

  test_support::TempFolder dir;
  // A threshold is the highest score that still earns its grade: 60 gives 7, 61 gives 8, and 0
  // falls to the first step, 5.
  QList<Grade_Step> scale = {{40, QStringLiteral("5")}, {60, QStringLiteral("7")}, {80, QStringLiteral("8")},
                             {100, QStringLiteral("10")}};
  std::vector<Bar_Preset> bars;

 private:
  Aid_Services old_;
};

TEST_F(FinalFeedbackTest, FeedbackFileRoundTripAndItsLastLine) {
  // Bounds count from 0, so four rows end at 3.
  ASSERT_EQ(Feedback_Texts.UBound(), 3);
  EXPECT_EQ(Feedback_Texts[1], (Feedback_Text_Row{QStringLiteral("Hyvä!"), QStringLiteral("Melkein kaikki oikein."), 2, 50, 89}));
  // Without a final line break the last line is lost; a damaged line fits no points.
  dir.Write(QStringLiteral("palqal.khk"),
            Enciphered_Text_File_Bytes({QStringLiteral("  Hyvä;Hienoa;0;100;7  "), QStringLiteral("vain;kaksi"),
                                        QStringLiteral("a;b;x;100;1"), QStringLiteral("Katoaa;pois;0;100;1")},
                                       false));
  Load_Feedback_Texts();
  // Four lines were written and the unfinished fourth is dropped, which leaves rows 0 to 2.
  ASSERT_EQ(Feedback_Texts.UBound(), 2);
  // The file puts the sound number last (0;100;7) but the row holds it before the points, hence 7,
  // 0, 100. The blanks around the line are trimmed.
  EXPECT_EQ(Feedback_Texts[0], (Feedback_Text_Row{QStringLiteral("Hyvä"), QStringLiteral("Hienoa"), 7, 0, 100}));
  // A line with too few fields or a non-numeric bound keeps its place in the table, but its lowest
  // points exceed its highest, so no score can lie between them.
  for (int i : {1, 2}) EXPECT_GT(Feedback_Texts[i].Lowest_Points, Feedback_Texts[i].Highest_Points) << i;
  // The semicolon separates the fields, so a text containing one could not be read back and the
  // writer refuses it.
  EXPECT_THROW(Feedback_File_Bytes({{QStringLiteral("a;b"), QString(), 0, 0, 1}}), std::invalid_argument);
}

TEST_F(FinalFeedbackTest, MissingFeedbackFileEndsTheProgram) {
  QFile::remove(dir.File(QStringLiteral("palqal.khk")));
  test_support::ScriptedDialogs dialogs;
  dialogs.Answer(platform::MsgResult::Ok);
  // The end of the process arrives as an exception here, so the test can observe it and carry on.
  test_support::CatchProcessEnd ends;
  EXPECT_THROW(Load_Feedback_Texts(), test_support::Process_Ended);
}

TEST_F(FinalFeedbackTest, MessageComparesWithTheBestEarlierResult) {
  struct Case {
    const char* name;
    float earned;
    double best;
    std::int32_t attempts;
    QString start;  // the message and its separator
  };
  const QString two = kCrLf + kCrLf;
  // Attempts are earlier ones, so 2 gives "3. kerran". An empty name and "oletus" in either case
  // get the impersonal wording. Equal results go before the first-time message: 0 against a best
  // of 0 with no attempts reads as the same result. A best of 85.5 is shown as 86.
  const Case cases[] = {
      {"Anna", 85, 84.5, 2,
       QStringLiteral("Hyvä Anna, teit harjoituksen 3. kerran ja onnistuit parantamaan tulostasi tässä harjoituksessa!") + two},
      {"Anna", 40, 0, 0, QStringLiteral("Teit tämän harjoituksen ensimmäisen kerran.") + kCrLf},
      {"", 85, 0, 4,
       QStringLiteral("Hyvä, tämä harjoitus on tehty aikaisemmin 4 kertaa ja onnistuit saamaan parhaan tuloksen tässä harjoituksessa!") + two},
      {"OLETUS", 10, 0, 0, QStringLiteral("Tämä harjoitus tehtiin ensimmäisen kerran.") + two},
      {"Anna", 85, 85.5, 1, QStringLiteral("Et yltänyt tällä kertaa parhaan suorituksesi tasolle, joka on 86 pistettä.") + two},
      {"oletus", 50, 86, 3,
       QStringLiteral("Tämä harjoitus on tehty aikaisemmin 3 kertaa ja paras tulos on tähän mennessä 86 pistettä.") + two},
      {"Anna", 0, 0, 0, QStringLiteral("Sait saman tuloksen kuin harjoituksen paras tulos.") + two},
      {"", 0, 0, 0,
       QStringLiteral("Tämä harjoitus on tehty aikaisemmin 0 kertaa ja sait saman tuloksen kuin harjoituksen paras tulos.") + two},
  };
  for (const Case& c : cases) {
    Learner_Data.Learner_Name = QString::fromUtf8(c.name);
    Result(c.earned, c.best, c.attempts);
    const QString text = Build_Final_Feedback().Text;
    // Including "Pisteet: " in the prefix also checks the separator: the named first-time message
    // is followed by one line break, the others by two.
    EXPECT_TRUE(text.startsWith(c.start + QStringLiteral("Pisteet: "))) << c.name << " " << c.earned << "\n"
                                                                        << text.toStdString();
  }
}

TEST_F(FinalFeedbackTest, PointsAndGradeAcrossTheBandEdges) {
  struct Case {
    float earned;
    std::int32_t mode;
    const char* head;  // the points line
  };
  // Halves round to the even number, so 84.5 gives 84 and 85.5 gives 86, and the points stop at
  // 100 even for 100.6. The grade follows the rounded points: 60.6 becomes 61, passes the step at
  // 60 and earns 8. Mode 10 adds the grade, mode 0 leaves it out.
  const Case cases[] = {
      {100.4f, 0, "Pisteet: 100"},
      {100.6f, 0, "Pisteet: 100"},
      {84.5f, 0, "Pisteet: 84"},
      {85.5f, 0, "Pisteet: 86"},
      {60, 10, "Arvosana: 7  Pisteet: 60"},
      {60.6f, 10, "Arvosana: 8  Pisteet: 61"},
      {40, 10, "Arvosana: 5  Pisteet: 40"},
      {0, 10, "Arvosana: 5  Pisteet: 0"},
      {100, 10, "Arvosana: 10  Pisteet: 100"},
  };
  for (const Case& c : cases) {
    Result_Draw_Mode = c.mode;
    Result(c.earned, 0, 0);
    const QStringList lines = Build_Final_Feedback().Text.split(kCrLf);
    // The list is searched for a whole line, so a stray grade or extra digit fails the case.
    EXPECT_TRUE(lines.contains(QString::fromUtf8(c.head))) << c.earned << ": " << lines.join(u'|').toStdString();
  }
  // A scale whose steps all lie below the points gives no grade.
  scale = {{50, QStringLiteral("6")}};
  Use_Scale();
  Result_Draw_Mode = 10;
  Result(90, 0, 0);
  EXPECT_TRUE(Build_Final_Feedback().Text.split(kCrLf).contains(QStringLiteral("Pisteet: 90")));
}

TEST_F(FinalFeedbackTest, AWorseResultNamesTheBestGrade) {
  Result_Draw_Mode = 10;
  // The best of 75 lies above 60 and within 80, so it is named as grade 8 instead of as points.
  Result(50, 75, 2);
  EXPECT_TRUE(Build_Final_Feedback().Text.startsWith(
      QStringLiteral("Et yltänyt tällä kertaa parhaan suorituksesi tasolle, joka on 8.")));
  // Unlike the learner's own points, which get no grade above the scale, a best of 75 over a top
  // step of 60 takes that step's grade, 7.
  scale = {{40, QStringLiteral("5")}, {60, QStringLiteral("7")}};  // the best lies above every step: the last one
  Use_Scale();
  Result(50, 75, 2);
  EXPECT_TRUE(Build_Final_Feedback().Text.startsWith(
      QStringLiteral("Et yltänyt tällä kertaa parhaan suorituksesi tasolle, joka on 7.")));
  scale.clear();  // no scale loaded: the points
  Use_Scale();
  Result(50, 75, 2);
  EXPECT_TRUE(Build_Final_Feedback().Text.startsWith(
      QStringLiteral("Et yltänyt tällä kertaa parhaan suorituksesi tasolle, joka on 75 pistettä.")));
}

TEST_F(FinalFeedbackTest, TheDrawTakesAFittingRowAndNeverTheLast) {
  QSet<int> drawn;
  // At 70 points both row 1 (50 to 89) and the last row (0 to 100) fit, so forty seeds give the
  // last row ample chance to appear if it were eligible.
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    platform::Generator().Seed(seed);
    Result(70, 0, 0);
    const Feedback_Text f = Build_Final_Feedback();
    drawn.insert(f.Row);
    EXPECT_TRUE(f.Text.endsWith(kCrLf + kCrLf + QStringLiteral("Hyvä!") + kCrLf + QStringLiteral("Melkein kaikki oikein.")));
    EXPECT_EQ(f.Sound_Number, 2);
  }
  EXPECT_EQ(drawn, QSet<int>{1});

  // Two rows fit: the pinned generator decides, and both come up over seeds.
  Write_Rows({{QStringLiteral("A"), QStringLiteral("a"), 1, 0, 100}, {QStringLiteral("B"), QStringLiteral("b"), 2, 0, 100},
              {QStringLiteral("C"), QStringLiteral("c"), 3, 0, 100}});
  std::vector<int> first, again;
  // Result is not called again: the 70 points from the loop above still stand and fit all three
  // new rows.
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    platform::Generator().Seed(seed);
    first.push_back(Build_Final_Feedback().Row);
  }
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    platform::Generator().Seed(seed);
    again.push_back(Build_Final_Feedback().Row);
  }
  // The same seed has to give the same row, so the draw depends on the shared generator alone.
  EXPECT_EQ(first, again);
  // Row 2 fits as well but is the last, so only 0 and 1 may come up.
  EXPECT_EQ(QSet<int>(first.begin(), first.end()), (QSet<int>{0, 1}));
}

TEST_F(FinalFeedbackTest, NoFittingRowEndsWithTheNeutralText) {
  for (const QList<Feedback_Text_Row>& rows :
       {QList<Feedback_Text_Row>{{QStringLiteral("Hienoa!"), QStringLiteral("x"), 3, 90, 100},
                                 {QStringLiteral("Kaikille"), QStringLiteral("y"), 4, 0, 100}},  // only the last row fits
        QList<Feedback_Text_Row>{}}) {
    // The second round loads a file without any rows, which must lead to the same neutral ending
    // as rows that do not fit.
    Write_Rows(rows);
    Result(30, 0, 0);
    const Feedback_Text f = Build_Final_Feedback();
    // Row -1 means nothing was drawn, and the empty field text leaves no spoken line to click.
    EXPECT_EQ(f.Row, -1);
    EXPECT_TRUE(f.Field_Text.isEmpty());
    EXPECT_TRUE(f.Text.endsWith(kCrLf + kCrLf + Neutral_Feedback_Text + kCrLf));
  }
}

TEST_F(FinalFeedbackTest, AScoredExerciseEndsInTheFeedbackWindow) {
  test_support::FakeClock clock;
  Penalty_Table = {};
  Result_Draw_Mode = 10;
  Learner_Data.Exercise_Scores[25] = 50;
  Learner_Data.Exercise_Attempts[25] = 1;
  Inside_Exercise = true;

  QString caption, text, fieldData;
  int fieldKind = 0;
  long fieldColour = 0;
  std::int16_t aidWhileOpen = 0;
  // The callback runs while the modal window is open. It copies what it sees into locals, because
  // the checks come after Close_Exercise has returned.
  test_support::ModalWindowWatch watch(QStringLiteral("frmPalaute"), [&](QWidget& w) {
    auto& window = static_cast<frmPalaute&>(w);
    caption = window.windowTitle();
    text = window.TXpalaute->Text();
    const int id = window.TXpalaute->FieldNext(0);
    fieldKind = window.TXpalaute->FieldKind(id);
    fieldData = window.TXpalaute->FieldData(id);
    // The field is made current and the selection moved to its start, so that ForeColor reports
    // the colour of the spoken line and not of the text before it.
    window.TXpalaute->SetFieldCurrent(id);
    window.TXpalaute->SetSelStart(window.TXpalaute->FieldStart());
    fieldColour = window.TXpalaute->ForeColor();
    aidWhileOpen = Aid_Window_Open;
    EXPECT_TRUE(window.TXpalaute->isVisible());
    EXPECT_FALSE(window.TXohje->isVisible());
  });
  // Four items: one solved at once, one after a wrong try and a second help
  // view (no penalty rows: only the repeated help costs), one solved, one left.
  Init_Score_Items(4);
  // Three of four items solved make 75 points, and the repeated help takes off 2.5. The resulting
  // 72.5 is shown as 72 and earns grade 8.
  Score_Event(1, Score_Solved, -1, 100);
  Score_Event(2, Score_Wrong, -1, 100);
  Score_Event(2, Score_Help, -1, 100);
  Score_Event(2, Score_Help, -1, 100);
  Score_Event(2, Score_Solved, -1, 100);
  Score_Event(3, Score_Solved, -1, 100);
  Close_Exercise();
  Close_Exercise();  // the deferred close as well: the window opens once

  EXPECT_EQ(watch.Count(), 1);
  EXPECT_EQ(caption, QStringLiteral(" Loppupalaute"));
  // The earlier best of 50 with one attempt gives the "2. kerran" message, and 72 points draw the
  // row for 50 to 89.
  EXPECT_EQ(text.toStdString(), QStringLiteral("Hyvä Anna, teit harjoituksen 2. kerran ja onnistuit parantamaan tulostasi tässä "
                                 "harjoituksessa!\n\nArvosana: 8  Pisteet: 72\n\nHyvä!\nMelkein kaikki oikein.").toStdString());
  EXPECT_EQ(fieldKind, 2);
  // The field carries the drawn row's sound number as text, which is what Field_Activated receives
  // when the line is clicked.
  EXPECT_EQ(fieldData, QStringLiteral("2"));
  EXPECT_EQ(fieldColour, 0x8000);
  // The flag is -1 only while the window is up, and the next check sees it back at 0.
  EXPECT_EQ(aidWhileOpen, -1);
  EXPECT_EQ(Aid_Window_Open, 0);
  EXPECT_EQ(Final_Feedback_Shown, -1);
  EXPECT_EQ(bars, (std::vector<Bar_Preset>{Bar_Preset::Empty, Bar_Preset::Exercise}));
  // The stored best replaces 50 and keeps its fraction; rounding is for display only.
  EXPECT_FLOAT_EQ(static_cast<float>(Learner_Data.Exercise_Scores[25]), 72.5f);

  Show_Final_Feedback(-1);  // shown already
  // Clearing the shown flag leaves the open aid window as the one reason for the next call to do
  // nothing.
  Final_Feedback_Shown = 0;
  Aid_Window_Open = -1;     // another aid window is open
  Show_Final_Feedback(-1);
  EXPECT_EQ(watch.Count(), 1);
  Aid_Window_Open = 0;
  // TearDown does not reset this flag, so the test does it itself.
  Inside_Exercise = false;
}

TEST_F(FinalFeedbackTest, TheClockSeedsTheDraw) {
  // Four rows can be drawn at 60 points, as the fifth is the last.
  Write_Rows({{QStringLiteral("A"), QStringLiteral("a"), 1, 0, 100}, {QStringLiteral("B"), QStringLiteral("b"), 2, 0, 100},
              {QStringLiteral("C"), QStringLiteral("c"), 3, 0, 100}, {QStringLiteral("D"), QStringLiteral("d"), 4, 0, 100},
              {QStringLiteral("E"), QStringLiteral("e"), 5, 0, 100}});
  test_support::FakeClock clock;
  QStringList shown;
  test_support::ModalWindowWatch watch(QStringLiteral("frmPalaute"), [&](QWidget& w) {
    // The shown text ends with the row's two lines, so the second line from the end, such as "B",
    // identifies the row.
    shown << static_cast<frmPalaute&>(w).TXpalaute->Text().section(u'\n', -2, -2);
  });
  auto show_at = [&](int advance) {
    clock.Advance(advance);
    Init_Score_Items(4);
    Score_Items[0].Earned = 60;
    platform::Generator().Seed(99);  // whatever came before, the clock decides
    Show_Final_Feedback(-1);
  };
  const QDateTime start = clock.Now();
  show_at(0);
  // The clock returns to the same moment while the generator gets seed 1 instead of 99, so a
  // matching row has to come from the time.
  clock.Set_Now(start);
  platform::Generator().Seed(1);
  Init_Score_Items(4);
  Score_Items[0].Earned = 60;
  Show_Final_Feedback(-1);
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown[0], shown[1]);
}

}  // namespace
