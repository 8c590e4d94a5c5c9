/*
 * Plays presses, moves and releases on the bars and runs bar commands directly, then checks object
 * states, the info line, tooltips and the calls that come out. A press notes its bar and object in
 * Pressed_Bar and Pressed_Index, moves draw that object up or down, and a release over the same
 * object runs its command. A command ends in a method of the screen, which the test screen writes
 * down, or in a window callback that the test supplies. These states are globals, so the fixture
 * prepares them before a test and puts them back afterwards.
 */
#include "bar_fixture.h"

#include "frame/bar_commands.h"
#include "frame/bar_input.h"
#include "frame/tooltip.h"
#include "support/fake_audio.h"
#include "support/fakes.h"

#include <QStringList>

using namespace bar_test;

namespace {

// A screen with the bars that offers some of the commands and writes down every call.
class Command_Screen : public Bar_Screen {
  Q_OBJECT

 public:
  QStringList calls;
  // Runs inside ppSanakirja, so a test can issue another command while the dictionary command is
  // still in progress.
  std::function<void()> on_dictionary;
  // Commands look methods up by name at run time, so a method without Q_INVOKABLE would not be
  // found and the command would be ignored.
  Q_INVOKABLE void ppPalaa() { calls << QStringLiteral("ppPalaa"); }
  Q_INVOKABLE void ppPoistu() { calls << QStringLiteral("ppPoistu"); }
  Q_INVOKABLE void ppExit() { calls << QStringLiteral("ppExit"); }
  Q_INVOKABLE void ppSanakirja() {
    calls << QStringLiteral("ppSanakirja");
    if (on_dictionary) on_dictionary();
  }
  // The method has a plain ASCII name but is called as ppApunäyttö, and it records the name used
  // by the command.
  Q_INVOKABLE void ppApunaytto() { calls << QStringLiteral("ppApunäyttö"); }
};

class BarInputTest : public BarFixture {
 protected:
  void SetUp() override {
    BarFixture::SetUp();
    // No window callbacks are installed at first, so a test supplies the ones it needs. The
    // earlier set is kept for TearDown.
    saved_windows = Set_Bar_Command_Windows({});
    // Every move comes from a new cursor position unless a test says otherwise.
    saved_cursor = Set_Bar_Cursor_Source([this] { return QPoint(++cursor, 0); });
    Display_Settings.Menu_Settings.Show_Status_Row = 1;
    // A screen of its own instead of the fixture's, which stays empty here. Palkki() and Caption()
    // therefore cannot be used in these tests.
    s = std::make_unique<Command_Screen>();
    s->resize(1024, 700);
    Place_Bars(*s);
    Bar_State.Päävalikko();
    // Comes after the preset, which disables some buttons, so that a test can press whichever
    // button it needs.
    for (int i = 1; i <= Bar_Button_Count; ++i) Bar_Buttons[i].State = 0;
    // The command of button 1 depends on its icon, so the icon is fixed as well.
    Bar_Buttons[1].Icon = 1;
    Bar_State.Redraw(*s);
    // The text carries a format code and a ¤ mark, which lets the tooltip test check that both are
    // stripped.
    Set_Base_Info_Text(QStringLiteral("#r100Perus¤teksti"), *s);
  }
  void TearDown() override {
    s.reset();
    Set_Bar_Command_Windows(saved_windows);
    Set_Bar_Cursor_Source(saved_cursor);
    // The base fixture does not save these globals. A cursor position left behind could equal the
    // first one of the next test, whose counter starts over, and its first move would then be
    // dropped.
    Pressed_Bar = 0;
    Pressed_Index = 0;
    Last_Cursor_Pos = QPoint(-1, -1);
    Leaving_Exercise = false;
    BarFixture::TearDown();
  }

  float Middle(const Bar_Button& b) const { return (b.Left + b.Right) / 2.0f; }
  float Middle(const Bar_Object& b) const { return (b.Left + b.Right) / 2.0f; }
  void Down(const char* bar, float x, float y) { Bar_Mouse_Down(QString::fromLatin1(bar), *s, 1, 0, x, y); }
  // Button 1 stands for a drag with the button held; the hover tests pass 0.
  void Move(const char* bar, float x, float y, std::int16_t button = 1) {
    Bar_Mouse_Move(QString::fromLatin1(bar), *s, button, 0, x, y);
  }
  void Up(const char* bar, float x, float y) { Bar_Mouse_Up(QString::fromLatin1(bar), *s, 1, 0, x, y); }

