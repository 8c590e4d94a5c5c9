// The cascading menu rows drawn on a small window of row pictures, checked by
// probing pixels where the faces, bands, edges, triangles, bars and frames
// fall. With LUMORA_MENU_ROW_SHOTS set to a folder, a picture of one row in
// each of the six result displays is saved there to look at.
#include "menu/exercise_item_marks.h"
#include "menu/menu_rows.h"

#include "core/display_settings.h"
#include "core/exercise_list.h"
#include "core/learner_data.h"
#include "core/menu_data.h"
#include "menu/main_menu_window.h"
#include "menu/menu_style.h"
#include "platform/picture_box.h"
#include "platform/vb.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>

using platform::PictureBox;

namespace {

// Style colours are kept as decimal text of the packed number, red in the low byte: C(0, 1, 0)
// gives "256". V reads such a text back to the number and Q turns the number into a QColor that a
// pixel can be compared with.
QString C(int r, int g, int b) { return QString::number(Make_Colour(r, g, b)); }
QColor Q(std::int32_t bgr) { return platform::From_Bgr(static_cast<std::uint32_t>(bgr)); }
std::int32_t V(const QString& colour) { return Colour_Value(colour); }

// Both the widget that owns the pictures and the host the drawing code asks for them. Every
// picture is a child of this window, so positions of the area and of the rows share one coordinate
// system, and Qt deletes them with the window. The tests read the pictures' own images, so the
// window is never shown.
class Row_Window : public QWidget, public Menu_Row_Host {
 public:
  Row_Window() {
    resize(900, 600);
    area = new PictureBox(this);
    area->Set_ScaleMode(PictureBox::Pixels);
    area->setGeometry(10, 40, 700, 420);
    for (auto*& r : rows) {
      r = new PictureBox(this);
      r->Set_ScaleMode(PictureBox::Pixels);
    }
  }
  PictureBox* Menu_Area() override { return area; }
  // A row outside 0 to 4 gets a null picture instead of an index past the array.
  PictureBox* Row_Picture(int row) override { return row >= 0 && row <= 4 ? rows[row] : nullptr; }
  // Reads the stored picture directly with no check of the row, so callers must pass 0 to 4 and a
  // point inside the picture.
  QColor At(int row, int x, int y) { return rows[row]->Image().pixelColor(x, y); }

