/*
 * Checks what Load_Bar_Graphics puts into the global button, object and colour tables, and how
 * Place_Bars and Draw_Button_Bar turn a window's size into positions. Loading fills icons,
 * tooltips and states and can be repeated to start over. Place_Bars sets the bar geometry and the
 * free width, and Draw_Button_Bar then works out each button's left and right edge. A test that
 * reads edges therefore has to make a screen and draw first.
 */
#include "bar_fixture.h"

using namespace bar_test;

TEST_F(BarFixture, LoadGivesEveryObjectItsIconAndTooltip) {
  struct Row { int button, icon, title, text; };
  // Button 9 keeps its numbered placeholder texts; 3 is the settings button.
  const Row rows[] = {{2, 2, 37, 38}, {3, 4, 59, 60}, {4, 3, 41, 42}, {5, 12, 43, 44}, {6, 13, 45, 46}, {7, 7, 47, 48},
                      {8, 6, 51, 52}, {10, 17, 55, 56}, {11, 9, 39, 40}, {12, 11, 61, 62}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.button);
    EXPECT_EQ(Bar_Buttons[r.button].Icon, r.icon);
    EXPECT_EQ(Bar_Buttons[r.button].Tip_Title, Get_Message_Text(r.title));
    EXPECT_EQ(Bar_Buttons[r.button].Tip_Text, Get_Message_Text(r.text));
    EXPECT_FALSE(Bar_Buttons[r.button].Tip_Title.isEmpty());
  }
  EXPECT_EQ(Bar_Buttons[9].Icon, 9);
  EXPECT_EQ(Bar_Buttons[9].Tip_Title, QStringLiteral("Painike nro 9"));
  EXPECT_EQ(Bar_Buttons[9].Tip_Text, QStringLiteral("Tämä on info painikkeelle nro 9"));
  EXPECT_EQ(Info_Objects[4].Tip_Title, Get_Message_Text(71));
  EXPECT_EQ(Infobar_Buttons[2].Tip_Text, Get_Message_Text(30));
  EXPECT_EQ(Caption_Objects[3].Tip_Title, Get_Message_Text(67));
  // The free width is shared among the gaps after buttons 2, 6 and 8, so their shares have to add
  // up to one.
  EXPECT_FLOAT_EQ(Bar_Buttons[2].Spacing + Bar_Buttons[6].Spacing + Bar_Buttons[8].Spacing, 1.0f);
  EXPECT_EQ(Info_Colours[8].Letter, QStringLiteral("V"));
  EXPECT_EQ(Info_Colours[8].Colour, 0x008000);
  // The pictures came from the packages, sized to them.
  EXPECT_EQ(Memory_Pic(Icon_Strip).Width(), mkcourse::Sample_Icon_Cells * Icon_Cell.Width);
  EXPECT_GE(Memory_Pic(Bar_Picture).Width(), Bar_Right_End.Source_X + Bar_Right_End.Width);
  EXPECT_EQ(Memory_Pic(Caption_Bar_Picture).Height(), Caption_Bar_Height);
  EXPECT_GT(Memory_Pic(Language_Picture).Width(), 0);
}

TEST_F(BarFixture, FirstButtonFollowsTheLoginSwitch) {
  // Any value other than 0 counts as on: 1 and 2 give the same icon and texts.
  for (const std::int16_t login : {0, 1, 2}) {
    Ini_Login = login;
    Load_Bar_Graphics();
    EXPECT_EQ(Bar_Buttons[1].Icon, login ? 1 : 14);
    EXPECT_EQ(Bar_Buttons[1].Tip_Title, Get_Message_Text(login ? 35 : 67));
    EXPECT_EQ(Bar_Buttons[1].Tip_Text, Get_Message_Text(login ? 36 : 68));
  }
}

