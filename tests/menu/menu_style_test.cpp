// Menu styles with their completion, menu looks, the text size and the colour helpers.
#include "core/program_settings.h"
#include "menu/menu_style.h"
#include "menu_writers.h"
#include "support/fakes.h"
#include "support/process_end.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <functional>

using platform::VbArray;
using platform::VbError;

namespace {

QString Rgb(int r, int g, int b) {
  return QString::number(Make_Colour(static_cast<std::int16_t>(r), static_cast<std::int16_t>(g),
                                     static_cast<std::int16_t>(b)));
}

VbArray<QString> Lines(const QStringList& list) {
  VbArray<QString> out(0, static_cast<int>(list.size()) - 1);
  for (int i = 0; i < list.size(); ++i) out[i] = list[i];
  return out;
}

MenuStyle Style_Defaults_Completed() {
  MenuStyle s;
  Complete_Menu_Style(s, -1);
  return s;
}

class MenuStyles : public ::testing::Test {
 protected:
  void SetUp() override {
    Data_Folder = dir.Path() + QStringLiteral("data/");
    Menu_Styles.ReDim(0, 5);
    Menu_Style_Slot = 0;
    Menu_Area_Height = 600;
    Menu_Text_Size_Mode = 0;
  }
  const MenuStyle& Style_Of(const QStringList& lines) {
    Apply_Menu_Style_Lines(Lines(lines), 0);
    return Menu_Styles[0];
  }

  test_support::TempFolder dir;
  test_support::FixedTextMeasure measure;  // line height 1.25 x point size
};

}  // namespace

TEST(MenuColours, MakeAndSplit) {
  EXPECT_EQ(Make_Colour(1, 2, 3), 1 + 2 * 256 + 3 * 65536);
  EXPECT_EQ(Make_Colour(300, 0, 256), 255 + 255 * 65536);
  EXPECT_EQ(Split_Colour(Make_Colour(12, 200, 255)), (Colour_Channels{12, 200, 255}));
}

TEST_F(MenuStyles, EmptyFileIsCompletedFromTheDefaults) {
  const MenuStyle& s = Style_Of({});
  EXPECT_EQ(s.Name, QStringLiteral("Default"));
  EXPECT_EQ(s.Menu_Colour, Rgb(220, 220, 220));
  EXPECT_EQ(s.Passive_Menu_Colour, Rgb(210, 210, 210));
  EXPECT_EQ(s.Active_Menu_Colour, Rgb(55, 55, 55));
  EXPECT_EQ(s.Passive_Active_Colour, Rgb(132, 132, 132));
  EXPECT_EQ(s.Exercise_Colours, (std::array{Rgb(234, 234, 234), Rgb(204, 204, 204), Rgb(177, 177, 177)}));
  EXPECT_EQ(s.Passive_Exercise_Colours, (std::array{Rgb(214, 214, 214), Rgb(186, 186, 186), Rgb(162, 162, 162)}));
  EXPECT_EQ(s.Active_Exercise_Colour, Rgb(55, 55, 55));
  EXPECT_EQ(s.Menu_Text.Colour, QStringLiteral("0"));
  EXPECT_EQ(s.Passive_Menu_Text.Colour, Rgb(158, 158, 158));
  EXPECT_EQ(s.Exercise_Text.Colour, Rgb(248, 248, 248));
  EXPECT_EQ(s.Passive_Exercise_Text.Colour, Rgb(250, 250, 250));
  EXPECT_EQ(s.Active_Menu_Text.Colour, Rgb(255, 255, 255));
  EXPECT_EQ(s.Active_Exercise_Text.Colour, Rgb(255, 255, 255));
  EXPECT_TRUE(s.Active_Menu_Text.Bold);
  EXPECT_TRUE(s.Active_Exercise_Text.Bold);
  EXPECT_FALSE(s.Menu_Text.Bold);
  for (const MenuFont* f : {&s.Menu_Text, &s.Exercise_Text, &s.Passive_Menu_Text, &s.Passive_Exercise_Text,
                            &s.Active_Exercise_Text, &s.Active_Menu_Text}) {
    EXPECT_EQ(f->Name, QStringLiteral("Arial"));
    EXPECT_EQ(f->Size, 8);
  }
  EXPECT_EQ(s.Left, 64);
  EXPECT_EQ(s.Top, 32);
  EXPECT_EQ(s.Layout_Value_1, 24);
  EXPECT_EQ(s.Result_Width, 32);
  EXPECT_EQ(s.Margin_Bottom, 6);
}