  PictureBox* area = nullptr;
  std::array<PictureBox*, 5> rows{};
};

// One line of a menu look in plain literals; number is an exercise's place in Exercise_List when
// exercise is true.
struct Item {
  const char* text;
  int number;
  bool exercise;
};

// Replaces the whole look table. Groups count from 0 but items from 1, so column 0 stays unfilled.
// At least one group is needed, since the upper bound is the group count less one.
void Set_Look(const std::vector<std::vector<Item>>& groups) {
  // Starts at 1 so that a look whose groups are all empty still has a column for a first item.
  std::size_t most = 1;
  for (const auto& g : groups) most = std::max(most, g.size());
  Menu_Look_Items.ReDim(0, static_cast<int>(groups.size()) - 1, 0, static_cast<int>(most));
  Menu_Look_Counts.ReDim(0, static_cast<int>(groups.size()) - 1);
  for (std::size_t g = 0; g < groups.size(); ++g) {
    Menu_Look_Counts[static_cast<long long>(g)] = static_cast<std::int16_t>(groups[g].size());
    for (std::size_t i = 0; i < groups[g].size(); ++i)
      Menu_Look_Items(static_cast<long long>(g), static_cast<long long>(i + 1)) = {
          QString::fromUtf8(groups[g][i].text), static_cast<std::int16_t>(groups[g][i].number), groups[g][i].exercise};
  }
}

// Level_Letters choose the face colour, while the type, the kind and the last text choose the
// symbol and its colour. Number must match the entry's place in Exercise_List, as it does in
// SetUp.
ExerciseEntry Entry(int number, const char* levels, const char* type, int kind = 0, const char* third = "") {
  ExerciseEntry e;
  e.Number = static_cast<std::int16_t>(number);
  e.Name = QStringLiteral("Harjoitus %1").arg(number);
  e.Level_Letters = QString::fromLatin1(levels);
  e.Type_Name = QString::fromUtf8(type);
  e.Kind = static_cast<std::int16_t>(kind);
  e.Third_Text = QString::fromLatin1(third);
  return e;
}

// Sets every global the drawing reads to a known state, with distinct colours for each role so
// that a pixel tells which one was used. Tests then change single globals and draw again; SetUp
// runs anew before each test, so such changes do not carry over.
class MenuRows : public ::testing::Test {
 protected:
  void SetUp() override {
    MenuStyle s;
    s.Menu_Text = {QStringLiteral("DejaVu Sans"), 12, false, false, false, C(20, 45, 90)};
    s.Exercise_Text = {QStringLiteral("DejaVu Sans"), 12, false, false, false, C(25, 35, 60)};
    s.Passive_Menu_Text = {QStringLiteral("DejaVu Sans"), 12, false, false, false, C(90, 90, 90)};
    s.Passive_Exercise_Text = s.Passive_Menu_Text;
    s.Active_Menu_Text = {QStringLiteral("DejaVu Sans"), 12, true, false, false, C(255, 255, 255)};
    s.Active_Exercise_Text = s.Active_Menu_Text;
    s.Menu_Colour = C(190, 220, 245);
    // One colour for each level index: 0 for A, 1 for AK, 2 for KE. The passive colours below
    // follow the same order.
    s.Exercise_Colours = {C(200, 230, 200), C(180, 210, 180), C(160, 190, 160)};
    s.Passive_Menu_Colour = C(215, 218, 222);
    s.Passive_Exercise_Colours = {C(220, 220, 200), C(205, 205, 185), C(190, 190, 170)};
    s.Active_Menu_Colour = C(35, 95, 165);
    s.Passive_Active_Colour = C(120, 120, 120);
    s.Active_Exercise_Colour = C(30, 90, 160);
    Menu_Styles[0] = s;
    Menu_Style_Slot = 0;
    // The drawing writes its measures into Menu_Styles[0]; this copy keeps the style as given
    // here. Take colours and margins from style, but sizes from H, W and R.
    style = s;

    // Group 0 holds plain menu items, group 1 exercises 1 to 4 with differing levels and types,
    // and group 2 exercises 5 to 7, all of level E. "Kotona" has no leading number.
    Set_Look({{{"1 Eläimet", 1, false}, {"2 Ruoka ja juoma", 2, false}, {"Kotona", 3, false}},
              {{"1 Sanat", 1, true}, {"2 Lauseet", 2, true}, {"3 Kuuntelu", 3, true}, {"4 Sanelu", 4, true}},
              {{"Yksi", 5, true}, {"Kaksi", 6, true}, {"Kolme", 7, true}}});
    Exercise_List.ReDim(1, 7);
    Exercise_List[1] = Entry(1, "A", "Aukko", 0, "A");
    Exercise_List[2] = Entry(2, "AK", "Cloze", 2);
    Exercise_List[3] = Entry(3, "KE", "Cloze", 1);
    // The level "?" is in no level list, so this item shows what happens when the level cannot be
    // told.
    Exercise_List[4] = Entry(4, "?", "Sanelu");
    Exercise_List[5] = Entry(5, "E", "Aukko");
    Exercise_List[6] = Entry(6, "E", "Aukko");
    Exercise_List[7] = Entry(7, "E", "Aukko");
    // Built only after all seven entries are in place; TearDown erases the index together with the
    // list.
    Build_Exercise_Index();
    Exercise_Type_Table.ReDim(0, 2);
    Exercise_Type_Table[0] = {QStringLiteral("Aukko"), QStringLiteral("Aukko"), QStringLiteral("A")};
    Exercise_Type_Table[1] = {QStringLiteral("Cloze"), QStringLiteral("Cloze"), QStringLiteral("C")};
    Exercise_Type_Table[2] = {QStringLiteral("Sanelu"), QStringLiteral("Sanelu"), QStringLiteral("S")};
    Grade_Thresholds.ReDim(0, 3);
    Grade_Labels.ReDim(0, 3);
    // A grade is the first label whose threshold is at or above the value: 0 and 49 give the
    // first, 50 and 79 the second, 80 and 100 the third. Place 0 is not filled, as the loop starts
    // at 1.
    const int thresholds[] = {0, 49, 79, 100};
    const char* labels[] = {"", "Harjoittele", "Hyvä", "Erinomainen"};
    for (int k = 1; k <= 3; ++k) {
      Grade_Thresholds[k] = static_cast<std::int16_t>(thresholds[k]);
      Grade_Labels[k] = QString::fromUtf8(labels[k]);
    }
    Learner_Data = LearnerData{};
    // Places 1 to 7 belong to the exercises above, and a test that needs a result sets it before
    // drawing.
    Learner_Data.Exercise_Scores.ReDim(0, 10);

    // Flags follow the Visual Basic convention: -1 is on and 0 is off.
    Menu_Gradient_On = -1;
    Menu_Row_Numbers_On = -1;
    Menu_Placement_Step = 1;
    Result_Draw_Mode = 0;
    Bar_Full_Threshold = 90;
    for (int r = 0; r <= 4; ++r) Menu_Row_Selections[r] = 1;
    // Points at a member of this fixture, so TearDown has to clear it before the window is
    // destroyed.
    Menu_Form = &window;
  }
  // The first column right of the widest text of the group just drawn in row 0.
  int Past_Text(std::int16_t group) {
    // A separate picture keeps the measuring away from the row under test. It takes the font left
    // in row 0 by the last drawing, so a call before any drawing into row 0 would measure with the
    // wrong font. The 3 added pixels keep probes clear of the last letter's edge.
    PictureBox probe;
    probe.Set_ScaleMode(PictureBox::Pixels);
    probe.Set_Draw_Font(window.rows[0]->Draw_Font());
    Menu_Row_Measure m;
    Measure_Menu_Row(group, style, probe, m);
    return m.Text_Left + m.Widest + 3;
  }
  void TearDown() override {
    Menu_Form = nullptr;
    Exercise_List.Erase();
    Exercise_Index.Erase();
  }

