/*
 * Checks which buttons each preset of Bar_State leaves usable. A test first sets the global
 * switches and the fake recorder's device counts, then calls a preset or a single setter, and
 * reads the result from the shared button and object tables. Most of the expectations are about
 * State, where -1 is disabled and 0 is up; the others cover icons and tooltips. Because the tables
 * are global, what an earlier call left in them counts, so the order of the calls matters.
 */
#include "bar_fixture.h"

#include <QApplication>

using namespace bar_test;

namespace {

// The states of buttons 1 to 12 as a text: "-" disabled, "0" up.
QString Strip_States() {
  QString out;
  // A state above 0 becomes its own digit, so a button left at 1 reads "1" and does not pass as
  // up.
  for (int i = 1; i <= 12; ++i) out += Bar_Buttons[i].State == -1 ? u'-' : QChar(u'0' + Bar_Buttons[i].State);
  return out;
}

// The defaults allow everything: all features on, both sound devices present, no test mode. A row
// then names only what differs from them.
struct Switches {
  std::int16_t dictionary = 1, help = 1, sound = 1, printing = 1, settings = 1, soundsOn = 1;
  std::int16_t noOutput = 0, noInput = 0, source = 1, test = 0;
  void Apply(test_support::FakeVoiceRecorder& recorder) const {
    Ini_Dictionary = dictionary;
    Ini_Help_View = help;
    Ini_Sound = sound;
    Ini_Printing = printing;
    Ini_Settings_View = settings;
    Display_Settings.Sound_Settings.Sounds_On = soundsOn;
    recorder.outputs = noOutput ? 0 : 1;
    recorder.inputs = noInput ? 0 : 1;
    // The device check comes after the recorder's counts are set, so that it finds this row's
    // devices and not those of the row before.
    Check_Sound_Devices();
    Exercise_Source_Kind = source;
    Test_Mode = test;
  }
};

}  // namespace

