// The dialogue screen on small dialogues of the test's own, inside the running
// program (bars, pictures, messages and sounds of the sample course): layout,
// loading, the current line, stepping, choosing and the aids.
#include "app/program_flow.h"
#include "content/clip_player.h"
#include "content/sound_queue.h"
#include "core/current_exercise.h"
#include "core/exercise_screens.h"
#include "core/learner_data.h"
#include "exercise/exercise_end.h"
#include "exercise/exercise_loaders.h"
#include "exercise/frm_apu.h"
#include "exercise/help_view.h"
#include "exercise/score_items.h"
#include "exercise/screen_help.h"
#include "dialogue_turns.h"
#include "exercises/dialogue/dialogue_screen.h"
#include "frame/bar_tables.h"
#include "frame/info_line.h"
#include "frame/nappain.h"
#include "frame/wait_window.h"
#include "login/login_window.h"
#include "menu/main_menu_window.h"
#include "platform/label.h"
#include "platform/picture_box.h"
#include "platform/text_control.h"
#include "platform/vb_timer.h"
#include "support/fake_audio.h"
#include "support/fakes.h"
#include "support/modal_window.h"
#include "support/sample_program_test.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace {

using test_support::Flush_Deletes;

struct Item {
  const char* text;
  const char* cue;
  int sound;
  int flag;
};

Exercise_Header Dialogue(const char* speakers, std::initializer_list<Item> items) {
  Exercise_Header h;
  h.Speaker_Text = QString::fromUtf8(speakers);
  h.Items.ReDim(0, static_cast<int>(items.size()));
  int j = 1;
  for (const Item& it : items) {
    Exercise_Item& item = h.Items[j++];
    item.Parts.ReDim(0, 0);
    item.Parts[0].Texts[1] = QString::fromUtf8(it.text);
    item.Parts[0].Texts[3] = QString::fromUtf8(it.cue);
    item.Parts[0].Texts[4] = QString::number(it.sound);
    item.Value = static_cast<std::int16_t>(it.flag);
    item.Variants.ReDim(0, -1);
  }
  return h;
}

// Seven lines, four of them typed.
Exercise_Header Typed_Seven() {
  return Dialogue("Anna:1 Olli:2", {{"Anna: Hej!", "", 1301, 0},
                                    {"Olli: Hej Anna.", "Hälsa.", 1302, 1},
                                    {"Anna: Hur mår du?", "", 1303, 0},
                                    {"Olli: Bra, tack.", "Svara.", 1304, 1},
                                    {"Anna: Vad bra.", "", 1305, 0},
                                    {"Olli: Och du?", "Fråga.", 1306, 1},
                                    {"Anna: Jag mår bra.", "Svara.", 1301, 1}});
}

// Three lines: a plain one, a task line of speaker 2 with two alternatives, a plain last line.
Exercise_Header Chosen_Three() {
  return Dialogue("Emma:3 Leo:4", {{"Emma: Hej Leo!", "", 2001, 1},
                                   {"Leo: Hej Emma!", "Hälsa Emmalle.", 2002, 1},
                                   {"Leo: Hej Anna!", "", 2003, 0},
                                   {"Leo: God natt!", "", 2004, 0},
                                   {"Emma: Hej då!", "", 2005, 1}});
}

class DialogueScreen : public test_support::Sample_Program_Test {
 protected:
  void SetUp() override {
    Sample_Program_Test::SetUp();
    dialogs.Answer_All(platform::MsgResult::Ok);
    time = std::make_unique<platform::VirtualTime>();
    ASSERT_TRUE(Start_At_Main_Menu());
  }
  // One step of the step timer with the dialogue in front.
  void Step() {
    QApplication::setActiveWindow(screen);
    time->Advance(screen->taimeri.Interval());
  }
  void Close_Screen() {
    Unload_Exercise_Screens();
    Flush_Deletes();
  }
  void TearDown() override {
    Close_Screen();
    Sample_Program_Test::TearDown();
    time.reset();
  }