  // Item height, row width and result width as the last drawing measured them.
  int H() const { return Menu_Styles[0].Layout_Value_1; }
  int W() const { return Menu_Styles[0].Layout_Value_2; }
  int R() const { return Menu_Styles[0].Result_Width; }

  Row_Window window;
  MenuStyle style;
};

// Codes match whole, case-sensitive words, so "K" is not found in "A AK KA". The empty code
// matches where two blanks meet or the list itself is empty. The level index keeps the previous
// item's value for unknown letters: "X" after 2 stays 2.
TEST(ItemMarks, LevelCodesAndTheLevelIndex) {
  struct In_List { const char* code; const char* list; bool in; };
  for (const In_List c : {In_List{"AK", "A AK KA", true}, In_List{"K", "A AK KA", false},
                          In_List{"", "A  K", true}, In_List{"A", "", false}, In_List{"", "", true},
                          In_List{"ak", "A AK KA", false}}) {
    EXPECT_EQ(Level_Code_In_List(QString::fromLatin1(c.code), QString::fromLatin1(c.list)), c.in)
        << c.code << " in '" << c.list << "'";
  }
  struct Level { const char* letters; std::int16_t previous, index; };
  for (const Level c : {Level{"A", 2, 0}, Level{"AK", 0, 1}, Level{"KA", 2, 1}, Level{"K", 0, 1},
                        Level{"EK", 0, 2}, Level{"KE", 0, 2}, Level{"E", 0, 2}, Level{"X", 2, 2},
                        Level{"", 1, 1}}) {
    EXPECT_EQ(Exercise_Level_Index(QString::fromLatin1(c.letters), c.previous), c.index) << c.letters;
  }
}

// Darker multiplies each channel by one less the share; lighter moves it by that share of its
// distance to 255. From 10, a tenth lighter is 10 + 24.5 = 34.5, which rounds to the even 34,
// while 9.5 rounds to 10. Rounding halves upward would fail here.
TEST(ItemMarks, ShadesRoundEachChannelHalfToEven) {
  const std::int32_t c = Make_Colour(10, 50, 255);
  EXPECT_EQ(Split_Colour(Shade_Darker(c, 0.05)), (Colour_Channels{10, 48, 242}));   // 9.5, 47.5, 242.25
  EXPECT_EQ(Split_Colour(Shade_Lighter(c, 0.1)), (Colour_Channels{34, 70, 255}));   // 34.5, 70.5
  EXPECT_EQ(Split_Colour(Shade_Darker(c, 0.5)), (Colour_Channels{5, 25, 128}));     // 127.5 to 128
  EXPECT_EQ(Split_Colour(Shade_Lighter(c, 0.5)), (Colour_Channels{132, 152, 255})); // 132.5 to 132
  // The low byte is red: 0x20 is 32, 0x40 is 64 and 0x80 is 128.
  EXPECT_EQ(Split_Colour(0x804020), (Colour_Channels{32, 64, 128}));
  // A channel above 255 is held at 255 and does not spill into green.
  EXPECT_EQ(Make_Colour(300, 0, 0), 255);
}

// Mode 5 shows a percentage, 6 the bare number and 10 a grade; the other modes tried here give no
// text. A value of 0 is blank in modes 5 and 6 but still earns a grade in mode 10.
TEST_F(MenuRows, ResultTextsAndValuesByDisplay) {
  struct Text { std::int16_t v; std::int32_t mode; const char* text; };
  for (const Text c : {Text{0, 5, ""}, Text{37, 5, "37%"}, Text{0, 6, ""}, Text{37, 6, "37"}, Text{37, 1, ""},
                       Text{37, 8, ""}, Text{37, 0, ""}, Text{0, 10, "Harjoittele"}, Text{79, 10, "Hyvä"},
                       Text{80, 10, "Erinomainen"}, Text{37, 3, ""}}) {
    EXPECT_EQ(Item_Result_Text(c.v, c.mode), QString::fromUtf8(c.text)) << c.v << " in mode " << c.mode;
  }

  // A damaged data file cannot push the value out of 0 to 100.
  const ExerciseEntry plain = Entry(1, "A", "Aukko");
  for (const auto& [stored, shown] : {std::pair{84.5, 84}, std::pair{1e9, 100}, std::pair{-7.0, 0},
                                      std::pair{std::nan(""), 0}, std::pair{100.0, 100}}) {
    Learner_Data.Exercise_Scores[1] = stored;
    EXPECT_EQ(Item_Result_Value(plain, 1, 1), shown) << stored;
  }
  // A multi-part exercise shows the part of its place in the group; a fourth item none.
  Learner_Data.Exercise_Scores[2] = 12.450100071;
  for (const char* type : {"Tripla", "Tarina", "Dialogi"}) {
    const ExerciseEntry parts = Entry(2, "A", type);
    EXPECT_EQ(Item_Result_Value(parts, 2, 1), 45) << type;
    EXPECT_EQ(Item_Result_Value(parts, 2, 2), 100) << type;
    EXPECT_EQ(Item_Result_Value(parts, 2, 3), 7) << type;
    EXPECT_EQ(Item_Result_Value(parts, 2, 4), 0) << type;
  }
}

TEST_F(MenuRows, RowSizeAndTextLeftWithAndWithoutExerciseItems) {
  // The arguments are group, row, selected item, active flag and the single item to draw, where -1
  // draws them all. Selected item 0 leaves every item unselected.
  Draw_Menu_Buttons(0, 0, 0, -1, -1);
  PictureBox& row = *window.rows[0];
  // The frame takes one pixel on each side, hence the 2 added both ways; item i therefore starts
  // at y = (i - 1) * H() + 1.
  EXPECT_EQ(row.width(), W() + 2);
  EXPECT_EQ(row.height(), 3 * H() + 2);
  const int itemHeight = H();

  Menu_Row_Measure m;
  PictureBox probe;
  probe.Set_ScaleMode(PictureBox::Pixels);
  // Widths are only comparable when the probe uses the same font as the row.
  probe.Set_Draw_Font(row.Draw_Font());
  Measure_Menu_Row(0, style, probe, m);
  EXPECT_EQ(m.Text_Left, style.Margin_Left + 2);
  Measure_Menu_Row(1, style, probe, m);
  EXPECT_EQ(m.Text_Left, style.Margin_Left + m.Item_Height - 2);  // room for the level square
  // The same widest text: a row of exercise items is H + 2 wider.
  Set_Look({{{"Sama teksti", 1, false}}, {{"Sama teksti", 1, true}}});
  Menu_Row_Measure a, b;
  Measure_Menu_Row(0, style, probe, a);
  Measure_Menu_Row(1, style, probe, b);
  // The text moves right by (H - 2) - 2 = H - 4, the difference of the two left margins above,
  // while the row grows by H + 2.
  EXPECT_EQ(b.Row_Width - a.Row_Width, a.Item_Height + 2);
  EXPECT_EQ(b.Text_Left - a.Text_Left, a.Item_Height - 4);
  EXPECT_EQ(itemHeight, a.Item_Height);

  // With row numbers off a leading number and its blank are dropped, in the
  // measure as in the drawing; a text without a blank stays whole.
  Menu_Row_Numbers_On = 0;
  EXPECT_EQ(Menu_Row_Text(QStringLiteral("2 Ruoka ja juoma")), QStringLiteral("Ruoka ja juoma"));
  EXPECT_EQ(Menu_Row_Text(QStringLiteral("12Ruoka")), QStringLiteral("12Ruoka"));
  EXPECT_EQ(Menu_Row_Text(QStringLiteral("Kotona 3")), QStringLiteral("Kotona 3"));
  // The dropped number is far wider than the "A" that remains, so the two widths must differ
  // clearly.
  Set_Look({{{"1234567 A", 1, false}}});
  Menu_Row_Measure shortened;
  Measure_Menu_Row(0, style, probe, shortened);
  // The flag is read when measuring, so it has to be back on before the second measure.
  Menu_Row_Numbers_On = -1;
  Menu_Row_Measure whole;
  Measure_Menu_Row(0, style, probe, whole);
  EXPECT_LT(shortened.Widest, whole.Widest);
}

// Item 2 is selected while items 1 and 3 keep the ordinary face, so one drawing shows both looks.
// Item 1 fills y from 1 to h, item 2 starts at h + 1 and item 3 at 2 * h + 1.
TEST_F(MenuRows, FacesBandsEdgesAndTriangles) {
  const std::int32_t face = V(style.Menu_Colour);
  struct Case { bool gradient, active; };
  for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(::testing::Message() << "gradient " << c.gradient << " active " << c.active);
    Menu_Gradient_On = c.gradient ? -1 : 0;
    Draw_Menu_Buttons(0, 0, 2, c.active ? -1 : 0, -1);
    const int h = H(), w = W();
    const int x = Past_Text(0);  // before the triangles
    // If the text reached the triangles, the probes below would hit a triangle instead of bare
    // face, so the test stops here.
    ASSERT_LT(x, w - h / 3 - 2);
    const std::int32_t item1 = c.active ? face : V(style.Passive_Menu_Colour);
    const int T = 1, B = h;
    // The upper and lower probes stay two pixels inside the item's border lines, which have shades
    // of their own.
    const QColor top = window.At(0, x, T + 2), middle = window.At(0, x, T + h / 2), bottom = window.At(0, x, B - 3);
    EXPECT_EQ(middle, Q(item1));
    if (!c.gradient) {
      EXPECT_EQ(top, Q(item1));
      EXPECT_EQ(bottom, Q(item1));
    } else if (c.active) {  // lit from above
      EXPECT_EQ(top, Q(Shade_Lighter(item1, 0.1)));
      EXPECT_EQ(bottom, Q(Shade_Darker(item1, 0.05)));
    } else {
      // A passive row has the bands reversed, dark above and light below, so it looks pressed in.
      EXPECT_EQ(top, Q(Shade_Darker(item1, 0.05)));
      EXPECT_EQ(bottom, Q(Shade_Lighter(item1, 0.1)));
    }
    // Highlight along the top and left, shadow along the bottom and right (the
    // row's frame covers the first item's top).
    EXPECT_EQ(window.At(0, x, 2 * h + 1), Q(Shade_Lighter(item1, 0.5)));
    EXPECT_EQ(window.At(0, 3, T + h / 2), Q(Shade_Lighter(item1, 0.5)));
    EXPECT_EQ(window.At(0, x, B - 1), Q(Shade_Darker(item1, 0.5)));
    EXPECT_EQ(window.At(0, w - 1, T + h / 2), Q(Shade_Darker(item1, 0.5)));
    // The selected item takes its own face; its triangle is white, the others black.
    const std::int32_t selectedFace = V(c.active ? style.Active_Menu_Colour : style.Passive_Active_Colour);
    EXPECT_EQ(window.At(0, x, h + 1 + h / 2), Q(selectedFace));
    const int tip = w - 8;
    EXPECT_EQ(window.At(0, tip, 1 + h / 2), QColor(Qt::black));
    EXPECT_EQ(window.At(0, tip, h + 1 + h / 2), QColor(Qt::white));
    EXPECT_EQ(window.At(0, tip, 2 * h + 1 + h / 2), QColor(Qt::black));

    // The active row is framed raised, any other sunken.
    const PictureBox& row = *window.rows[0];
    const int sw = row.Inner_Width(), sh = row.Inner_Height();
    // Probed half way along each side, where the two frame colours cannot meet as they do at the
    // corners.
    const QColor topLeft = window.At(0, sw / 2, 0), bottomRight = window.At(0, sw / 2, sh - 1);
    EXPECT_EQ(topLeft, c.active ? QColor(240, 240, 240) : QColor(150, 150, 150));
    EXPECT_EQ(bottomRight, c.active ? QColor(150, 150, 150) : QColor(235, 235, 235));
    EXPECT_EQ(window.At(0, 0, sh / 2), topLeft);
    EXPECT_EQ(window.At(0, sw - 1, sh / 2), bottomRight);
  }
}