TEST_F(BarFixture, SecondLoadResetsTheLastLearnersStates) {
  // States and the text are moved away from their loaded values first, so that the checks below
  // can tell a real reset from values that never changed.
  Bar_State.Harjoitus();
  Bar_State.Rec_Stop();
  Bar_Buttons[5].State = 1;
  Caption_Objects[2].State = -1;
  Info_Text = QStringLiteral("vanha");
  Load_Bar_Graphics();
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(Bar_Buttons[i].State, 0) << i;
  EXPECT_EQ(Bar_Buttons[7].Icon, 7);
  // This button's loaded state is 2, not 0 like the others checked here.
  EXPECT_EQ(Infobar_Buttons[2].State, 2);
  EXPECT_EQ(Infobar_Buttons[1].State, 0);
  EXPECT_EQ(Caption_Objects[2].State, 0);
  EXPECT_EQ(Info_Objects[4].State, 0);
  EXPECT_TRUE(Info_Text.isEmpty());
}

TEST_F(BarFixture, PlaceBarsAtTwoWidths) {
  struct Row { int width, height, free, field; };
  // The free width is the window's width less 714 and the field's is the width less 118. At 640
  // the first becomes -74, and it is kept negative, not cut to 0.
  for (const Row& r : {Row{800, 600, 86, 682}, Row{640, 480, -74, 522}}) {
    SCOPED_TRACE(r.width);
    Bar_Screen& s = Screen(r.width, r.height);
    EXPECT_EQ(Bar_Free_Width, r.free);
    EXPECT_EQ(Info_Field_Width, r.field);
    EXPECT_EQ(Button_Bar_Top, r.height - 94);
    EXPECT_EQ(s.picPalkki()->geometry(), QRect(0, r.height - 94, r.width, 94));
    EXPECT_EQ(s.picCaptionBar()->geometry(), QRect(0, 0, r.width, 40));
    EXPECT_EQ(s.picPalkki()->FontSize(), 10);
    EXPECT_EQ(s.picCaptionBar()->ForeColor(), 0xFFFFFFu);
  }
  Info_Icon_Mode = -1;
  Place_Bars(*screen);
  // With the icon mode at -1 the field is 19 pixels wider: 541 instead of 522.
  EXPECT_EQ(Info_Field_Width, 640 - 99);
}

TEST_F(BarFixture, ButtonsTakeTheFreeWidthInThreeGaps) {
  Screen(800);
  Draw_Button_Bar(*screen);
  // Entry 0 is unused, as buttons count from 1. Each button is 57 wide, and the gaps after 2, 6
  // and 8 are 21, 21 and 43, together 85 of the 86 free pixels.
  const int lefts[] = {0, 15, 72, 150, 207, 264, 321, 399, 456, 556, 613, 670, 727};
  for (int i = 1; i <= 12; ++i) {
    EXPECT_EQ(Bar_Buttons[i].Left, lefts[i]) << i;
    EXPECT_EQ(Bar_Buttons[i].Right, lefts[i] + 57) << i;
  }
  // Each share is rounded down, so the last button ends a pixel short of the right end.
  EXPECT_EQ(Bar_Buttons[12].Right, 800 - 16);

  // Narrower than the buttons: the gaps turn negative and buttons overlap.
  Screen(640);
  Draw_Button_Bar(*screen);
  // A quarter of -74 is -18.5 and goes down to -19, not towards 0; the half after button 8 is
  // exactly -37.
  EXPECT_EQ(Bar_Buttons[3].Left, 72 + 57 - 19);
  EXPECT_LT(Bar_Buttons[3].Left, Bar_Buttons[2].Right);
  EXPECT_EQ(Bar_Buttons[9].Left, Bar_Buttons[8].Left + 57 - 37);
}

TEST_F(BarFixture, BarsNeedTheirPictureBoxes) {
  // A plain widget has neither picture box, and each of the three calls reports that with a
  // VbError instead of drawing nothing.
  QWidget bare;
  bare.resize(800, 600);
  EXPECT_THROW(Place_Bars(bare), platform::VbError);
  EXPECT_THROW(Draw_Button_Bar(bare), platform::VbError);
  EXPECT_THROW(Bar_State.Redraw(bare), platform::VbError);
}
