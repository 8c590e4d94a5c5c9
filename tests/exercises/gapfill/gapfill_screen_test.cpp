// The gap-fill screen on the sample course: it opens with its numbered
// blanks and result line, keys stay in the active gap, Enter judges, Tab
// moves on, and a missing file leaves the screen showing its message.
#include "content/package_file.h"
#include "content/sound_queue.h"
#include "core/package_file_names.h"
#include "core/current_exercise.h"
#include "core/display_settings.h"
#include "core/learner_data.h"
#include "exercise/exercise_loaders.h"
#include "exercise/score_items.h"
#include "exercises/gapfill/gap_text.h"
#include "exercises/gapfill/gapfill_rules.h"
#include "gap_keys.h"
#include "gap_screen_fixture.h"
#include "exercises/gapfill/gapfill_screen.h"
#include "frame/bar_tables.h"
#include "frame/info_line.h"
#include "menu/sample_learner.h"
#include "core/program_settings.h"
#include "exercises/gapfill/word_bank.h"
#include "platform/dib.h"
#include "platform/key_toggles.h"
#include "platform/label.h"
#include "platform/services.h"
#include "platform/text_control.h"
#include "platform/vb_timer.h"
#include "support/fakes.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class GapScreen : public Gap_Screen_Test {
 protected:
  void SetUp() override {
    Start_Course();
    Score_Items = {};
  }
  void TearDown() override { Close_Screen(); }
  void Open(std::int16_t number, std::int16_t type, std::int16_t subtype, bool helps = true) {
    Gap_Screen_Test::Open(number, type, subtype, QStringLiteral("5. Hej! Tervehdykset – aukkotehtävä"), helps);
  }
  void Type(const QString& keys) { gap_test::Type_Text(&T(), keys); }
  void Key(Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(&T(), key, m); }
  QString Info() { return Strip_Format_Codes(Base_Info_Text); }
};

TEST_F(GapScreen, OpensWithNumberedBlanksTheFirstGapActiveAndTheResultLine) {
  Open(5, 6, 1);
  EXPECT_EQ(Gap_Mode, 0);
  ASSERT_EQ(Gap_Count, 6);
  const int first = Open_Gap_List[1];
  EXPECT_EQ(Active_Gap, first);
  EXPECT_EQ(Highlighted_Gap, first);
  EXPECT_EQ(Gap(first), Gap_Fields[first].Blank_Text);
  EXPECT_TRUE(Gap(first).startsWith(Gap_Mark));
  EXPECT_TRUE(T().Text().contains(QString(" (1)") + Gap_Mark + Gap_Mark));
  EXPECT_TRUE(T().Text().contains(QString(" (6)") + Gap_Mark + Gap_Mark));
  EXPECT_GT(T().ZoomFactor(), 10);
  EXPECT_TRUE(Info().contains(QStringLiteral("Tulos: 0,0")));
  EXPECT_TRUE(Info().contains(QStringLiteral("Ratkaistu: 0 / 6")));
  EXPECT_TRUE(screen->TX_Scrolli->isVisible());
  EXPECT_FALSE(screen->Pic_TX_Temp->isVisible());
  EXPECT_FALSE(screen->fC->isVisible());
  // One hint box a gap, below the gap's line.
  ASSERT_EQ(screen->lbl_Sana.Boxes.size(), 6u);
  EXPECT_EQ(screen->lbl_Sana.Boxes[0]->text(), "nimeni on");
  EXPECT_TRUE(screen->lbl_Sana.Boxes[0]->isVisible());
}