TEST_F(MenuRows, ExerciseItemsTakeTheirLevelsFaceAndSymbolColour) {
  // With the gradient off the whole face has one colour, so a probe may sit at any height.
  Menu_Gradient_On = 0;
  Result_Draw_Mode = 1;
  Draw_Menu_Buttons(1, 0, 0, -1, -1);
  const int h = H(), w = W(), r = R();
  // Levels A, AK, KE, then letters in no list keep KE's.
  const int levels[] = {0, 1, 2, 2};
  for (int i = 1; i <= 4; ++i) {
    const int T = (i - 1) * h + 1;
    const std::int32_t face = V(style.Exercise_Colours[static_cast<std::size_t>(levels[i - 1])]);
    // Six pixels left of the result area, past the text and outside the darker shade.
    EXPECT_EQ(window.At(0, w - r - 6, T + h / 2), Q(face)) << i;
    // The sunken level square and the darker result area.
    EXPECT_EQ(window.At(0, 5, T + 4), Q(Shade_Darker(face, 0.5))) << i;
    EXPECT_EQ(window.At(0, h - 1, T + h / 2), Q(Shade_Lighter(face, 0.5))) << i;
    EXPECT_EQ(window.At(0, w - 2 - r / 2, T + 3), Q(Shade_Darker(face, 0.1))) << i;
  }
  // The symbol's front colour: "Aukko" with last text "A" white, Cloze kind 2 yellow, kind 1 white.
  auto has = [&](int i, QColor colour) {
    // Looks for one exact pixel inside the level square, since letter edges blend with the face
    // and the letter's shape is not fixed. The limits keep the square's own border out of the
    // search.
    const int T = (i - 1) * h + 1;
    for (int y = T + 4; y < T + h - 5; ++y)
      for (int x = 7; x < h - 2; ++x)
        if (window.At(0, x, y) == colour) return true;
    return false;
  };
  const QColor yellow(255, 255, 0), white(255, 255, 255);
  EXPECT_TRUE(has(1, white));
  EXPECT_FALSE(has(1, yellow));
  EXPECT_TRUE(has(2, yellow));
  EXPECT_TRUE(has(3, white));
  EXPECT_FALSE(has(3, yellow));
  EXPECT_TRUE(has(4, yellow));  // "Sanelu" without "A" as its last text
}