  // The screen made and loaded as the launcher does, for a dialogue of the test's own.
  frmDialogi& Open(const Exercise_Header& header, int subtype, bool activate = true) {
    Current_Exercise_Header = header;
    Current_Exercise_Number = Dialogue_Exercise_Number = 13;
    Current_Exercise_Type = 17;
    Current_Exercise_Subtype = static_cast<std::int16_t>(subtype);
    Inside_Exercise = true;
    Init_Score_Items(static_cast<std::int16_t>(header.Items.UBound()));
    screen = qobject_cast<frmDialogi*>(Get_Exercise_Screen(QStringLiteral("frmDialogi")));
    EXPECT_TRUE(screen->Load());
    if (activate) {
      // The screen is in front again when the help closes, as the window system makes it.
      test_support::ModalWindowWatch help(QStringLiteral("frmPalaute"),
                                          [this](QWidget&) { QApplication::setActiveWindow(screen); });
      screen->show();
      QApplication::setActiveWindow(screen);
      // A dialogue without task lines shows no help: then the wait runs out, which is no failure.
      (void)QTest::qWaitFor([] { return Screen_Help_Shown == -1; }, 2000);
    }
    return *screen;
  }

  test_support::FakeClock clock;
  std::unique_ptr<platform::VirtualTime> time;
  QPointer<frmDialogi> screen;
};

int Px(int twips) { return platform::Twips_To_Pixels(twips); }

TEST_F(DialogueScreen, ThreeColumnsAndTheBoxesBySubType) {
  for (int subtype : {1, 2, 3}) {
    SCOPED_TRACE(subtype);
    // Seven lines, each starting a line in every sub-type.
    frmDialogi& s = Open(Dialogue("Anna:1 Olli:2", {{"Anna: Hej!", "", 1, 1}, {"Olli: Hej.", "Hälsa.", 2, 1},
                                                    {"Anna: Ja?", "", 3, 1}, {"Olli: Nej.", "Svara.", 4, 1},
                                                    {"Anna: Bra.", "", 5, 1}, {"Olli: Hej då.", "", 6, 1},
                                                    {"Anna: Hej då!", "", 7, 1}}),
                         subtype, false);
    const int SH = s.Screen_Height(), SW = s.Screen_Width();
    const int M = static_cast<int>(platform::Round(0.02 * SH));
    // Speaker 1 from M, the lines from a quarter of the width, speaker 2 ending M before the edge.
    EXPECT_NEAR(s.picReunus1->x(), Px(M), 1);
    EXPECT_NEAR(s.picKeski->x(), Px(SW / 4 + M / 2), 1);
    EXPECT_NEAR(s.picReunus2->x() + s.picReunus2->width(), Px(SW - M), 2);
    EXPECT_EQ(s.picOhje2->geometry().size(), s.picOhje1->geometry().size());
    const int bandBottom = s.picTausta->height();
    if (subtype == 3) {
      // A quarter of the cue area for the cue, the rest less M for the alternatives.
      EXPECT_NEAR(s.picVaihtoehdot1->y() + s.picVaihtoehdot1->height(), bandBottom - Px(M), 2);
      EXPECT_NEAR(s.picOhje1->height() * 3, s.picVaihtoehdot1->height() + Px(M), 4);
      EXPECT_EQ(s.lblVaihtoehto1[2]->parentWidget(), s.picVaihtoehdot1);
    } else {
      EXPECT_NEAR(s.picOhje1->y() + s.picOhje1->height(), bandBottom - Px(M), 2);
    }
    if (subtype == 2) {
      EXPECT_EQ(s.lblVaihtoehto1[2]->parentWidget(), s.picOhje1);
      EXPECT_EQ(s.picVaihtoehdot1->height(), s.picOhje1->height());
    }
    EXPECT_EQ(s.lblVaihtoehto1[1] != nullptr, subtype != 1);
    // Seven lines: five slots in 96 % of the width, labels 5 to 7 parked, one spare.
    ASSERT_EQ(s.lblSource.size(), 8u);
    EXPECT_EQ(s.Line_Slots.Count(), 5);
    EXPECT_LE(s.Line_Slots[0].Width, 0.96 * s.picKeski->ScaleWidth());
    for (int i = 5; i <= 7; ++i) EXPECT_EQ(s.lblSource[i]->y(), Px(-2000)) << i;
    Close_Screen();
  }
}