TEST_F(MenuStyles, LinesAreLaidOverTheDefaultsBeforeCompletion) {
  struct Case {
    QStringList lines;
    std::function<void(const MenuStyle&)> check;
  };
  const Case cases[] = {
      // A bright menu colour darkens the active colour, a dark one lightens it.
      {{QStringLiteral("VALIKKO = 0 0 128")}, [](const MenuStyle& s) { EXPECT_EQ(s.Active_Menu_Colour, Rgb(0, 0, 32)); }},
      {{QStringLiteral("VALIKKO = 255 0 0")},
       [](const MenuStyle& s) { EXPECT_EQ(s.Active_Menu_Colour, Rgb(255, 191, 191)); }},
      // Keys are compared in capitals; a colour's tokens after the fifth are ignored.
      {{QStringLiteral("valinta = 10 20 30 99")},
       [](const MenuStyle& s) {
         EXPECT_EQ(s.Active_Menu_Colour, Rgb(10, 20, 30));
         EXPECT_EQ(s.Active_Exercise_Colour, Rgb(10, 20, 30));
       }},
      {{QStringLiteral("TASOSÄVYERO = 0.5"), QStringLiteral("HARJOITUS = 200 100 40")},
       [](const MenuStyle& s) {
         EXPECT_EQ(s.Exercise_Colours, (std::array{Rgb(200, 100, 40), Rgb(100, 50, 20), Rgb(50, 25, 10)}));
       }},
      // Level 1 given: level 2 still follows from level 0.
      {{QStringLiteral("VÄMUKE = 0.5"), QStringLiteral("HARJOITUS = 200 100 40"),
        QStringLiteral("HARJOITUSCOLOR(1) = 1 2 3")},
       [](const MenuStyle& s) {
         EXPECT_EQ(s.Exercise_Colours, (std::array{Rgb(200, 100, 40), Rgb(1, 2, 3), Rgb(50, 25, 10)}));
       }},
      {{QStringLiteral("AKTIIVIBOLD = False")},
       [](const MenuStyle& s) {
         EXPECT_FALSE(s.Active_Menu_Text.Bold);
         EXPECT_FALSE(s.Active_Exercise_Text.Bold);
       }},
      // Without spaces the line is one token and is skipped; so is a comment.
      {{QStringLiteral("LEFT=5"), QStringLiteral("; TOP = 7")},
       [](const MenuStyle& s) {
         EXPECT_EQ(s.Left, 64);
         EXPECT_EQ(s.Top, 32);
       }},
      // A font name keeps its inner spaces; the style name keeps the final one.
      {{QStringLiteral("FONT = Comic Sans MS"), QStringLiteral("NIMI = Sininen meri")},
       [](const MenuStyle& s) {
         EXPECT_EQ(s.Menu_Text.Name, QStringLiteral("Comic Sans MS"));
         EXPECT_EQ(s.Exercise_Text.Name, QStringLiteral("Comic Sans MS"));
         EXPECT_EQ(s.Name, QStringLiteral("Sininen meri "));
       }},
      // Menu text bold, italic and underline pass to the passive and active menu texts.
      {{QStringLiteral("VALIKKOTXT.FONTITALIC = True"), QStringLiteral("VALIKKOTXT.FONTSIZE = 10,5")},
       [](const MenuStyle& s) {
         EXPECT_TRUE(s.Passive_Menu_Text.Italic);
         EXPECT_TRUE(s.Active_Menu_Text.Italic);
         EXPECT_FALSE(s.Exercise_Text.Italic);
         EXPECT_EQ(s.Active_Exercise_Text.Size, 10.5);
       }},
      {{QStringLiteral("PASSIIVI = 100 100 100"), QStringLiteral("MARGINAALI = 3"),
        QStringLiteral("TXT.MARGINAALI.TOP = 9")},
       [](const MenuStyle& s) {
         EXPECT_EQ(s.Passive_Menu_Colour, Rgb(100, 100, 100));
         EXPECT_EQ(s.Passive_Exercise_Colours[2], Rgb(100, 100, 100));
         EXPECT_EQ(s.Margin_Left, 3);
         EXPECT_EQ(s.Margin_Top, 9);
       }},
      {{QStringLiteral("TUNTEMATON = 1 2 3")}, [](const MenuStyle& s) { EXPECT_EQ(s, Style_Defaults_Completed()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.join(u'|').toStdString());
    c.check(Style_Of(c.lines));
  }
}

TEST_F(MenuStyles, EveryLoadStartsFromTheDefaults) {
  Style_Of({QStringLiteral("LEFT = 5")});
  EXPECT_EQ(Style_Of({}).Left, 64);
}

TEST_F(MenuStyles, BadValueStopsTheLoadAtItsLine) {
  const QStringList cases[] = {{QStringLiteral("LEFT = 5"), QStringLiteral("VALIKKO = 1 2"), QStringLiteral("TOP = 7")},
                               {QStringLiteral("LEFT = 5"), QStringLiteral("FONTSIZE = iso"), QStringLiteral("TOP = 7")},
                               {QStringLiteral("LEFT = 5"), QStringLiteral("TOP = 99999"), QStringLiteral("TOP = 7")}};
  for (const QStringList& lines : cases) {
    EXPECT_THROW(Apply_Menu_Style_Lines(Lines(lines), 0), VbError) << lines[1].toStdString();
    EXPECT_EQ(Menu_Styles[0].Left, 5);
    EXPECT_EQ(Menu_Styles[0].Top, 32);
    EXPECT_EQ(Menu_Styles[0].Menu_Colour, QStringLiteral("-1"));  // not completed either
  }
  EXPECT_THROW(Apply_Menu_Style_Lines(Lines({}), 6), VbError);
}

TEST_F(MenuStyles, StyleFileIsReadDecipheredAndAMissingOneEndsTheProgram) {
  dir.Write(QStringLiteral("data/Oma.mtk"),
            mkcourse::Menu_Text_File({QStringLiteral("; oma tyyli"), QStringLiteral("TASOSÄVYERO = 0.5"),
                                      QStringLiteral("HARJOITUS = 200 100 40"), QStringLiteral("TULOSLEVEYS = 40")}));
  Load_Menu_Style(Data_Folder + QStringLiteral("Oma.mtk"), 0);
  EXPECT_EQ(Menu_Styles[0].Exercise_Colours[1], Rgb(100, 50, 20));
  EXPECT_EQ(Menu_Styles[0].Result_Width, 40);

  test_support::ScriptedDialogs dialogs;
  dialogs.Answer_All(platform::MsgResult::Ok);
  test_support::CatchProcessEnd ends;
  EXPECT_THROW(Load_Menu_Style(Data_Folder + QStringLiteral("Puuttuu.mtk"), 0), test_support::Process_Ended);
  EXPECT_EQ(ends.exits, 1);
  ASSERT_EQ(dialogs.Texts().size(), 1);
  EXPECT_TRUE(dialogs.Texts()[0].contains(QStringLiteral("Puuttuu.mtk")));

  // A word where a number belongs, a colour of two numbers: the damaged-file road, not an escape.
  for (const char* line : {"VALIKKOTXT.FONTSIZE = iso", "VALIKKOTXT.FONTCOLOR = 20 45"}) {
    dir.Write(QStringLiteral("data/Oletus.mtk"), mkcourse::Menu_Text_File({QStringLiteral("NIMI = Oletus"), QString::fromUtf8(line)}));
    const int exits = ends.exits;
    EXPECT_THROW(Load_Menu_Style(Data_Folder + QStringLiteral("Oletus.mtk"), 0), test_support::Process_Ended) << line;
    EXPECT_EQ(ends.exits, exits + 1) << line;
    EXPECT_TRUE(dialogs.Texts().last().contains(QStringLiteral("Oletus.mtk"))) << line;
  }
}

TEST_F(MenuStyles, TextSizeFitsSixteenRowsIntoTheModesShare) {
  // Rows are 6 + line height + 6 pixels; with a 600-pixel area the modes allow
  // 240, 420 and 600 pixels for sixteen rows.
  struct Case {
    std::int32_t mode;
    double start, size;
  };
  const Case cases[] = {
      {0, 12, 11},     // 11 pt gives 14-pixel lines: 16 x 26 = 416 fits 420
      {1, 12, 12},     // fits at once
      {1, 40, 14},     // 20 pt fits 600, held at the largest size
      {-1, 12, 8},     // nothing down to 6 fits: 8
      {0, 3, 8},       // a small size that fits is raised to the smallest
      {5, 12, 8},      // an unknown mode leaves no room
      {1, 1e9, 14},    // a huge size comes down at once
  };
  for (const Case& c : cases) {
    Menu_Styles[0] = Style_Defaults_Completed();
    Menu_Styles[0].Menu_Text.Size = c.start;
    Menu_Styles[0].Exercise_Text.Size = 99;
    Set_Menu_Text_Size(c.mode);
    const MenuStyle& s = Menu_Styles[0];
    EXPECT_EQ(s.Menu_Text.Size, c.size) << c.mode << " " << c.start;
    EXPECT_EQ(s.Exercise_Text.Size, c.size);
    EXPECT_EQ(s.Active_Menu_Text.Size, c.size);
    EXPECT_EQ(s.Passive_Exercise_Text.Size, c.size);
  }
}


TEST_F(MenuStyles, LookFileFillsTheTableByGroupThenSetsTheTextSize) {
  const QStringList lines = mkcourse::Menu_Look_Lines(
      3, {{{QStringLiteral("1 Tervehdykset"), 5, true}, {QStringLiteral("toka"), 6, false}}, {}, {{QStringLiteral("kolmas"), 7, true}}});
  dir.Write(QStringLiteral("data/oma.var"), mkcourse::Menu_Text_File(lines));
  Menu_Styles[0] = Style_Defaults_Completed();
  Menu_Styles[0].Menu_Text.Size = 12;
  Menu_Text_Size_Mode = 1;
  Load_Menu_Look(Data_Folder + QStringLiteral("oma.var"));
  EXPECT_EQ(Menu_Look_Group_Max, 2);
  EXPECT_EQ(Menu_Look_Item_Max, 3);
  EXPECT_EQ(Menu_Look_Items.UBound(1), 2);
  EXPECT_EQ(Menu_Look_Items.UBound(2), 3);
  EXPECT_EQ(Menu_Look_Counts.Items(), (std::vector<std::int16_t>{2, 0, 1}));
  EXPECT_EQ(Menu_Look_Items(0, 1), (MenuLookItem{QStringLiteral("1 Tervehdykset"), 5, true}));
  EXPECT_EQ(Menu_Look_Items(0, 2), (MenuLookItem{QStringLiteral("toka"), 6, false}));
  EXPECT_EQ(Menu_Look_Items(2, 1), (MenuLookItem{QStringLiteral("kolmas"), 7, true}));
  EXPECT_EQ(Menu_Look_Items(0, 3), MenuLookItem{});
  EXPECT_EQ(Menu_Styles[0].Exercise_Text.Size, 12);  // the large mode's size, given to every font at the end

  // A second look replaces the whole table.
  Apply_Menu_Look_Lines(Lines(mkcourse::Menu_Look_Lines(1, {{{QStringLiteral("vain"), 1, false}}})));
  EXPECT_EQ(Menu_Look_Items.UBound(1), 0);
  EXPECT_EQ(Menu_Look_Counts.Items(), (std::vector<std::int16_t>{1}));
}

TEST_F(MenuStyles, LookNumbersAndFlagsAreReadAsTheyStand) {
  struct Case {
    const char* number;
    const char* flag;
    std::int16_t read;
    bool set;
  };
  const Case cases[] = {
      {"2.5", "#TRUE#", 2, true},      // halves to the even number
      {"3.5", "#true#", 4, false},     // small letters are not "#TRUE#"
      {"7 kpl", "#TRUE# ", 7, false},  // the number's leading digits; a space after the flag is another flag
      {"x", "-1", 0, false},           // no number is 0; only the word makes true
  };
  for (const Case& c : cases) {
    QStringList lines = mkcourse::Menu_Look_Lines(1, {{{QStringLiteral("a"), 0, false}}});
    lines[4] = QString::fromUtf8(c.number);
    lines[5] = QString::fromUtf8(c.flag);
    Apply_Menu_Look_Lines(Lines(lines));
    EXPECT_EQ(Menu_Look_Items(0, 1).Number, c.read) << c.number;
    EXPECT_EQ(Menu_Look_Items(0, 1).Flag, c.set) << c.flag;
  }
}

TEST_F(MenuStyles, ADamagedLookStopsWhereItBreaksAndTakesTheDamagedFileRoad) {
  const QStringList good = mkcourse::Menu_Look_Lines(
      2, {{{QStringLiteral("eka"), 1, true}}, {{QStringLiteral("toka"), 2, true}, {QStringLiteral("kolmas"), 3, true}}});
  QStringList zeros;
  for (int i = 0; i < 1000; ++i) zeros << QStringLiteral("0");
  QStringList wide = good;
  wide[11] = QStringLiteral("40000");  // the number of "kolmas"
  const struct {
    const char* why;
    QStringList lines;
  } cases[] = {
      {"the last flag missing", good.mid(0, good.size() - 1)},
      {"a group's count line missing", good.mid(0, 6)},
      {"more items than the item maximum", mkcourse::Menu_Look_Lines(0, {{{QStringLiteral("x"), 1, true}}})},
      {"a number beyond 16 bits", wide},
      {"a group maximum beyond 16 bits", QStringList{QStringLiteral("70000"), QStringLiteral("1")} + zeros},
      {"a negative group maximum", QStringList{QStringLiteral("-2"), QStringLiteral("1"), QStringLiteral("0")}},
      {"a million and more items", QStringList{QStringLiteral("999"), QStringLiteral("1000")} + zeros},
  };
  for (const auto& c : cases) EXPECT_THROW(Apply_Menu_Look_Lines(Lines(c.lines)), VbError) << c.why;
  // The table of a thousand groups of a thousand items is still a look.
  Apply_Menu_Look_Lines(Lines(QStringList{QStringLiteral("999"), QStringLiteral("999")} + zeros));
  EXPECT_EQ(Menu_Look_Items.UBound(1), 999);

  // What was read before the break stays; the text size is not set.
  Menu_Styles[0] = Style_Defaults_Completed();
  Menu_Styles[0].Exercise_Text.Size = 30;
  EXPECT_THROW(Apply_Menu_Look_Lines(Lines(good.mid(0, good.size() - 1))), VbError);
  EXPECT_EQ(Menu_Look_Group_Max, 1);
  EXPECT_EQ(Menu_Look_Counts.Items(), (std::vector<std::int16_t>{1, 2}));
  EXPECT_EQ(Menu_Look_Items(0, 1), (MenuLookItem{QStringLiteral("eka"), 1, true}));
  EXPECT_EQ(Menu_Look_Items(1, 1), (MenuLookItem{QStringLiteral("toka"), 2, true}));
  EXPECT_EQ(Menu_Styles[0].Exercise_Text.Size, 30);

  // From a file, a damaged look ends the program with the message naming it, as a missing one does.
  test_support::ScriptedDialogs dialogs;
  dialogs.Answer_All(platform::MsgResult::Ok);
  test_support::CatchProcessEnd ends;
  // (The line end after the last line reads as one empty line more.)
  dir.Write(QStringLiteral("data/1_Rikki.var"), mkcourse::Menu_Text_File(good.mid(0, good.size() - 2)));
  for (const char* name : {"1_Rikki.var", "1_Puuttuu.var"}) {
    const int exits = ends.exits;
    EXPECT_THROW(Load_Menu_Look(Data_Folder + QString::fromUtf8(name)), test_support::Process_Ended) << name;
    EXPECT_EQ(ends.exits, exits + 1) << name;
    ASSERT_FALSE(dialogs.Texts().isEmpty());
    EXPECT_TRUE(dialogs.Texts().last().contains(QString::fromUtf8(name))) << dialogs.Texts().last().toStdString();
  }
}