  std::unique_ptr<Command_Screen> s;
  // Goes up at each query of the cursor source, so two moves to the same point of the bar still
  // count as separate moves.
  int cursor = 0;
  Bar_Command_Windows saved_windows;
  std::function<QPoint()> saved_cursor;
};

TEST_F(BarInputTest, PressMoveOffMoveBackAndReleaseRunsTheCommandOnce) {
  const float on = Middle(Bar_Buttons[4]);
  const float off = Bar_Buttons[4].Right + 2.0f;  // the gap after the button
  ASSERT_EQ(Bar_Buttons[4].State, 0);
  Down("picPalkki", on, 60);
  EXPECT_EQ(Bar_Buttons[4].State, 1);
  EXPECT_EQ(Pressed_Bar, 1);
  EXPECT_EQ(Pressed_Index, 4);
  Move("picPalkki", off, 60);
  EXPECT_EQ(Bar_Buttons[4].State, 0) << "drawn up while the pointer is away";
  Move("picPalkki", on, 60);
  EXPECT_EQ(Bar_Buttons[4].State, 1) << "drawn down again over the pressed button";
  Up("picPalkki", on, 60);
  // The command runs at the release. The press and the moves before it only changed how the button
  // is drawn.
  EXPECT_EQ(s->calls, QStringList{QStringLiteral("ppSanakirja")});
  EXPECT_EQ(Bar_Buttons[4].State, 0);
  EXPECT_EQ(Pressed_Index, 0);
  EXPECT_EQ(Pressed_Bar, 1) << "the bar of the last press is kept";

  // Released away from the button, or over another one: nothing runs.
  Down("picPalkki", on, 60);
  Move("picPalkki", off, 60);
  Up("picPalkki", off, 60);
  Down("picPalkki", on, 60);
  Up("picPalkki", Middle(Bar_Buttons[5]), 60);
  // The list still holds just the call from the first part, so neither of the two later releases
  // added one.
  EXPECT_EQ(s->calls.size(), 1);
  EXPECT_EQ(Bar_Buttons[4].State, 0);
  EXPECT_EQ(Bar_Buttons[5].State, 0);
}

TEST_F(BarInputTest, HitsNeedThePointerStrictlyInside) {
  // A copy, so the edges used for the cases do not depend on later changes to the table.
  const Bar_Button b = Bar_Buttons[4];
  struct Case {
    float x, y;
    bool hit;
  };
  // Both edges are tried in both directions, at the edge itself and half a pixel inside. The
  // strip's limits are 41 and 94, so y = 41 misses and 41.5 hits.
  const Case cases[] = {
      {float(b.Left), 60, false},         {b.Left + 0.5f, 60, true},  {float(b.Right), 60, false},
      {b.Right - 0.5f, 60, true},         {Middle(b), 41, false},     {Middle(b), 41.5f, true},
      {Middle(b), 94, false},             {Middle(b), 93.5f, true},
  };
  for (const Case& c : cases) {
    // Cleared first, so that a miss is not mistaken for the hit of an earlier case.
    Pressed_Index = 0;
    Down("picPalkki", c.x, c.y);
    EXPECT_EQ(Pressed_Index == 4, c.hit) << c.x << "," << c.y;
    // Releasing outside the bar ends the press without running the command.
    Up("picPalkki", -10, -10);
  }
  // A disabled button is passed over; a bar of another name does nothing.
  Bar_Buttons[4].State = -1;
  Down("picPalkki", Middle(b), 60);
  EXPECT_EQ(Pressed_Index, 0);
  // Put back up, so that only the unknown bar name can make the next press miss.
  Bar_Buttons[4].State = 0;
  Down("jokuMuu", Middle(b), 60);
  EXPECT_EQ(Pressed_Index, 0);
}

TEST_F(BarInputTest, CaptionPressReleasedOverAnotherButtonRunsNothing) {
  Bar_State.Redraw(*s);
  const float closeX = Middle(Caption_Objects[3]), minimiseX = Middle(Caption_Objects[2]);
  // The edges are filled in by drawing. Without them the middles would be 0 and the presses would
  // land nowhere useful.
  ASSERT_GT(Caption_Objects[3].Right, 0);
  Down("picCaptionBar", closeX, 20);
  EXPECT_EQ(Caption_Objects[3].State, 1);
  Move("picCaptionBar", minimiseX, 20);
  Up("picCaptionBar", minimiseX, 20);
  EXPECT_TRUE(s->calls.isEmpty());
  EXPECT_EQ(Caption_Objects[3].State, 0);
  EXPECT_EQ(Caption_Objects[2].State, 0);
}

TEST_F(BarInputTest, CommandsReachTheScreenByNameAndAMissingMethodIsIgnored) {
  struct Case {
    const char* bar;
    int number;
    std::int16_t icon1;
    bool inside;
    const char* call;  // nullptr: no call
  };
  // The same object can lead to different calls: button 1 goes by its icon, and the caption's
  // close object returns from an exercise when inside one but exits otherwise.
  const Case cases[] = {
      {"palkki", 1, 1, false, "ppPalaa"},     {"palkki", 1, 14, false, "ppPoistu"},
      {"palkki", 1, 3, false, nullptr},       {"palkki", 5, 1, false, "ppApunäyttö"},
      {"captionbar", 3, 1, true, "ppPalaa"},  {"captionbar", 3, 1, false, "ppExit"},
      {"palkki", 6, 1, false, nullptr},       // no ppKuuntelu on this screen
      {"palkki", 9, 1, false, nullptr},       // nor ppTulosta
      {"infobar", 3, 1, false, nullptr},      {"captionbar", 2, 1, false, nullptr},  // not the main menu
      {"palkki", 99, 1, false, nullptr},      {"muu", 1, 1, false, nullptr},
  };
  for (const Case& c : cases) {
    s->calls.clear();
    Bar_Buttons[1].Icon = c.icon1;
    Inside_Exercise = c.inside;
    Bar_Command(QString::fromLatin1(c.bar), c.number, *s);
    // The expected name is read as UTF-8 because of its ä, which takes two bytes; Latin-1 would
    // turn it into two wrong letters.
    EXPECT_EQ(s->calls, c.call ? QStringList{QString::fromUtf8(c.call)} : QStringList{}) << c.bar << c.number;
  }
  EXPECT_FALSE(s->isMinimized());
  EXPECT_TRUE(Call_Screen_Method(*s, QStringLiteral("ppApunäyttö")));
  EXPECT_FALSE(Call_Screen_Method(*s, QStringLiteral("ppApunaytto"))) << "only the command's own name";
  EXPECT_FALSE(Call_Screen_Method(*s, QStringLiteral("ppKuuntelu")));
}

TEST_F(BarInputTest, ACommandThatOpensAWindowCannotBeEnteredAgainWhileItRuns) {
  int reports = 0;
  Bar_Command_Windows windows;
  // Stands for an open report window. The nested command has to return at once because Report_Busy
  // is -1; otherwise it would call this function again without end.
  windows.report = [&] {
    ++reports;
    EXPECT_EQ(Report_Busy, -1);
    Bar_Command(QStringLiteral("palkki"), 10, *s);  // a second press while the window is open
  };
  Set_Bar_Command_Windows(windows);
  Bar_Command(QStringLiteral("palkki"), 10, *s);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(Report_Busy, 0);

  // The dictionary through the screen's own method.
  s->on_dictionary = [&] { Bar_Command(QStringLiteral("palkki"), 4, *s); };
  Bar_Command(QStringLiteral("palkki"), 4, *s);
  EXPECT_EQ(s->calls, QStringList{QStringLiteral("ppSanakirja")});

  // A command that fails frees its button all the same.
  windows.report = [] { throw platform::VbError(platform::VbError::InvalidCall, "broken window"); };
  Set_Bar_Command_Windows(windows);
  EXPECT_THROW(Bar_Command(QStringLiteral("palkki"), 10, *s), platform::VbError);
  // The busy flag has to be cleared while the exception passes through, or the button would stay
  // dead from then on.
  EXPECT_EQ(Report_Busy, 0);
}

TEST_F(BarInputTest, HoverShowsTheTextInTheInfoLineAndTheTitleAsTooltip) {
  Install_Form_Tooltips(*s);
  platform::PictureBox* palkki = s->picPalkki();
  Bar_Buttons[4].Tip_Title = QStringLiteral("Sanakirja");
  Bar_Buttons[4].Tip_Text = QStringLiteral("Avaa sanakirjan");
  // The info line shows the text with either setting, while the tooltip appears only when button
  // tips are on.
  for (std::int16_t tips : {0, 1}) {
    Display_Settings.Show_Button_Tips = tips;
    Move("picPalkki", Middle(Bar_Buttons[4]), 60, 0);
    EXPECT_EQ(Strip_Format_Codes(Info_Text), QStringLiteral("Avaa sanakirjan")) << tips;
    EXPECT_EQ(Shared_Tooltip.ToolText(palkki), tips == 1 ? QStringLiteral("Sanakirja") : QString()) << tips;
  }
  // Off the objects the info line returns to its base text and the tip goes.
  Move("picPalkki", 3, 60, 0);
  EXPECT_EQ(Info_Text, Base_Info_Text);
  EXPECT_EQ(Shared_Tooltip.ToolText(palkki), QString());

  // Over the info line the tip is the whole base text without codes, and the line keeps it.
  Move("picPalkki", Middle(Info_Objects[2]), 25, 0);
  EXPECT_EQ(Shared_Tooltip.ToolText(palkki), QStringLiteral("Perusteksti"));
  EXPECT_EQ(Info_Text, Base_Info_Text);

  // A move at the same cursor position as before changes nothing.
  Set_Bar_Cursor_Source([] { return QPoint(5, 5); });
  // The first move at the fixed position counts because that position is new. The marker text put
  // in afterwards survives only if the second move is dropped, even though its x is different.
  Move("picPalkki", Middle(Bar_Buttons[4]), 60, 0);
  Info_Text = QStringLiteral("koskematon");
  Move("picPalkki", 3, 60, 0);
  EXPECT_EQ(Info_Text, QStringLiteral("koskematon"));
}

// The window that a bar button opens runs inside its release; moves over the
// bar meanwhile draw the bar as the empty preset left it, the opening button too.
TEST_F(BarInputTest, MovesWhileTheOpenedWindowIsOpenKeepTheEmptyBar) {
  for (int button : {10, 11}) {
    SCOPED_TRACE(button);
    Bar_State.Päävalikko();
    Bar_State.Redraw(*s);
    // Found by its object name, the same name that is passed as the bar in the mouse calls.
    auto* bar = s->findChild<platform::PictureBox*>(QString::fromLatin1(Button_Bar_Name));
    QImage empty, moved;
    std::vector<std::int16_t> states;
    Bar_Command_Windows windows;
    // The buttons' row of the bar, without the info line above it.
    const auto buttons = [&] { return bar->hdc().copy(0, Button_Strip_Top, bar->hdc().width(), Button_Bar_Height - Button_Strip_Top); };
    windows.report = [&] {
      Bar_State.Redraw(*s);  // as the command draws the screen in front
      // Taken before the moves as the picture to compare with. QImage::copy makes a separate
      // image, so later drawing does not change it.
      empty = buttons();
      const float x = Middle(Bar_Buttons[button]), y = (Button_Strip_Top + Button_Bar_Height) / 2.0f;
      // Two moves with the button held and two without, since dragging and hovering could each
      // redraw a button.
      for (std::int16_t held : {1, 0}) {
        Move(Button_Bar_Name, x + 1, y, held);
        Move(Button_Bar_Name, x + 2, y, held);
      }
      // Collected while the window is open, because the preset gives the buttons back once the
      // callback returns.
      for (int i = 1; i <= Bar_Button_Count; ++i) states.push_back(Bar_Buttons[i].State);
      moved = buttons();
    };
    // Button 10 opens the report and button 11 the program info, so one callback serves both
    // rounds.
    windows.program_info = windows.report;
    Set_Bar_Command_Windows(windows);
    const float x = Middle(Bar_Buttons[button]), y = (Button_Strip_Top + Button_Bar_Height) / 2.0f;
    Down(Button_Bar_Name, x, y);
    Up(Button_Bar_Name, x, y);
    // The exact length also shows that the callback ran once. Had it not run, both images would be
    // empty and the comparison below would pass for nothing.
    EXPECT_EQ(states, std::vector<std::int16_t>(Bar_Button_Count, -1));
    EXPECT_TRUE(moved == empty) << "no button is drawn behind the window";
    EXPECT_EQ(Bar_Buttons[button].State, 0) << "the preset gives the button back";
  }
}

TEST_F(BarInputTest, WindowCommandsEmptyTheBarAndRestoreThePresetOfWhereTheLearnerIs) {
  test_support::ScriptedDialogs boxes;
  boxes.Answer_All(platform::MsgResult::Ok);
  std::vector<std::int16_t> during;
  Bar_Command_Windows windows;
  // Notes the dictionary button's state at the moment a window opens. The other windows share this
  // function, so one entry of -1 means one window over an empty bar.
  windows.screen_help = [&] { during.push_back(Bar_Buttons[4].State); };
  windows.report = windows.screen_help;
  windows.program_info = windows.screen_help;
  windows.about = windows.screen_help;
  Set_Bar_Command_Windows(windows);
  // The presets offer the dictionary only under the right settings: it has to be switched on, and
  // test mode would disable it inside an exercise.
  Ini_Dictionary = 1;
  Test_Mode = 0;
  const struct {
    const char* bar;
    int number;
  } commands[] = {{"palkki", 2}, {"palkki", 10}, {"palkki", 11}, {"captionbar", 1}, {"infobar", 1}};
  for (bool inside : {false, true}) {
    Inside_Exercise = inside;
    for (const auto& c : commands) {
      during.clear();
      Bar_Command(QString::fromLatin1(c.bar), c.number, *s);
      // The infobar command shows a message box instead of calling one of the window callbacks, so
      // nothing is noted for it.
      if (std::string(c.bar) != "infobar") {
        EXPECT_EQ(during, std::vector<std::int16_t>{-1}) << c.bar << c.number;
      }
      // Both presets offer the dictionary; the empty bar does not.
      EXPECT_EQ(Bar_Buttons[4].State, 0) << c.bar << c.number << inside;
      // Tells the two presets apart: the report button is offered in the main menu and disabled
      // inside an exercise.
      EXPECT_EQ(Bar_Buttons[10].State, inside ? -1 : 0) << c.bar << c.number << inside;
    }
  }
  // One box for each value of inside, both from the infobar command.
  ASSERT_EQ(boxes.Shown_Boxes().size(), 2u);
  EXPECT_EQ(boxes.Shown_Boxes()[0].title, QStringLiteral("Erikoismerkit"));
  EXPECT_EQ(boxes.Shown_Boxes()[0].text, Special_Characters_Text());
  EXPECT_TRUE(Special_Characters_Text().contains(QStringLiteral("halutaan.\r\n\r\nEsim. sanaa kafé")));
}

TEST_F(BarInputTest, ModeNoticesSwitchTheModeThatTheNextExercisePresetApplies) {
  test_support::ScriptedDialogs boxes;
  boxes.Answer_All(platform::MsgResult::Ok);
  Bar_Command(QStringLiteral("infobar"), 1004, *s);
  EXPECT_EQ(Test_Mode, -1);
  // The buttons are checked after the exercise preset, which is where the mode takes effect on
  // them.
  Bar_State.Harjoitus();
  for (int i : {4, 5, 6, 7, 8}) EXPECT_EQ(Bar_Buttons[i].State, -1) << i;
  Bar_Command(QStringLiteral("infobar"), 1002, *s);
  EXPECT_EQ(Test_Mode, 0);
  ASSERT_EQ(boxes.Shown_Boxes().size(), 2u);
  EXPECT_TRUE(boxes.Shown_Boxes()[0].text.contains(QStringLiteral("testitilassa")));
  EXPECT_TRUE(boxes.Shown_Boxes()[1].text.contains(QStringLiteral("harjoitustilassa")));
  EXPECT_EQ(boxes.Shown_Boxes()[1].title, QStringLiteral("Harjoitus-/testitila"));
}

TEST_F(BarInputTest, StatusRowIsClearedOnlyOutsideAnExercise) {
  Status_Text = QStringLiteral("tila");
  Status_Caret_Position = 3;
  // The same call is made twice and only this flag differs, so the text and caret kept the first
  // time show that the flag decides.
  Inside_Exercise = true;
  Clear_Info_Line();
  EXPECT_EQ(Status_Text, QStringLiteral("tila"));
  EXPECT_EQ(Status_Caret_Position, 3);
  Inside_Exercise = false;
  Clear_Info_Line();
  EXPECT_EQ(Status_Text, QString());
  EXPECT_EQ(Status_Caret_Position, 0);
  EXPECT_EQ(Status_Caret_Visible, -1);
}

TEST_F(BarInputTest, TwoPressesOfTheRecordButtonStartAndStopARecording) {
  // Hides the fixture's member of the same name, so the calls checked at the end are those of this
  // recorder.
  test_support::FakeVoiceRecorder recorder;
  // Icon 7 stands for idle and 5 for recording. The same command starts or stops the recording, so
  // the second press has to bring back both the icon and Recording_Now.
  Bar_Buttons[7].Icon = 7;
  Bar_Command(QStringLiteral("palkki"), 7, *s);
  EXPECT_EQ(Bar_Buttons[7].Icon, 5);
  EXPECT_EQ(Recording_Now, -1);
  Bar_Command(QStringLiteral("palkki"), 7, *s);
  EXPECT_EQ(Bar_Buttons[7].Icon, 7);
  EXPECT_EQ(Recording_Now, 0);
  EXPECT_TRUE(recorder.calls.contains(QStringLiteral("record 1")));
  EXPECT_TRUE(recorder.calls.contains(QStringLiteral("stop 1")));
}

}  // namespace

#include "bar_input_test.moc"