TEST_F(GapScreen, AMissingFileShowsItsMessageWithoutTheScreenHelpAndTakesNoKeys) {
  const int helps = help.Count();
  Open(25, 6, 1, /*helps=*/false);
  EXPECT_EQ(Gap_Mode, -1);
  EXPECT_EQ(T().Text(), "Tehtävän tiedostoa ei ole");
  QTest::qWait(100);  // the activation's help would have come by now
  EXPECT_EQ(help.Count(), helps) << "no screen help of gaps";
  EXPECT_TRUE(screen->isVisible());
  Type("abc");
  EXPECT_EQ(T().Text(), "Tehtävän tiedostoa ei ole");
  EXPECT_TRUE(Score_Items.Empty() || Score_Items.UBound() == 0);
}

TEST_F(GapScreen, KeysStayInTheActiveGapAndOverwriteItsBlank) {
  Open(5, 6, 1);
  const int g = Active_Gap;
  T().SetSelStart(0);  // outside every gap: the first key of a fresh gap starts at its home
  Type("h");
  EXPECT_TRUE(Gap(g).startsWith(Gap_Mark + QString("h") + Gap_Mark));
  T().SetSelStart(0);  // and once it is typed in, a key outside is dropped
  Type("z");
  EXPECT_FALSE(T().Text().contains(u'z'));
  EXPECT_EQ(T().SelStart(), Gap_Fields[g].Start + 1);
  Key(Qt::Key_Delete);  // the h goes, the gap keeps its frame
  EXPECT_TRUE(Gap(g).startsWith(Gap_Mark + QString(Gap_Mark)));
  const int width = Gap(g).size();
  Type("het");
  EXPECT_EQ(Gap(g).size(), width) << "the marks are overwritten from the left";
  EXPECT_TRUE(Gap(g).startsWith(Gap_Mark + QString("het")));
  Key(Qt::Key_Backspace);
  EXPECT_TRUE(Gap(g).startsWith(Gap_Mark + QString("he") + Gap_Mark));
  Key(Qt::Key_Home);
  Key(Qt::Key_Backspace);  // at the gap's home nothing goes
  EXPECT_TRUE(Gap(g).startsWith(Gap_Mark + QString("he")));
  Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(Gap(g).startsWith(Gap_Mark + QString("ßhe")));
  Key(Qt::Key_V, Qt::ControlModifier);  // blocked
  EXPECT_TRUE(Gap(g).startsWith(Gap_Mark + QString("ßhe")));
}