// The listen buttons' text is the largest that fits the face their frame leaves.
TEST_F(DialogueScreen, TheListenTextIsFittedToTheFaceInsideTheFrame) {
  frmDialogi& s = Open(Dialogue("Anna:1 Olli:2", {{"Anna: Hej", "", 1, 1}, {"Olli: Hej", "Hälsa", 2, 1}}), 1, false);
  for (Nappain* b : {s.KuunteluNappain1, s.KuunteluNappain2}) {
    EXPECT_EQ(b->toptextFontSize(), s.KuunteluNappain1->TopTextFontMax(QStringLiteral("Kuuntele"), 8, 40));
    EXPECT_GT(b->toptextFontSize(), 8);
  }
  Close_Screen();
}

TEST_F(DialogueScreen, LineLabelsForThreeAndOneLine) {
  frmDialogi& three = Open(Dialogue("Anna:1 Olli:2", {{"Anna: Hej", "", 1, 1}, {"Olli: Hej", "Hälsa", 2, 1},
                                                       {"x", "", 3, 0}, {"Anna: Ja", "", 4, 1}}),
                           2, false);
  EXPECT_EQ(three.lblSource.size(), 4u);  // three lines and the spare
  EXPECT_EQ(three.Line_Slots.Count(), 3);
  EXPECT_EQ(three.Line_Slots[0].Top, static_cast<int>(platform::Round(0.02 * three.picKeski->ScaleHeight())));
  Close_Screen();
  frmDialogi& one = Open(Dialogue("Anna:1 Olli:2", {{"Olli: Hej", "Hälsa", 2, 1}, {"Olli: Hallå", "", 3, 0}}), 2,
                         false);
  EXPECT_EQ(one.lblSource.size(), 1u);  // no label is made for a single line
}

TEST_F(DialogueScreen, TheBandTurnsToTheSpeakerAndTheNamesStandAtTheButtonsTop) {
  frmDialogi& s = Open(Typed_Seven(), 1, false);
  const QImage& band = s.picTausta->Image();
  const int y = band.height() - 3;
  s.Paint_Speaker_Band(1);
  EXPECT_EQ(band.pixel(2, y) & 0xFFFFFF, 0xFFFF80u);                 // light yellow on the left
  EXPECT_EQ(band.pixel(band.width() - 3, y) & 0xFFFFFF, 0xC0C0C0u);  // grey on the right
  s.Paint_Speaker_Band(2);
  EXPECT_EQ(band.pixel(2, y) & 0xFFFFFF, 0xC0C0C0u);
  EXPECT_EQ(band.pixel(band.width() - 3, y) & 0xFFFFFF, 0xFFFF80u);
  // Name 1 is written at the left margin at the height of the buttons' top.
  const int nameY = s.KuunteluNappain2->y();
  bool inked = false;
  for (int y = nameY; y < nameY + 20; ++y)
    for (int x = 0; x < s.KuunteluNappain1->x(); ++x) inked |= qGray(band.pixel(x, y)) < 100;
  EXPECT_TRUE(inked);
}

TEST_F(DialogueScreen, WeightsShareTheHundredPointsAmongTheTaskLines) {
  frmDialogi& s = Open(Typed_Seven(), 1, false);
  EXPECT_EQ(s.Task_Line_Count, 4);
  ASSERT_EQ(Score_Items.UBound(), 7);
  for (int i = 0; i <= 7; ++i) EXPECT_FLOAT_EQ(Score_Items[i].Available, 25) << i;
  EXPECT_EQ(s.Cue_Font_Size > 0, true);
}