TEST_F(MenuRows, FiveBlockAndPlainBars) {
  Menu_Gradient_On = 0;
  // Exercise 5 is the first item of group 2, so its bar is always at the top of row 0.
  auto draw = [&](std::int32_t mode, double score, bool active) {
    Result_Draw_Mode = mode;
    Learner_Data.Exercise_Scores[5] = score;
    Draw_Menu_Buttons(2, 0, 0, active ? -1 : 0, -1);
  };
  const QColor green(0, 255, 0), yellow(255, 255, 0), grey(150, 150, 150);
  // An invalid fill stands for the passive menu colour, used for the bar in a row that is not
  // active. Mode 0 is the five-block bar and mode 8 the plain one, listed with 0 blocks because it
  // has no dividers.
  struct Bar { std::int32_t mode; double score; bool active; QColor fill; int blocks; };
  // With Bar_Full_Threshold at 90, a score of 90 is already green and 89 still yellow. In blocks,
  // 95 shows all five and 85 only four.
  for (const Bar c : {Bar{0, 95, true, green, 5}, Bar{0, 85, true, yellow, 4}, Bar{8, 90, true, green, 0},
                      Bar{8, 89, true, yellow, 0}, Bar{8, 89, false, QColor(), 0}}) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " score " << c.score << " active " << c.active);
    draw(c.mode, c.score, c.active);
    const int h = H(), w = W(), r = R(), y = 1 + h / 2;
    const QColor fill = c.fill.isValid() ? c.fill : Q(V(style.Passive_Menu_Colour));
    EXPECT_EQ(window.At(0, w - r + 6, y - 1), fill);
    // The block width is a whole-number division, as in the drawing; with r = 32, L is 21 and S is
    // 4, so the dividers stand 4 pixels apart.
    const int L = r - 11, S = L / 5;
    for (int k = 1; k <= c.blocks; ++k) EXPECT_EQ(window.At(0, k * S + w - r + 4, y), grey) << "divider " << k;
    // The next divider must be missing, or a bar drawn too long would pass.
    if (c.mode == 0 && c.blocks < 5) {
      EXPECT_NE(window.At(0, (c.blocks + 1) * S + w - r + 4, y), grey);
    }
  }
  // 15 in the five-block bar: a stub of two pixels, no divider.
  draw(0, 15, true);
  const int w = W(), r = R(), y = 1 + H() / 2;
  // Exercise 5 is of level E, index 2, and the result area is a tenth darker than that face.
  const QColor ground = Q(Shade_Darker(V(style.Exercise_Colours[2]), 0.1));
  EXPECT_NE(window.At(0, w - r + 3, y), ground);
  EXPECT_NE(window.At(0, w - r + 4, y), ground);
  EXPECT_EQ(window.At(0, w - r + 5, y), ground);
  EXPECT_EQ(window.At(0, w - r + 12, y), ground);
  // Never done: the result area stays empty in the bar modes.
  draw(0, 0, true);
  EXPECT_EQ(window.At(0, w - r + 3, y), ground);
}

