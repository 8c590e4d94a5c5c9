/*
 * Checks how the display settings move between the global Display_Settings, the settings dialog,
 * the menu switches and the stored record. A plain-value fake takes the dialog's place:
 * Load_Settings_Dialog fills it from the globals, a test changes its controls, and
 * Apply_Settings_Dialog writes them back. Apply_Menu_Settings turns the menu part into switches
 * and into calls on the main menu's hooks, which the test records as strings so that their order
 * can be compared. The functions work on global state, so the fixture sets the globals before a
 * test and detaches hooks, window callbacks and the machine facts source after it.
 */
#include "core/current_exercise.h"
#include "core/display_settings.h"
#include "core/menu_data.h"
#include "menu_writers.h"
#include "support/fakes.h"
#include "support/temp_folder.h"
#include "core/program_settings.h"
#include "platform/record_io.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <map>
#include <vector>

namespace {

// The settings dialog's controls as plain values. Setting the numbering box
// notes the loading flag, as its click handler would see it.
class FakeSettingsDialog : public Settings_Dialog_Controls {
 public:
  struct List {
    QStringList items;
    int index = -1;
    bool enabled = true;
  };
  // Holds a value only for boxes that have been set. Check_Value reads a missing one as 0 and goes
  // through at(), because operator[] would insert an entry and cannot be used in a const method.
  std::map<Settings_Check, std::int16_t> checks;
  std::map<Settings_Check, bool> enabled;
  // The groups are sized up front because Option_Value indexes the vector without a bounds check.
  // OptTulos needs six places, since Result_Display = 5 selects index 5.
  std::map<Settings_Options, std::vector<bool>> options{{Settings_Options::OptValikonSijoitus, std::vector<bool>(2)},
                                                         {Settings_Options::OptTulos, std::vector<bool>(6)},
                                                         {Settings_Options::OptFonttikoko, std::vector<bool>(3)}};
  std::map<Settings_List, List> lists;
  // One entry per setting of the numbering box, so the vector shows both how often the box was set
  // and whether the loading flag was up at the time.
  std::vector<std::int16_t> numberingClicksWhileLoading;
  QString previewPackage, previewEntry, infoText;