TEST_F(BarFixture, PresetsFollowTheSwitchesAndSoundDevices) {
  struct Row {
    const char* what;
    Switches s;
    enum { Menu, Exercise } preset;
    const char* states;  // buttons 1 to 12
  };
  auto with = [](auto change) { Switches s; change(s); return s; };
  // Comparing a row with plain "practice" shows what a switch governs: without the settings dialog
  // button 3 goes, without help 5, without output 6, without input 7 and 8, and with sound off 6
  // to 8. In a test button 9 needs both printing and a source other than 2. Test_Mode counts as on
  // for 1 and for -1.
  const Row rows[] = {
      {"menu", {}, Row::Menu, "0000-----000"},
      {"menu without dictionary or settings dialog", with([](Switches& s) { s.dictionary = 0; s.settings = 0; }),
       Row::Menu, "00-------000"},
      {"practice", {}, Row::Exercise, "00000000---0"},
      {"practice without settings dialog", with([](Switches& s) { s.settings = 0; }), Row::Exercise, "00-00000---0"},
      {"practice, no help view", with([](Switches& s) { s.help = 0; }), Row::Exercise, "0000-000---0"},
      {"practice, sound off in the ini", with([](Switches& s) { s.sound = 0; }), Row::Exercise, "00000------0"},
      {"practice, learner's sounds off", with([](Switches& s) { s.soundsOn = 0; }), Row::Exercise, "00000------0"},
      {"practice, no wave output", with([](Switches& s) { s.noOutput = -1; }), Row::Exercise, "00000-00---0"},
      {"practice, no wave input", with([](Switches& s) { s.noInput = -1; }), Row::Exercise, "000000-----0"},
      {"test", with([](Switches& s) { s.test = 1; }), Row::Exercise, "000-----00-0"},
      {"test of a launcher-loaded file", with([](Switches& s) { s.test = 1; s.source = 2; }), Row::Exercise,
       "000------0-0"},
      {"test, printing off", with([](Switches& s) { s.test = -1; s.printing = 0; }), Row::Exercise, "000------0-0"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Load_Bar_Graphics();
    r.s.Apply(recorder);
    // Loading leaves all twelve buttons up, and an enabling setter that is not allowed leaves a
    // button as it was. Without emptying the strip first, such a button could still read as up.
    Bar_State.Tyhjä();
    if (r.preset == Row::Menu) Bar_State.Päävalikko();
    else Bar_State.Harjoitus();
    EXPECT_EQ(Strip_States(), QString::fromLatin1(r.states));
    if (r.preset == Row::Exercise) {
      EXPECT_EQ(Infobar_Buttons[2].State, -1);  // set to the mode, then hidden
      EXPECT_EQ(Infobar_Buttons[1].State, 0);
      EXPECT_EQ(Caption_Objects[1].State, -1);
      EXPECT_EQ(Caption_Objects[2].State, -1);
      EXPECT_EQ(Info_Objects[4].State, 0);
      EXPECT_EQ(Bar_Buttons[7].Icon, 7);
      EXPECT_EQ(Bar_Buttons[8].Icon, 6);
    } else {
      EXPECT_EQ(Caption_Objects[1].State, 0);
      EXPECT_EQ(Infobar_Buttons[1].State, -1);
    }
  }
}

TEST_F(BarFixture, EnablingSettersLeaveAButtonAsItWasWhenNotAllowed) {
  Switches s;
  s.sound = 0;
  s.Apply(recorder);
  Bar_State.Kuuntelu_Disable();
  Bar_State.Kuuntelu_Enable();
  EXPECT_EQ(Bar_Buttons[6].State, -1);

  s = Switches();
  s.noInput = -1;
  s.Apply(recorder);
  // The value 1 is neither up nor disabled, so finding it again shows that the setter wrote
  // nothing.
  Bar_Buttons[8].State = 1;
  Bar_State.Play_Enable();
  EXPECT_EQ(Bar_Buttons[8].State, 1);

  // Listening is offered, but without an output device it ends disabled.
  s = Switches();
  s.noOutput = -1;
  s.Apply(recorder);
  // Starting from up, the -1 below can only come from the setter itself.
  Bar_Buttons[6].State = 0;
  Bar_State.Kuuntelu_Enable();
  EXPECT_EQ(Bar_Buttons[6].State, -1);
}

// The exercise preset gives button 1 icon 1 even with Ini_Login at 0. The menu preset follows the
// switch: icon 14 with texts 67 and 68 at 0, icon 1 with text 35 at 1.
TEST_F(BarFixture, CloseButtonTooltipAndFirstButtonByPreset) {
  Ini_Login = 0;
  Bar_State.Harjoitus();
  EXPECT_EQ(Caption_Objects[3].Tip_Title, Get_Message_Text(35));
  EXPECT_EQ(Bar_Buttons[1].Icon, 1);
  Bar_State.Päävalikko();
  EXPECT_EQ(Caption_Objects[3].Tip_Title, Get_Message_Text(67));
  EXPECT_EQ(Caption_Objects[3].Tip_Text, Get_Message_Text(68));
  EXPECT_EQ(Bar_Buttons[1].Icon, 14);
  EXPECT_EQ(Bar_Buttons[1].Tip_Text, Get_Message_Text(68));
  Ini_Login = 1;
  Bar_State.Päävalikko();
  EXPECT_EQ(Bar_Buttons[1].Icon, 1);
  EXPECT_EQ(Bar_Buttons[1].Tip_Title, Get_Message_Text(35));
}

TEST_F(BarFixture, FeedbackLeavesOnlyBackAndEmptyLeavesNothing) {
  Bar_State.Harjoitus();
  Bar_State.Palaute();
  EXPECT_EQ(Strip_States(), QStringLiteral("0-----------"));
  EXPECT_EQ(Info_Objects[4].State, -1);
  Bar_State.Tyhjä();
  EXPECT_EQ(Strip_States(), QStringLiteral("------------"));
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(Infobar_Buttons[i].State, -1) << i;
  // The caption objects stay as the exercise preset left them.
  EXPECT_EQ(Caption_Objects[1].State, -1);
  EXPECT_EQ(Caption_Objects[3].State, 0);
}

TEST_F(BarFixture, MenuOverTheSpeedGameHidesAboutMinimiseAndDictionary) {
  QWidget game;
  game.setObjectName(Speed_Game_Window_Name);
  game.show();
  QApplication::setActiveWindow(&game);
  ASSERT_EQ(QApplication::activeWindow(), &game);
  Bar_State.Päävalikko();
  EXPECT_EQ(Bar_Buttons[4].State, -1);
  EXPECT_EQ(Caption_Objects[1].State, -1);
  EXPECT_EQ(Caption_Objects[2].State, -1);
  // The same window stays active and only its name changes, so the difference in the result comes
  // from the name alone.
  game.setObjectName(QStringLiteral("frmPäävalikko"));
  Bar_State.Päävalikko();
  EXPECT_EQ(Bar_Buttons[4].State, 0);
  EXPECT_EQ(Caption_Objects[1].State, 0);
}