TEST_F(GapScreen, EnterJudgesColoursAndMovesOnTabMovesBetweenGaps) {
  Open(5, 6, 1);
  const int first = Active_Gap;
  Key(Qt::Key_Return);  // nothing typed: nothing judged
  EXPECT_EQ(Score_Items[1].Wrong_Tries, 0);
  Type("hetr");
  Key(Qt::Key_Return);
  EXPECT_EQ(Score_Items[1].Wrong_Tries, 1);
  EXPECT_EQ(Gap_Fields[first].Answered_Right, 0);
  EXPECT_EQ(Active_Gap, first);
  Key(Qt::Key_Return);  // unchanged since its check
  EXPECT_EQ(Score_Items[1].Wrong_Tries, 1);
  Key(Qt::Key_End);
  while (!Normalise_Gap_Answer(Gap(first)).isEmpty()) Key(Qt::Key_Backspace);
  Type("heter");
  Key(Qt::Key_Return);
  EXPECT_EQ(Gap_Fields[first].Answered_Right, -1);
  EXPECT_EQ(Solved_Gap_Count, 1);
  EXPECT_EQ(Active_Gap, Open_Gap_List[2]);
  EXPECT_TRUE(Info().contains(QStringLiteral("Ratkaistu: 1 / 6")));
  Key(Qt::Key_Tab);
  EXPECT_EQ(Active_Gap, Open_Gap_List[3]);
  Key(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(Active_Gap, Open_Gap_List[2]);
  T().SetSelStart(Gap_Fields[first].Start + 2);  // a solved gap takes no keys
  Type("z");
  EXPECT_EQ(Gap(first), "heter");
}

TEST_F(GapScreen, EnterChecksEveryTypedGapAndTheLastRightOneEndsTheExercise) {
  Open(5, 6, 1);
  const QStringList answers{"heter", "är", "bor", "pappa", "har", "tycker"};
  for (int k = 1; k <= 6; ++k) {
    if (k > 1) Key(Qt::Key_Tab);
    ASSERT_EQ(Active_Gap, Open_Gap_List[k]);
    Type(answers[k - 1]);
  }
  Key(Qt::Key_Return);
  EXPECT_EQ(Solved_Gap_Count, -1);
  EXPECT_TRUE(Info().contains(QStringLiteral("Ratkaistu: 6 / 6")));
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(Gap(Open_Gap_List[k]), answers[k - 1]);
  EXPECT_GT(Score_Items[0].Earned, 99.0f);
}

// One Enter judges every changed gap. When the caret stays, it stays in the
// gap Enter was pressed in, where the highlight is, so the next letters go
// there and not into the last gap judged.
TEST_F(GapScreen, AfterEnterJudgesSeveralGapsTheNextLettersGoWhereTheHighlightIs) {
  struct Row {
    const char* first;   // typed into gap 1
    const char* second;  // typed into gap 2
    int enterIn;         // the gap Enter is pressed in
    int lettersGoTo;     // the gap that takes the next letter
  };
  const Row rows[] = {
      {"hetr", "ar", 1, 1},     // both stay wrong: the caret stays in gap 1
      {"hetr", "ar", 2, 2},     // the same pressed in gap 2, which is judged first
      {"hetr", "är", 1, 3},     // gap 2 right: on from it to gap 3
      {"heter", "ar", 1, 2},    // gap 1 right: on to the next open gap, 2
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.first) + " / " + row.second + " / Enter in " + std::to_string(row.enterIn));
    delete screen.data();
    Score_Items = {};
    Open(5, 6, 1);
    const int g1 = Open_Gap_List[1], g2 = Open_Gap_List[2];
    Type(QString::fromUtf8(row.first));
    Key(Qt::Key_Tab);
    Type(QString::fromUtf8(row.second));
    if (row.enterIn == 1) Key(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(Active_Gap, Open_Gap_List[row.enterIn]);
    Key(Qt::Key_Return);
    const int target = Open_Gap_List[row.lettersGoTo];
    EXPECT_EQ(Active_Gap, target);
    EXPECT_EQ(Highlighted_Gap, target);
    Type("q");
    EXPECT_TRUE(Gap(target).contains(u'q')) << Gap(target).toStdString();
    for (const int g : {g1, g2})
      if (g != target) EXPECT_FALSE(Gap(g).contains(u'q')) << "gap " << g << ": " << Gap(g).toStdString();
  }
}

}  // namespace

namespace {

TEST_F(GapScreen, EveryTypedSampleExerciseIsSolvedWithItsModelAnswers) {
  struct Case { std::int16_t number, type, subtype, mode; };
  for (const Case c : {Case{10, 9, 1, 9}, Case{11, 7, 1, 2}, Case{14, 10, 1, 0}, Case{31, 7, 3, 4}}) {
    SCOPED_TRACE(c.number);
    delete screen.data();
    Open(c.number, c.type, c.subtype);
    ASSERT_EQ(Gap_Mode, c.mode);
    ASSERT_GE(Gap_Count, 5);
    for (int k = 1; k <= Open_Gap_List.UBound(); ++k) {
      if (k > 1) Key(Qt::Key_Tab);
      ASSERT_EQ(Active_Gap, Open_Gap_List[k]);
      Type(Current_Exercise_Record.Items[Active_Gap].Alternatives[0].Answer);
    }
    Key(Qt::Key_Return);
    EXPECT_EQ(Solved_Gap_Count, -1);
    EXPECT_GT(Score_Items[0].Earned, 99.0f);
    EXPECT_EQ(Score_Items[0].Wrong_Tries, 0);
    frmNappikuvat::Instance().Lopetuskello.Set_Enabled(false);
  }
}

}  // namespace