// The result line of a fresh exercise, shown from the first activation even
// when the menu's line stood in the bar, with the program's decimal comma.
TEST_F(DialogueScreen, AFreshExerciseShowsItsZeroPointsWithADecimalComma) {
  Learner_Data.Exercise_Scores.ReDim(0, 100);
  Learner_Data.Exercise_Scores[13] = 62.5;
  frmDialogi& s = Open(Typed_Seven(), 1, false);
  Set_Base_Info_Text(QStringLiteral("Harjoitus: valikon rivi"), s);
  test_support::ModalWindowWatch help(QStringLiteral("frmPalaute"),
                                      [this](QWidget&) { QApplication::setActiveWindow(screen); });
  s.show();
  QApplication::setActiveWindow(&s);
  ASSERT_TRUE(QTest::qWaitFor([] { return Screen_Help_Shown == -1; }, 2000));
  const QString line = Strip_Format_Codes(Info_Text);
  EXPECT_TRUE(line.startsWith(QStringLiteral("Tulos: 0,0   Paras tulos: 62,5   Yritykset: 0   0"))) << line.toStdString();
}

TEST_F(DialogueScreen, ADialogueWithoutTaskLinesSaysSoAndStaysInactive) {
  frmDialogi& s = Open(Dialogue("Anna Olli", {{"Anna: Hej", "", 1, 0}, {"Olli: Hej", "", 2, 0}}), 1);
  ASSERT_FALSE(dialogs.Shown_Boxes().empty());
  EXPECT_EQ(dialogs.Shown_Boxes().back().text, QStringLiteral("Dialogi harjoitusta ei saatu ladattua!"));
  EXPECT_EQ(s.Task_Line_Count, 0);
  EXPECT_EQ(Screen_Help_Shown, 0) << "no activation does anything";
  EXPECT_TRUE(Dialogue_Speakers[1].Name.isEmpty());
  EXPECT_FALSE(Wait_Dialog.Auki());
  EXPECT_FALSE(QApplication::overrideCursor());
  EXPECT_FALSE(s.taimeri.Enabled());
  // Back leaves it, storing nothing.
  s.ppPalaa();
  Flush_Deletes();
  EXPECT_FALSE(screen);
  EXPECT_EQ(Learner_Data.Exercise_Attempts[13], 0);
}

TEST_F(DialogueScreen, PlainLinesPlayAndStepOnTaskLinesWait) {
  frmDialogi& s = Open(Chosen_Three(), 2);
  // Line 1 plain: shown, heard, the step timer set to its clip's length + 500 ms.
  EXPECT_EQ(s.Current_Line, 1);
  EXPECT_TRUE(s.taimeri.Enabled());
  EXPECT_EQ(s.taimeri.Interval(), static_cast<int>(s.Step_Interval));
  EXPECT_EQ(s.lblSource[0]->Caption(), QStringLiteral("Emma: Hej Leo!"));
  EXPECT_EQ(s.Portrait1_Lightened, -1);
  // While another window is in front, ticks do nothing.
  QApplication::setActiveWindow(Flow_Main_Menu());
  time->Advance(s.taimeri.Interval());
  EXPECT_EQ(s.Current_Line, 1);
  QApplication::setActiveWindow(&s);
  Step();
  ASSERT_EQ(s.Current_Line, 2);
  // The task line: the timer is off, speaker 2's alternatives in a random order, the line label waiting.
  EXPECT_FALSE(s.taimeri.Enabled());
  EXPECT_EQ(s.Alternative_Count, 3);
  QStringList captions;
  for (platform::Label* l : s.lblVaihtoehto2) captions << l->Caption();
  captions.sort();
  EXPECT_EQ(captions, (QStringList{"God natt!", "Hej Anna!", "Hej Emma!"}));
  EXPECT_EQ(s.lblSource[1]->BackColor(), 0x80FFFFu);
  EXPECT_TRUE(s.KuunteluNappain2->isVisibleTo(&s));
  EXPECT_FALSE(s.KuunteluNappain1->isVisibleTo(&s));
  EXPECT_EQ(s.Portrait2_Lightened, 0);
}