  std::int16_t Check_Value(Settings_Check b) const override { return checks.count(b) ? checks.at(b) : 0; }
  void Set_Check_Value(Settings_Check b, std::int16_t v) override {
    checks[b] = v;
    if (b == Settings_Check::ChkNumeroiAukko) numberingClicksWhileLoading.push_back(Settings_Dialog_Loading);
  }
  void Set_Check_Enabled(Settings_Check b, bool e) override { enabled[b] = e; }
  bool Option_Value(Settings_Options g, int i) const override { return options.at(g)[i]; }
  // Option buttons of a group exclude each other.
  void Set_Option_Value(Settings_Options g, int i, bool v) override {
    // The group is cleared only when a button goes on. Switching one off leaves the others as they
    // are, so a group can end with no button chosen.
    if (v) std::fill(options[g].begin(), options[g].end(), false);
    options[g][i] = v;
  }
  int Option_Count(Settings_Options g) const override { return static_cast<int>(options.at(g).size()); }
  // Drops the items and the selection but carries the enabled state over, so refilling a list does
  // not switch a disabled one back on.
  void Clear_List(Settings_List l) override { lists[l] = List{{}, -1, lists[l].enabled}; }
  void Add_List_Item(Settings_List l, const QString& t) override { lists[l].items << t; }
  int List_Count(Settings_List l) const override { return lists.count(l) ? static_cast<int>(lists.at(l).items.size()) : 0; }
  QString List_Item(Settings_List l, int i) const override { return lists.at(l).items.at(i); }
  int List_Index(Settings_List l) const override { return lists.count(l) ? lists.at(l).index : -1; }
  void Set_List_Index(Settings_List l, int i) override { lists[l].index = i; }
  void Set_List_Enabled(Settings_List l, bool e) override { lists[l].enabled = e; }
  void Show_Background_Preview(const QString& p, const QString& e) override { previewPackage = p; previewEntry = e; }
  void Set_Info_Text(const QString& t) override { infoText = t; }
  // A box that nobody has enabled or disabled counts as enabled, so a false result proves that the
  // loading code switched it off.
  bool Is_Enabled(Settings_Check b) const { return !enabled.count(b) || enabled.at(b); }
};

// Gives the tests known globals: two grade scales, two menu styles and two background looks, with
// the ini switches in their permissive state. A test then changes just the globals it is about.
class DisplaySettingsTest : public ::testing::Test {
 protected:
  test_support::ScriptedDialogs dialogs;  // any box fails the test
  void SetUp() override {
    Reset_Display_Settings();
    Ini_Sound = 1;
    Ini_Button_Tips = 1;
    Pale_Choice_Allowed = -1;
    Pale_Backgrounds_On = 1;
    Ini_Background_Model = QStringLiteral("Oletus");
    Inside_Exercise = false;
    // The pair is the lower and upper bound, so the slots run from 1 to 2 while the dialog's lists
    // count from 0. List index 1 therefore means slot 2, here Kouluarvosanat.
    Grade_Scale_List = {1, 2};
    Grade_Scale_List[1] = {QStringLiteral("Oletus"), QStringLiteral("oletus.asr")};
    Grade_Scale_List[2] = {QStringLiteral("Kouluarvosanat"), QStringLiteral("koulu.asr")};
    Menu_Style_List = {1, 2};
    Menu_Style_List[1] = {QStringLiteral("Oletus"), QStringLiteral("Oletus.mtk")};
    Menu_Style_List[2] = {QStringLiteral("Sininen"), QStringLiteral("Sininen.mtk")};
    Menu_Background_Looks = {1, 2};
    Menu_Background_Looks[1] = {QStringLiteral("Oletus"), QStringLiteral("Perus"), QStringLiteral("tausta.kiz"), 4};
    Menu_Background_Looks[2] = {QStringLiteral("Meri"), QStringLiteral("Luonto"), QStringLiteral("meri.kiz"), 7};
    // This path differs from the package of the second look on purpose. The dialog's preview opens
    // the look's own meri.kiz, whereas Apply_Menu_Settings draws from this package.
    Menu_Background_Package_Path = QStringLiteral("/kurssi/kuvat/tausta.kiz");
  }
  void TearDown() override {
    // The hooks and callbacks capture locals of the test body by reference. Left registered, they
    // would be called with dangling references by the next test that applies menu settings.
    Set_Main_Menu_Hooks({});
    for (auto w : {Info_Line_Window::Main_Menu, Info_Line_Window::Gap_Fill}) Register_Info_Line_Window(w, {});
    Machine_Facts_Source = Read_Machine_Facts;
  }
  FakeSettingsDialog dialog;
};

TEST_F(DisplaySettingsTest, DefaultsAndTheirStoredForm) {
  // Two fields are moved off their defaults first, so the comparison below fails if the reset
  // skips them.
  Display_Settings.Menu_Settings.Menu_Style_Name = QStringLiteral("Sininen");
  Display_Settings.Number_Items = 0;
  Reset_Display_Settings();
  platform::RecordWriter expected;
  // The stored size adds up as 13 numbers of 2 bytes (26), two texts of 2 length bytes and 6
  // letters (16), 3 more numbers (6) and one more text (8), together 56 bytes. Inserting or
  // reordering a field changes the stored form and breaks this test.
  for (std::int16_t v : {1, 1, 2, 1, 1, 1, 1, 1, 1, 0, 0, 1, 4}) expected.field(v);
  expected.field(QStringLiteral("Oletus"));
  expected.field(QStringLiteral("Oletus"));
  for (std::int16_t v : {0, 1, 1}) expected.field(v);
  expected.field(QStringLiteral("Oletus"));
  const QByteArray stored = platform::Write_Record(Display_Settings);
  EXPECT_EQ(stored.size(), 56);
  EXPECT_EQ(stored, expected.Bytes());
  DisplaySettings back;
  // A fresh object already holds the defaults, so one text is emptied to show that reading really
  // fills it in.
  back.Menu_Settings.Menu_Background.clear();
  platform::Read_Record(stored, back);
  EXPECT_EQ(back, DisplaySettings{});
}

TEST_F(DisplaySettingsTest, LoadFillsTheDialogAndHonoursTheIniSwitches) {
  Display_Settings.Sound_Settings.Sounds_On = 1;
  Display_Settings.Show_Button_Tips = 1;
  Display_Settings.Number_Items = 2;
  Display_Settings.Menu_Settings.Result_Display = 5;
  Display_Settings.Menu_Settings.Grade_Scale_Name = QStringLiteral("Kouluarvosanat");
  // No style in the list has this name. Loading must still leave a valid selection, which is the
  // first entry.
  Display_Settings.Menu_Settings.Menu_Style_Name = QStringLiteral("Ei ole");
  Display_Settings.Menu_Settings.Menu_Background = QStringLiteral("Meri");
  // The ini switches outrank the saved settings: sounds and button tips are saved as 1 above, yet
  // their boxes must come up as 0 and disabled.
  Ini_Sound = 0;
  Ini_Button_Tips = 0;
  Pale_Choice_Allowed = 0;
  Pale_Backgrounds_On = 0;
  // A model other than Oletus disables the background list. The saved look, Meri, is still
  // selected and previewed.
  Ini_Background_Model = QStringLiteral("Talvi");

  Load_Settings_Dialog(dialog);

  using C = Settings_Check;
  EXPECT_EQ(dialog.Check_Value(C::ChkÄänetKäytössä), 0);
  EXPECT_FALSE(dialog.Is_Enabled(C::ChkÄänetKäytössä));
  EXPECT_EQ(dialog.Check_Value(C::ChkToolTip), 0);
  EXPECT_FALSE(dialog.Is_Enabled(C::ChkToolTip));
  EXPECT_EQ(dialog.Check_Value(C::ChkKuvavaalennus), 0);
  EXPECT_FALSE(dialog.Is_Enabled(C::ChkKuvavaalennus));
  // Loading is expected to leave the 0 in the settings themselves and not just in the box.
  EXPECT_EQ(Display_Settings.Pale_Backgrounds, 0);
  // The value 2 passes through unchanged, so this box has to carry more than on and off.
  EXPECT_EQ(dialog.Check_Value(C::ChkNumeroiAukko), 2);
  // Exactly one entry of -1 means the box was set once, while the flag was up. The flag must be
  // back at 0 afterwards, or later clicks would look like part of the loading.
  EXPECT_EQ(dialog.numberingClicksWhileLoading, std::vector<std::int16_t>{-1});
  EXPECT_EQ(Settings_Dialog_Loading, 0);
  EXPECT_TRUE(dialog.Option_Value(Settings_Options::OptTulos, 5));
  EXPECT_TRUE(dialog.Option_Value(Settings_Options::OptValikonSijoitus, 0));
  EXPECT_EQ(dialog.lists[Settings_List::ListTuloksenEsitystapa].index, 1);
  EXPECT_EQ(dialog.lists[Settings_List::ComboValikkotyyli].index, 0);  // an unknown name selects the first
  EXPECT_EQ(dialog.lists[Settings_List::ComboValikkoTausta].index, 1);
  EXPECT_FALSE(dialog.lists[Settings_List::ComboValikkoTausta].enabled);
  EXPECT_EQ(dialog.previewPackage, Picture_Folder + QStringLiteral("meri.kiz"));  // the look's own package
  // The preview entry is the look's name with .jpg added.
  EXPECT_EQ(dialog.previewEntry, QStringLiteral("Meri.jpg"));
}

TEST_F(DisplaySettingsTest, ApplyTakesTheDialogBack) {
  Load_Settings_Dialog(dialog);
  const DisplaySettings loaded = Display_Settings;
  // Applying an untouched dialog must change nothing. This catches a control that is loaded from
  // one field and saved to another.
  Apply_Settings_Dialog(dialog);
  EXPECT_EQ(Display_Settings, loaded);

  using C = Settings_Check;
  dialog.Set_Check_Value(C::ChkKuvavaalennus, 0);
  dialog.Set_Check_Value(C::ChkTXAB, 1);
  dialog.Set_Option_Value(Settings_Options::OptValikonSijoitus, 1, true);
  dialog.Set_Option_Value(Settings_Options::OptTulos, 2, true);
  dialog.Set_Option_Value(Settings_Options::OptFonttikoko, 2, true);
  dialog.Set_List_Index(Settings_List::ComboValikkotyyli, 1);
  dialog.Set_List_Index(Settings_List::ComboValikkoTausta, 1);
  Answer_Colours[4] = 0x123456;
  Apply_Settings_Dialog(dialog);

  const auto& m = Display_Settings.Menu_Settings;
  EXPECT_EQ(Display_Settings.Pale_Backgrounds, 0);
  // The pale choice goes to two places, the saved setting and the switch Pale_Backgrounds_On, and
  // they must agree.
  EXPECT_EQ(Pale_Backgrounds_On, 0);
  EXPECT_EQ(Answer_Colours[0], 0x00FF00u);
  EXPECT_EQ(Answer_Colours[3], 0xFFFFFFu);
  EXPECT_EQ(Answer_Colours[4], 0x123456u);  // slot 5 is left alone
  EXPECT_EQ(Display_Settings.Text_Column_Left, 1);
  EXPECT_EQ(m.Menu_Placement, 1);
  EXPECT_EQ(m.Result_Display, 2);
  EXPECT_EQ(m.Menu_Text_Size, 2);
  EXPECT_EQ(m.Menu_Style_Name, QStringLiteral("Sininen"));
  EXPECT_EQ(m.Menu_Background, QStringLiteral("Meri"));
  // One choice in the background list updates three places: the saved name, Menu_Background_Name
  // and the whole look in Learner_Looks. List index 1 is slot 2 of Menu_Background_Looks.
  EXPECT_EQ(Menu_Background_Name, QStringLiteral("Meri"));
  EXPECT_EQ(Learner_Looks.Menu_Background, Menu_Background_Looks[2]);
}

TEST_F(DisplaySettingsTest, EmptyListsLeaveTheDialogUsable) {
  // An upper bound below the lower one makes an array without elements.
  Grade_Scale_List = {1, 0};
  Menu_Style_List = {1, 0};
  Menu_Background_Looks = {1, 0};
  // This look is in no list. With nothing selected, applying must keep it instead of reading slot
  // 0 of an empty array.
  Learner_Looks.Menu_Background = {QStringLiteral("Vanha"), {}, {}, 1};
  Load_Settings_Dialog(dialog);
  EXPECT_EQ(dialog.List_Index(Settings_List::ComboValikkoTausta), -1);
  const DisplaySettings loaded = Display_Settings;
  Apply_Settings_Dialog(dialog);
  EXPECT_EQ(Display_Settings, loaded);
  EXPECT_EQ(Learner_Looks.Menu_Background.Name, QStringLiteral("Vanha"));
}

TEST_F(DisplaySettingsTest, MenuSettingsBecomeTheMenuSwitches) {
  test_support::TempFolder dir;
  // The scale maps values up to 49 to grade 4 and values up to 100 to grade 10. Its title, Koulu,
  // differs from its list name, Kouluarvosanat, so the test can tell which of the two ends up in
  // Grade_Scale_Name.
  dir.Write(QStringLiteral("koulu.asr"),
            mkcourse::Menu_Text_File(mkcourse::Grade_Scale_Lines(QStringLiteral("Koulu"), {{49, "4"}, {100, "10"}})));
  Grade_Scale_List[2].File = dir.File(QStringLiteral("koulu.asr"));
  std::vector<QString> calls;
  Main_Menu_Hooks menu;
  menu.load_menu_style = [&](const QString& f, std::int32_t slot) { calls.push_back(QStringLiteral("style %1 %2").arg(f).arg(slot)); };
  menu.set_menu_text_size = [&](std::int16_t mode) { calls.push_back(QStringLiteral("size %1").arg(mode)); };
  // Row 1 is hidden, so the recorded calls must go from row 0 straight to row 2.
  menu.row_visible = [](int row) { return row == 0 || row == 2; };
  // Distinct values per row show that they reach the right draw call: row 2 yields 20 and 2.
  menu.row_values = [](int row) { return std::make_pair(std::int16_t(row * 10), std::int16_t(row)); };
  menu.draw_menu_buttons = [&](std::int16_t group, std::int16_t row, std::int16_t sel, std::int16_t active,
                                std::int32_t only) {
    calls.push_back(QStringLiteral("row %1 %2 %3 %4 %5").arg(group).arg(row).arg(sel).arg(active).arg(only));
  };
  menu.draw_menu_background = [&](const QString& p, const QString& e) { calls.push_back(QStringLiteral("bg ") + p + u' ' + e); };
  Set_Main_Menu_Hooks(menu);
  // Row 2 is the current row, so it is drawn with active -1 while row 0 gets 0.
  Current_Menu_Row = 2;
  Menu_Background_Name = QStringLiteral("Meri");

  auto& m = Display_Settings.Menu_Settings;
  m.Menu_Placement = 1;
  m.Menu_Auto_Close = 1;
  m.Menu_Text_Size = 2;
  m.Menu_Row_Numbers = 2;
  m.Menu_Gradient = 2;
  m.Menu_Style_Name = QStringLiteral("Sininen");
  Apply_Menu_Settings();
  EXPECT_EQ(Menu_Placement_Step, 20);
  EXPECT_EQ(Menu_Auto_Close_On, -1);
  EXPECT_EQ(Result_Draw_Mode, 0);
  EXPECT_EQ(Menu_Text_Size_Mode, 1);
  // The same stored 2 turns row numbers off but the gradient on, so the two settings cannot share
  // one conversion.
  EXPECT_EQ(Menu_Row_Numbers_On, 0);
  EXPECT_EQ(Menu_Gradient_On, -1);
  EXPECT_EQ(Menu_Style_File, QStringLiteral("Sininen.mtk"));
  // The order is part of the check: style, then text size, then the visible rows, then the
  // background. The background's entry comes from Menu_Background_Name, its package from
  // Menu_Background_Package_Path.
  EXPECT_EQ(calls, (std::vector<QString>{QStringLiteral("style Sininen.mtk 0"), QStringLiteral("size 1"),
                                          QStringLiteral("row 0 0 0 0 -1"), QStringLiteral("row 20 2 2 -1 -1"),
                                          QStringLiteral("bg /kurssi/kuvat/tausta.kiz Meri.jpg")}));

  struct Case { std::int16_t display; std::int32_t mode; };
  m.Grade_Scale_Name = QStringLiteral("Kouluarvosanat");  // the scale of the fifth display is read at once
  // The order of the cases matters. Display 9 is unknown and keeps the mode that display 5 has
  // just set, so its expected 10 holds only directly after that case.
  for (const Case c : {Case{0, 1}, Case{1, 5}, Case{2, 6}, Case{3, 8}, Case{4, 0}, Case{5, 10}, Case{9, 10}}) {
    m.Result_Display = c.display;
    Apply_Menu_Settings();
    EXPECT_EQ(Result_Draw_Mode, c.mode) << c.display;  // an unknown value leaves the mode
  }
  calls.clear();
  m.Result_Display = 5;
  m.Grade_Scale_Name.clear();
  m.Menu_Style_Name = QStringLiteral("Ei ole");
  m.Menu_Text_Size = 1;
  Apply_Menu_Settings();
  EXPECT_EQ(Result_Draw_Mode, 10);
  EXPECT_EQ(Menu_Text_Size_Mode, -1);
  // The style call comes before the size call when a style is found, so a size call at the front
  // proves that the unknown style was skipped. The empty scale name does not stop the mode from
  // becoming 10.
  EXPECT_EQ(calls.front(), QStringLiteral("size -1"));  // no scale and no style loaded
  // The chosen scale is read at once, with or without a main menu.
  Set_Main_Menu_Hooks({});
  m.Grade_Scale_Name = QStringLiteral("Kouluarvosanat");
  Apply_Menu_Settings();
  // The name comes from the scale file's own title, not from the list. The value 90 is above 49
  // and within 100, hence grade 10 below.
  EXPECT_EQ(Grade_Scale_Name, QStringLiteral("Koulu"));
  EXPECT_EQ(Grade_For_Value(90), QStringLiteral("10"));
}

TEST_F(DisplaySettingsTest, StatusRowRepaintsTheOpenScreenOnlyWhenSwitchedOff) {
  int menu = 0, gapFill = 0;
  Register_Info_Line_Window(Info_Line_Window::Main_Menu, [&] { ++menu; });
  Register_Info_Line_Window(Info_Line_Window::Gap_Fill, [&] { ++gapFill; });
  // Switching the row on calls neither callback. Switching it off below repaints one window, the
  // main menu while no exercise is open.
  dialog.Set_Check_Value(Settings_Check::ChkValikonTilarivi, 1);
  Apply_Status_Row_Setting(dialog);
  EXPECT_EQ(menu + gapFill, 0);
  dialog.Set_Check_Value(Settings_Check::ChkValikonTilarivi, 0);
  Apply_Status_Row_Setting(dialog);
  EXPECT_EQ(menu, 1);
  Inside_Exercise = true;
  // Types 6 and 11 belong to the gap-fill window and raise its counter to 2. Types 4 and 15 reach
  // neither of the two registered callbacks, and the menu's count stays at 1.
  for (std::int16_t type : {6, 11, 4, 15}) {
    Current_Exercise_Type = type;
    Apply_Status_Row_Setting(dialog);
  }
  EXPECT_EQ(gapFill, 2);
  EXPECT_EQ(menu, 1);
  // The flag is global, so it is put back before other tests can see an exercise as open.
  Inside_Exercise = false;
  EXPECT_EQ(Info_Line_Window_For_Type(17), Info_Line_Window::Dialogue);
}

TEST_F(DisplaySettingsTest, InformationPage) {
  // The expected figure is 512 000 000 divided by 1 024 000. Dividing by 1 048 576 would give
  // about 488.
  EXPECT_EQ(Format_Megabytes(512'000'000), QStringLiteral("500 Mt"));
  Machine_Facts facts;
  facts.screenWidth = 1024;
  facts.screenHeight = 768;
  facts.bitsPerPixel = 32;
  facts.dpiX = facts.dpiY = 96;
  facts.versionLabel = QStringLiteral("Linux: ");
  facts.versionMajor = 6;
  facts.versionMinor = 1;
  facts.build = QStringLiteral("6.1.0");
  facts.physicalBytes = 512'000'000;
  // The facts are captured by reference, so changes made to them further down show up at the next
  // Fill_Setup_Info_Values without setting the source again.
  Machine_Facts_Source = [&] { return facts; };
  Ini_Grading_Strictness = 1.5f;
  // The lower-case spelling must still count as the default that the learner may change, while
  // Talvi is reported as fixed.
  Ini_Menu_Picture = QStringLiteral("oletus");
  Ini_Button_Bar = QStringLiteral("Talvi");
  Ini_Dictionary = 0;
  // The order is required: the first call gathers Info_Values from the machine facts and ini
  // values, and the second turns them into the dialog's text. Captions alone would show the
  // previous values.
  Fill_Setup_Info_Values();
  Fill_Setup_Info_Captions(dialog);
  const QString& t = dialog.infoText;
  EXPECT_TRUE(t.startsWith(QString::fromUtf8("NÄYTTÖ\r\n\tNäytön resoluutio:\t1024x768x32\r\n\tNäytön DPI:\t\t96x96 (pienet fontit)\r\n\r\n\r\nÄÄNITEKNIIKKA\r\n")));
  for (const char* part : {"\tTekniikka:\t\tTrue\r\n", "\tLinux: 6.1\r\n\tKoontikäännös: 6.1.0\r\n", "\tFyysinen muisti:\t500 Mt\r\n",
                           "\tArvostelutiukkuus:\t1,50, käytössä\r\n", "\tSanakirja:\t\tEi käytettävissä\r\n",
                           "\tValikkokuva:\t\tOletus, oppilaan valittavissa\r\n", "\tPainikepalkki:\t\tTalvi, kiinteästi määrätty\r\n"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(part))) << part;
  EXPECT_EQ(Mci_In_Use, QStringLiteral("True"));

  facts.dpiX = facts.dpiY = 120;
  // With four colour planes the last figure of the resolution becomes 16, although bitsPerPixel is
  // still 32.
  facts.colourPlanes = 4;
  facts.versionLabel.clear();
  Ini_Grading_Strictness = 0;
  Fill_Setup_Info_Values();
  Fill_Setup_Info_Captions(dialog);
  EXPECT_EQ(Info_Values.Dpi, QStringLiteral("120x120 (suuret fontit)"));
  EXPECT_EQ(Info_Values.Resolution, QStringLiteral("1024x768x16"));
  EXPECT_TRUE(dialog.infoText.contains(QStringLiteral("\tEi versiotietoja\r\n")));
  EXPECT_TRUE(dialog.infoText.contains(QStringLiteral("Arvostelu ei käytössä")));
  // SetUp does not reset these ini values, so they are put back by hand for the tests that follow.
  Ini_Grading_Strictness = 1;
  Ini_Menu_Picture = Ini_Button_Bar = QStringLiteral("Oletus");
  Ini_Dictionary = 1;
}

}  // namespace