namespace {

struct Fake_Caps : platform::KeyToggles {
  bool on = false;
  bool Caps_Lock_On() const override { return on; }
};

TEST_F(GapScreen, CtrlLettersTypeTheirSpecialCharactersAndShiftOrCapsLockTheCapital) {
  Fake_Caps caps;
  platform::Set_Key_Toggles(&caps);
  Open(5, 6, 1);
  struct Case { Qt::Key key; Qt::KeyboardModifiers mods; bool capsLock; QChar typed; };
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, both = Qt::ControlModifier | Qt::ShiftModifier;
  for (const Case c : {Case{Qt::Key_S, ctrl, false, QChar(0xDF)}, {Qt::Key_C, ctrl, false, QChar(0xE7)},
                       {Qt::Key_C, both, false, QChar(0xC7)}, {Qt::Key_C, ctrl, true, QChar(0xC7)},
                       {Qt::Key_C, both, true, QChar(0xE7)}, {Qt::Key_O, ctrl, false, QChar(0x153)},
                       {Qt::Key_O, both, false, QChar(0x152)}, {Qt::Key_O, both, true, QChar(0x153)}}) {
    caps.on = c.capsLock;
    const int g = Active_Gap;
    Key(c.key, c.mods);
    EXPECT_EQ(Gap(g).at(1), c.typed) << c.key << " " << c.mods << " " << c.capsLock;
    Key(Qt::Key_Home);
    Key(Qt::Key_Delete);
  }
  for (Qt::Key blocked : {Qt::Key_Z, Qt::Key_X, Qt::Key_V}) {
    const QString before = T().Text();
    Key(blocked, ctrl);
    EXPECT_EQ(T().Text(), before);
  }
  const QString before = T().Text();
  Key(Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(T().Text(), before);
  platform::Set_Key_Toggles(nullptr);
}

TEST_F(GapScreen, ASelectionDraggedPastTheActiveGapIsClippedToIt) {
  Open(5, 6, 1);
  const Gap_Field& f = Gap_Fields[Active_Gap];
  T().SetEditMode(0);
  T().SetSelLength(0);
  T().SetSelStart(f.Start + 2);
  T().SetSelLength(f.End - f.Start + 10);  // on into the text after the gap
  EXPECT_EQ(T().SelStart(), f.Start + 2);
  EXPECT_EQ(T().SelStart() + T().SelLength(), f.End - 1);
  T().SetSelLength(0);
  T().SetSelStart(f.Start - 3);  // from before the gap into it
  T().SetSelLength(5);
  EXPECT_EQ(T().SelStart(), f.Start + 1);
}

}  // namespace

namespace {

TEST_F(GapScreen, AClickInAGapMakesItTheActiveOneAndTypingGoesThere) {
  Open(5, 6, 1);
  const int third = Open_Gap_List[3];
  const long x = Gap_Screen_Position(T(), third, 1) / 15, y = Gap_Screen_Position(T(), third, 2) / 15;
  QTest::mouseClick(&T(), Qt::LeftButton, Qt::NoModifier, QPoint(int(x) + 4, int(y) + 6));
  EXPECT_EQ(Active_Gap, third);
  Type("bor");
  EXPECT_TRUE(Gap(third).contains("bor"));
  // A click on plain text moves no gap and locks the text.
  const int first = Open_Gap_List[1];
  const QPoint text(int(Gap_Screen_Position(T(), first, 1) / 15) - 60, int(Gap_Screen_Position(T(), first, 2) / 15) + 6);
  ASSERT_EQ(Gap_At_Position(T().CharacterAt(text.x() * 15, text.y() * 15)), 0);
  QTest::mouseClick(&T(), Qt::LeftButton, Qt::NoModifier, text);
  EXPECT_EQ(Active_Gap, third);
  EXPECT_EQ(T().EditMode(), 2);
}

}  // namespace

namespace {

TEST_F(GapScreen, BackStoresTheAttemptWithWhatWasSolved) {
  Open(5, 6, 1);
  Type("heter");
  Key(Qt::Key_Return);
  ASSERT_EQ(Solved_Gap_Count, 1);
  const int attempts = Learner_Data.Exercise_Attempts[5];
  screen->ppPalaa();
  EXPECT_EQ(Learner_Data.Exercise_Attempts[5], attempts + 1);
  EXPECT_NEAR(Learner_Data.Exercise_Scores[5], 100.0 / 6, 0.1);
  EXPECT_FALSE(frmNappikuvat::Instance().Lopetuskello.Enabled());
}

}  // namespace

namespace {

TEST_F(GapScreen, BankWordsArePickedWithTheArrowsAndAStalePickCostsNothing) {
  platform::Generator().Seed(20261227);
  Open(18, 7, 2);
  ASSERT_EQ(Gap_Mode, 3);
  ASSERT_TRUE(QTest::qWaitFor([] { return Bank_View_Last > 0; }, 2000));
  const Word_Labels& bank = screen->SANA;
  EXPECT_EQ(Selected_Item, 1) << "the first word is picked when the screen opens";
  Key(Qt::Key_Down);
  EXPECT_EQ(Selected_Item, 2);
  EXPECT_EQ(bank[2]->ForeColor(), std::uint32_t(Selected_Colour));
  EXPECT_TRUE(bank[2]->FontBold());
  EXPECT_EQ(bank[1]->ForeColor(), 0u);
  Key(Qt::Key_Up);
  Key(Qt::Key_Up);  // from the first word round to the last shown
  EXPECT_EQ(Selected_Item, Bank_Slot_Count);
  const int row = Score_Items.LBound();
  // A picked place emptied since: Enter places nothing and charges nothing.
  const int g = Active_Gap;
  const QString blank = Gap(g);
  bank[Selected_Item]->Set_Caption(QString());
  Key(Qt::Key_Return);
  EXPECT_EQ(Score_Items[row].Wrong_Tries, 0);
  EXPECT_EQ(Gap(g), blank);
  // A wrong word picked and placed with Enter costs a try and flashes.
  auto wrong_word = [&] { return bank[Selected_Item]->Tag.startsWith("Bluffi") && !bank[Selected_Item]->Caption().isEmpty(); };
  for (int k = 0; k < 30 && !wrong_word(); ++k) Key(Qt::Key_Down);
  ASSERT_TRUE(wrong_word());
  Key(Qt::Key_Return);
  EXPECT_EQ(Score_Items[row].Wrong_Tries, 1);
  EXPECT_EQ(Flash_Item, g);
  ASSERT_TRUE(QTest::qWaitFor([] { return Flash_Item == -1; }, 2000));
  EXPECT_EQ(Gap(g), blank);
}

TEST_F(GapScreen, AHintLabelSpeaksItsAnswerAndChargesListeningOnlyInPracticeOnAnOpenGap) {
  Open(19, 6, 2);
  ASSERT_EQ(Gap_Mode, 1);
  const Word_Labels& hints = screen->SANA;
  const int row = Score_Items.LBound();
  Test_Mode = -1;
  QTest::mousePress(hints[2], Qt::RightButton, {}, QPoint(2, 2));
  Test_Mode = 0;
  EXPECT_EQ(Score_Items[row].Listen_Uses, 0) << "nothing in test mode";
  QTest::mousePress(hints[2], Qt::RightButton, {}, QPoint(2, 2));
  EXPECT_EQ(Score_Items[row].Listen_Uses, 1);
  Type("heter");
  Key(Qt::Key_Return);
  ASSERT_EQ(Gap_Fields[1].Answered_Right, -1);
  QTest::mousePress(hints[1], Qt::RightButton, {}, QPoint(2, 2));
  EXPECT_EQ(Score_Items[row].Listen_Uses, 1) << "a solved gap's label only speaks";
  // The label of the active gap is the highlighted one.
  EXPECT_EQ(Active_Gap, 2);
  EXPECT_EQ(hints[2]->ForeColor(), std::uint32_t(Selected_Colour));
  EXPECT_EQ(hints[1]->ForeColor(), 0u);
}

// The side column stands on its tile, picture 64 of "pin.kiz", stretched over
// it and lightened a fifth of the way to white, whichever side it is on.
TEST_F(GapScreen, TheSideColumnStandsOnItsTileLightenedAndStretched) {
  for (const std::int16_t left : {0, 1}) {
    Display_Settings.Text_Column_Left = left;
    platform::Generator().Seed(20261227);
    Open(18, 7, 2);
    ASSERT_EQ(Gap_Mode, 3);
    const QImage tile = platform::Decode_Jpeg(Read_Package_Entry(Package_File_Path(QStringLiteral("pin.kiz")), 64));
    ASSERT_FALSE(tile.isNull());
    const QImage column = screen->fC->Image();
    const double sx = double(tile.width()) / screen->fC->width(), sy = double(tile.height()) / screen->fC->height();
    auto pale = [](int v) { return int(std::nearbyint(float(v) + 0.2f * (255.0f - float(v)))); };
    int sampled = 0, paler = 0;
    // Each place shows its tile pixel lightened, or one next to it where the stretch rounds the other way.
    for (int y = 3; y < column.height() - 3; y += 7)
      for (int x = 3; x < column.width() - 3; x += 5) {
        const QPoint t(int((x + 0.5) * sx), int((y + 0.5) * sy));
        int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const QColor o = tile.pixelColor(std::clamp(t.x() + dx, 0, tile.width() - 1),
                                             std::clamp(t.y() + dy, 0, tile.height() - 1));
            const int v[3] = {o.red(), o.green(), o.blue()};
            for (int k = 0; k < 3; ++k) low[k] = std::min(low[k], v[k]), high[k] = std::max(high[k], v[k]);
          }
        const QColor c = column.pixelColor(x, y);
        const int shown[3] = {c.red(), c.green(), c.blue()};
        for (int k = 0; k < 3; ++k) {
          EXPECT_GE(shown[k], pale(low[k]) - 1) << x << "," << y << " channel " << k;
          EXPECT_LE(shown[k], pale(high[k]) + 1) << x << "," << y << " channel " << k;
        }
        ++sampled;
        // Lighter than any tile pixel nearby at full strength: the tile was lightened, not drawn as it is.
        if (pale(low[0]) > high[0] + 1) ++paler;
      }
    EXPECT_GT(paler, 20);
    EXPECT_GT(sampled, 100);
    Close_Screen();
  }
}

// Scrolled to its very end, the text sets the bar to its end and stands at
// exactly the end's hundredths, not at the control's last pixel.
TEST_F(GapScreen, TextScrolledPastTheBarsEndIsBroughtBackToIt) {
  Open(18, 7, 2);
  platform::TextControl& text = T();
  QScrollBar& bar = *screen->TX_Scrolli;
  text.resize(text.width(), 80);  // a short view, so that the text scrolls
  const long range = text.ScrollRangeY();
  ASSERT_GT(range, 1000) << "the text is longer than its view";
  const int end = int(range / 100) - 3;  // an end short of the last position
  bar.setMaximum(end);
  text.SetScrollPosY(range);
  EXPECT_EQ(bar.value(), end);
  EXPECT_EQ(text.ScrollPosY(), end * 100L);
  text.SetScrollPosY(end * 100L - 140);  // 1.4 hundredths short: the nearest is 1 short
  EXPECT_EQ(bar.value(), end - 1);
  EXPECT_EQ(text.ScrollPosY(), end * 100L - 140);
}

}  // namespace