TEST_F(MenuRows, ResultTextsAreWhiteAndOnlyWhereAValueIsShown) {
  Menu_Gradient_On = 0;
  // Searches only the first item's result area. No item is selected, and none of the face, shade
  // or bar colours used there is pure white, so a white pixel can only come from the result text.
  auto whiteIn = [&](std::int32_t mode, double score) {
    Result_Draw_Mode = mode;
    Learner_Data.Exercise_Scores[5] = score;
    Draw_Menu_Buttons(2, 0, 0, -1, -1);
    const int h = H(), w = W(), r = R();
    for (int y = 3; y < h - 2; ++y)
      for (int x = w - r - 1; x < w - 2; ++x)
        if (window.At(0, x, y) == QColor(Qt::white)) return true;
    return false;
  };
  EXPECT_FALSE(whiteIn(1, 77));
  EXPECT_TRUE(whiteIn(5, 77));
  EXPECT_FALSE(whiteIn(5, 0));
  EXPECT_TRUE(whiteIn(6, 77));
  EXPECT_FALSE(whiteIn(6, 0));
  EXPECT_TRUE(whiteIn(10, 0));  // the grade of the first threshold of 0 or more
  EXPECT_TRUE(whiteIn(10, 77));
}

TEST_F(MenuRows, RowsArePlacedBesideTheSelectionAndKeptInsideTheArea) {
  Draw_Menu_Buttons(0, 0, 1, -1, -1);
  const PictureBox& first = *window.rows[0];
  // Row 0 stands 4 pixels in from the area's top left corner.
  EXPECT_EQ(first.pos(), window.area->pos() + QPoint(4, 4));
  const int h0 = H();

  // The placing of row 1 reads the selection of row 0, so it is set before the drawing. Selection
  // 2 puts the new row one item height down, level with the selected item.
  Menu_Row_Selections[0] = 2;
  Draw_Menu_Buttons(2, 1, 0, 0, -1);
  EXPECT_EQ(window.rows[1]->x(), first.x() + first.width());
  EXPECT_EQ(window.rows[1]->y(), first.y() + h0);

  // At step 20 the new row starts at half the previous row's width and so overlaps it; step 1 puts
  // it right beside.
  Menu_Placement_Step = 20;
  Draw_Menu_Buttons(2, 1, 0, 0, -1);
  EXPECT_EQ(window.rows[1]->x(), platform::Round(first.x() + first.width() / 2.0));

  // Past the bottom: the row's foot goes to the area's height; past the right: moved back in.
  window.area->setGeometry(10, 40, first.width() + 30, 4 * h0);
  // From the third item, four more items do not fit into an area only four items high, and the 30
  // pixels left at the side are too few for the row's width.
  Menu_Row_Selections[0] = 3;
  Menu_Placement_Step = 1;
  Draw_Menu_Buttons(1, 1, 0, 0, -1);
  const PictureBox& second = *window.rows[1];
  EXPECT_EQ(second.y(), window.area->height() - 4 * H());
  EXPECT_EQ(second.x() + second.width(), window.area->width());
}