TEST_F(DialogueScreen, ChoosingTable) {
  frmDialogi& s = Open(Chosen_Three(), 2);
  Step();
  ASSERT_EQ(s.Current_Line, 2);
  auto label_of = [&](const char* caption) {
    for (platform::Label* l : s.lblVaihtoehto2)
      if (l->Caption() == QString::fromUtf8(caption)) return l;
    return static_cast<platform::Label*>(nullptr);
  };
  platform::Label* wrong = label_of("Hej Anna!");
  platform::Label* right = label_of("Hej Emma!");
  ASSERT_TRUE(wrong && right);
  // Enter with nothing chosen does nothing.
  QTest::keyClick(&s, Qt::Key_Return);
  EXPECT_EQ(s.Wrong_Count + s.Right_Count, 0);
  // A wrong double click: red, counted, and for 1000 ms no other choice counts.
  QTest::mouseDClick(wrong, Qt::LeftButton);
  EXPECT_EQ(wrong->BackColor(), 0xC0u);
  EXPECT_EQ(s.Wrong_Count, 1);
  QTest::mouseDClick(right, Qt::LeftButton);
  EXPECT_EQ(s.Right_Count, 0) << "locked out while the wrong marking shows";
  QApplication::setActiveWindow(&s);
  time->Advance(1000);
  EXPECT_EQ(wrong->BackColor(), 0x80FFFFu);
  EXPECT_EQ(s.taimeri.Interval(), static_cast<int>(s.Step_Interval + 500));
  // A drop on another line's label is ignored; a drop on the line area is judged.
  QTest::mousePress(right, Qt::LeftButton);
  EXPECT_EQ(s.Listen_Target, 2);
  s.lblSource_DragDrop(0);
  EXPECT_EQ(s.Right_Count, 0);
  s.picKeski_DragDrop();
  EXPECT_EQ(s.Right_Count, 1);
  EXPECT_EQ(right->BackColor(), 0x8000u);
  EXPECT_EQ(s.lblSource[1]->BackColor(), 0x8000u);
  // Sub-type 2 shows the cue in the line area once the line is answered.
  EXPECT_EQ(s.lblSource[1]->Caption(), QStringLiteral("Hälsa Emmalle."));
  EXPECT_TRUE(s.taimeri.Enabled());
  // Enter while the step timer runs does nothing.
  QTest::keyClick(&s, Qt::Key_Return);
  EXPECT_EQ(s.Right_Count, 1);
  EXPECT_EQ(Score_Items[2].Wrong_Tries, 1);
}

TEST_F(DialogueScreen, TheLastTypedLineClosesTheExerciseOnce) {
  frmDialogi& s = Open(Dialogue("Anna:1 Olli:2", {{"Anna: Hej!", "", 1301, 0}, {"Olli: Hej Anna.", "Hälsa.", 1302, 1}}),
                       1);
  Step();
  ASSERT_EQ(s.Current_Line, 2);
  ASSERT_TRUE(s.rtfVastaus->isVisible());
  // Enter on the box cleared for this line is judged (and wrong); the same box again is not.
  QTest::keyClick(s.rtfVastaus, Qt::Key_Return);
  EXPECT_EQ(s.Wrong_Count, 1);
  QTest::keyClick(s.rtfVastaus, Qt::Key_Return);
  EXPECT_EQ(s.Wrong_Count, 1);
  s.rtfVastaus->SetText(QString());
  Type(s.rtfVastaus, QStringLiteral("Hej Anna"));
  QTest::keyClick(s.rtfVastaus, Qt::Key_Return);
  ASSERT_EQ(s.Right_Count, 1);
  EXPECT_EQ(s.rtfVastaus->Text(), QStringLiteral("Olli: Hej Anna."));
  EXPECT_EQ(s.rtfVastaus->BackColor(), 0x8000);
  EXPECT_EQ(s.rtfVastaus->EditMode(), 2);
  // The next tick marks the line and arms the close; no later tick arms it again.
  test_support::ModalWindowWatch feedback(QStringLiteral("frmPalaute"));
  Step();
  EXPECT_EQ(s.lblSource[1]->BackColor(), 0x8000u);
  EXPECT_FALSE(s.taimeri.Enabled());
  EXPECT_TRUE(frmNappikuvat::Instance().Lopetuskello.Enabled());
  for (int i = 0; i < 5; ++i) time->Advance(3000);
  Flush_Deletes();
  EXPECT_EQ(Learner_Data.Exercise_Attempts[13], 1);
  EXPECT_GT(Learner_Data.Exercise_Scores[13], 0);
}