TEST_F(MenuRows, OneItemIsRedrawnAloneAndAnEmptyGroupIsOnlyAFrame) {
  Draw_Menu_Buttons(0, 0, 1, -1, -1);
  PictureBox& row = *window.rows[0];
  // Magenta is no colour of the style, so any pixel still magenta was not drawn over by the second
  // call.
  row.hdc().fill(Qt::magenta);
  Draw_Menu_Buttons(0, 0, 2, -1, 2);
  const int h = H(), x = Past_Text(0);
  EXPECT_EQ(window.At(0, x, 1 + h / 2), QColor(Qt::magenta));                       // item 1 untouched
  EXPECT_EQ(window.At(0, x, h + 1 + h / 2), Q(V(style.Active_Menu_Colour)));        // item 2 drawn
  EXPECT_EQ(window.At(0, x, 2 * h + 1 + h / 2), QColor(Qt::magenta));               // item 3 untouched
  EXPECT_EQ(window.At(0, 0, h), QColor(240, 240, 240));                              // and the frame

  // One past the last group, a negative one and one far outside: each is taken as a group without
  // items, not as an error. The height of 2 is just the frame's upper and lower lines.
  for (std::int16_t group : {std::int16_t(3), std::int16_t(-1), std::int16_t(999)}) {
    Draw_Menu_Buttons(group, 0, 0, -1, -1);
    EXPECT_EQ(row.height(), 2) << group;
    EXPECT_EQ(window.At(0, row.width() / 2, 1), QColor(150, 150, 150)) << group;
  }
  // A window without row pictures draws nothing.
  Menu_Form = nullptr;
  // Passes if the call returns at all; there is no picture left to probe.
  Draw_Menu_Buttons(0, 0, 1, -1, -1);
}

TEST_F(MenuRows, EveryResultDisplayInOneRow) {
  Set_Look({{{"Harjoitus 5", 5, true}, {"Harjoitus 6", 6, true}, {"Harjoitus 7", 7, true}}});
  Learner_Data.Exercise_Scores[5] = 95;
  Learner_Data.Exercise_Scores[6] = 62;
  Learner_Data.Exercise_Scores[7] = 15;
  // The order sets only the place of each display on the sheet, from the top down.
  const std::int32_t modes[] = {1, 5, 6, 8, 0, 10};
  QImage sheet(700, 6 * 110, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  QPainter p(&sheet);
  std::vector<QImage> rows;
  for (int k = 0; k < 6; ++k) {
    Result_Draw_Mode = modes[k];
    Draw_Menu_Buttons(0, 0, 2, -1, -1);
    // The next round draws into the same row picture, so each display is kept as a copy of its own
    // for the comparison.
    rows.push_back(window.rows[0]->Image().copy());
    p.drawImage(10, 10 + k * 110, rows.back());
  }
  // The painter has to finish before the sheet is saved.
  p.end();
  // Each display draws its own result area.
  for (int a = 0; a < 6; ++a)
    for (int b = a + 1; b < 6; ++b) EXPECT_NE(rows[static_cast<std::size_t>(a)], rows[static_cast<std::size_t>(b)]) << a << b;
  const QString folder = qEnvironmentVariable("LUMORA_MENU_ROW_SHOTS");
  if (!folder.isEmpty()) sheet.save(folder + QStringLiteral("/menu_rows_result_displays.png"));
}

}  // namespace

namespace {

// A damaged look of thousands of items cannot make a picture past 16 bits of
// pixels: the drawing stops with the overflow its caller logs.
TEST_F(MenuRows, ARowTallerThanSixteenBitsIsAnOverflow) {
  // At 1500 items, a height of 22 pixels each makes 33000, past the 32767 that 16 bits hold. The
  // count itself still fits, so it is the height that overflows.
  std::vector<Item> many(1500, Item{"Rivi", 1, false});
  Set_Look({many});
  EXPECT_THROW(Draw_Menu_Buttons(0, 0, 0, -1, -1), platform::VbError);
}

}  // namespace