// The line typed with the speaker's name in front, as the line labels show it:
// the box takes the longer accepted variant whole, and once it is accepted,
// the next line waits for the variant's own clip, not the model line's.
TEST_F(DialogueScreen, AnAcceptedVariantTypedWithTheNameFitsTheBoxAndItsClipIsWaitedFor) {
  Exercise_Header h = Dialogue("Anna:1 Olli:2", {{"Anna: Hej! Vad heter du?", "", 1301, 0},
                                                 {"Olli: Jag heter Olli. Och du?", "Kerro nimesi.", 1302, 1},
                                                 {"Anna: Jag heter Anna.", "", 1303, 0}});
  h.Items[2].Variants.ReDim(0, 0);
  h.Items[2].Variants[0] = {QStringLiteral("Olli: Jag heter Olli. Vad heter du?"), 1307};
  frmDialogi& s = Open(h, 1);
  Step();
  ASSERT_EQ(s.Current_Line, 2);
  const double modelStep = s.Step_Interval;
  const QString typed = QStringLiteral("Olli: Jag heter Olli. Vad heter du?");
  Type(s.rtfVastaus, typed);
  EXPECT_EQ(s.rtfVastaus->Learner_Text(), typed) << "the box takes the whole line";
  QTest::keyClick(s.rtfVastaus, Qt::Key_Return);
  ASSERT_EQ(s.Right_Count, 1);
  ASSERT_GT(Last_Clip_Length, 0);
  EXPECT_EQ(s.taimeri.Interval(), static_cast<int>(Last_Clip_Length + 500));
  EXPECT_NE(s.Step_Interval, modelStep) << "the variant's clip is not the model line's length";
}

TEST_F(DialogueScreen, ListeningAndTheHelpViewOfTheCurrentLine) {
  frmDialogi& s = Open(Chosen_Three(), 3);
  Step();
  ASSERT_EQ(s.Current_Line, 2);
  // The bar's listening scores the line; after pressing an alternative it plays that one, unscored.
  s.ppKuuntelu();
  EXPECT_EQ(Score_Items[2].Listen_Uses, 1);
  QTest::mousePress(s.lblVaihtoehto2[0], Qt::LeftButton);
  QTest::mouseRelease(s.lblVaihtoehto2[0], Qt::LeftButton);
  s.ppKuuntelu();
  EXPECT_EQ(Score_Items[2].Listen_Uses, 1);
  // A listen button always plays the line and scores it.
  s.KuunteluNappain_Click();
  EXPECT_EQ(Score_Items[2].Listen_Uses, 2);
  // Sub-type 3: the cue is the translation, no hint; charged once the view opened.
  // The help view is closed with its own button as soon as it shows.
  int helpViews = 0;
  QTimer helpCloser;
  QObject::connect(&helpCloser, &QTimer::timeout, [&] {
    frmApu* w = frmApu::Loaded();
    if (!w || !w->isVisible() || w->property("seen").toBool()) return;
    w->setProperty("seen", true);
    ++helpViews;
    // What the view was given, read while it shows.
    EXPECT_EQ(Help_Inputs.Help_Answer, QStringLiteral("Hej Emma!"));
    EXPECT_EQ(Help_Inputs.Help_Translation, QStringLiteral("Hälsa Emmalle."));
    EXPECT_TRUE(Help_Inputs.Help_Hint.isEmpty());
    EXPECT_EQ(Help_Inputs.Help_Alternatives.UBound(), 0);
    const QPoint inside(w->IM_poistu->width() / 2, w->IM_poistu->height() / 2);
    QTest::mousePress(w->IM_poistu, Qt::LeftButton, {}, inside);
    QTest::mouseRelease(w->IM_poistu, Qt::LeftButton, {}, inside);
  });
  helpCloser.start(50);
  s.ppApunaytto();
  EXPECT_EQ(helpViews, 1);
  EXPECT_EQ(Score_Items[2].Help_Uses, 1);
}

}  // namespace
