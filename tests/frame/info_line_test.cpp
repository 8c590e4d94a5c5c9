/*
 * Checks how a text with format codes and part marks becomes the line shown in the strip's info
 * field. Setting a text stores it in Info_Text, and the layout rewrites that global in place: it
 * splits the text at the marks, shortens the middle part to the room between the field's edges and
 * joins the parts again. Painting then applies the codes run by run. Most tests set the edges
 * themselves and compare widths measured with the same font, so they need no fixed pixel counts
 * for the texts.
 */
#include "bar_fixture.h"

using namespace bar_test;

namespace {

const QChar Mark = Info_Part_Mark;

// True when no format code in the text was cut: every "#" has its four characters.
bool Codes_Whole(const QString& text) {
  // A code is "#" and four more characters, so the search goes on five places further and a "#"
  // inside a code is not taken for a new one.
  for (qsizetype p = text.indexOf(u'#'); p >= 0; p = text.indexOf(u'#', p + 5))
    if (p + 5 > text.size()) return false;
  return true;
}

}  // namespace

class InfoLine : public BarFixture {
 protected:
  void SetUp() override {
    BarFixture::SetUp();
    // With this switch off, setting a text changes nothing, so it has to be on before the tests
    // that set one.
    Display_Settings.Menu_Settings.Show_Status_Row = 1;
    Screen(800);
    Bar_State.Harjoitus();
    Bar_State.Redraw(*screen);
  }
  // The field's inner width for the next layout.
  void Room(int width) {
    Info_Objects[2].Left = 37;
    // The 22 pixels are the field's margins, 11 on each side, so Room(60) puts the right edge at
    // 119 and leaves exactly 60 for text.
    Info_Objects[2].Right = static_cast<std::int16_t>(37 + 22 + width);
  }
  int Width(const QString& text) { return Measure_Info_Text(*screen, text); }
  // The layout works on the global and not on a copy, so the text has to be set anew before each
  // call; a second layout would start from the shortened one.
  QString Laid_Out(const QString& text) {
    Info_Text = text;
    Layout_Info_Line(*screen);
    return Info_Text;
  }
};

TEST_F(InfoLine, StripFormatCodes) {
  // A code cut off at the end of the text, as in "ab#V1", is dropped as well and does not show as
  // plain characters.
  const struct { const char16_t* in; const char16_t* out; } rows[] = {
      {u"#V100Oikein 3#n000 / 5", u"Oikein 3 / 5"},
      {u"Tulos:\u00a4#k000 aihe\u00a4", u"Tulos: aihe"},
      {u"#@000", u""},
      {u"ab#V1", u"ab"},
      {u"ei koodeja", u"ei koodeja"},
  };
  for (const auto& r : rows) EXPECT_EQ(Strip_Format_Codes(QString::fromUtf16(r.in)), QString::fromUtf16(r.out));
}

TEST_F(InfoLine, MeasureAppliesTheFontCodes) {
  const int plain = Width(QStringLiteral("Oikein"));
  EXPECT_GT(plain, 0);
  EXPECT_EQ(Width(QStringLiteral("#k000Oikein")), plain);  // colour alone changes no width
  EXPECT_GT(Width(QStringLiteral("#V100Oikein")), plain);  // bold is wider
  EXPECT_EQ(Width(QStringLiteral("#@000")), 0);
  Laid_Out(QString());  // back to plain
}

TEST_F(InfoLine, OnlyTheMiddlePartIsShortened) {
  const QString left = QStringLiteral("#V100Oikein 7/10 #n000");
  const QString topic = QStringLiteral("Aihe: perheenjäsenet ja kodin huoneet");
  const QString right = QStringLiteral(" (testi)");
  // The outer parts get their full width and the middle 60 pixels, enough to be kept but too few
  // for the whole topic.
  Room(Width(left) + Width(right) + 60);
  const QString out = Laid_Out(left + Mark + topic + Mark + right);
  EXPECT_TRUE(out.startsWith(left));
  EXPECT_TRUE(out.endsWith(QStringLiteral("...") + right));
  EXPECT_FALSE(out.contains(Mark));
  const QString middle = out.mid(left.size(), out.size() - left.size() - right.size());
  // Without its three dots the middle must be an unchanged beginning of the topic, so text is
  // taken only from its end.
  EXPECT_TRUE(topic.startsWith(middle.chopped(3)));
  EXPECT_LE(Width(left) + Width(middle) + Width(right), Width(left) + Width(right) + 60);

  // Without marks the whole text is the middle.
  Room(80);
  const QString whole = Laid_Out(topic);
  EXPECT_TRUE(whole.endsWith(QStringLiteral("...")));
  EXPECT_LE(Width(whole), 80);
}

TEST_F(InfoLine, PartsSplitAtTheMarks) {
  // The room is ample for these short texts, so the results show the splitting alone.
  Room(700);
  struct Row { QString in, out; };
  const Row rows[] = {
      {Mark + QStringLiteral("keski") + Mark + QStringLiteral("oikea"), QStringLiteral("keskioikea")},
      {QStringLiteral("vasen") + Mark, QStringLiteral("vasen")},
      {QStringLiteral("a") + Mark + QStringLiteral("b") + Mark + QStringLiteral("c") + Mark + QStringLiteral("d"),
       QStringLiteral("abc") + Mark + QStringLiteral("d")},  // a third mark stays in the right part
      {QStringLiteral("a") + Mark + QStringLiteral("b"), QStringLiteral("ab")},
  };
  for (const Row& r : rows) EXPECT_EQ(Laid_Out(r.in), r.out);

  // The left part alone, the middle and right parts empty: nothing is shortened.
  Room(10);
  EXPECT_EQ(Laid_Out(QStringLiteral("vasen") + Mark), QStringLiteral("vasen"));
}

TEST_F(InfoLine, RightPartTakesTheMiddlesPlaceWhenItLeavesTooLittle) {
  const QString left = QStringLiteral("Tulos ");
  const QString right = QStringLiteral("Paras tulos 9/10");
  // 16 pixels or less left for the middle: the middle goes, the right part follows the left.
  Room(Width(left) + Width(right) + 16);
  EXPECT_EQ(Laid_Out(left + Mark + QStringLiteral("aihe") + Mark + right), left + right);
  // With 17 pixels beyond the width of "aihe", the middle is clear of the limit and fits without
  // being shortened.
  Room(Width(left) + Width(right) + 17 + Width(QStringLiteral("aihe")));
  EXPECT_EQ(Laid_Out(left + Mark + QStringLiteral("aihe") + Mark + right), left + QStringLiteral("aihe") + right);
}

TEST_F(InfoLine, ExactWidthFitsAndOnePixelLessShortens) {
  const QString text = QStringLiteral("Kuuntele ja kirjoita");
  Room(Width(text));
  EXPECT_EQ(Laid_Out(text), text);
  Room(Width(text) - 1);
  const QString out = Laid_Out(text);
  EXPECT_NE(out, text);
  EXPECT_TRUE(out.endsWith(QStringLiteral("...")));
}

TEST_F(InfoLine, ShorteningRemovesACodeWhole) {
  const QString text = QStringLiteral("abcdefgh#S100ijklmnop#n000qrstuvwxyz");
  // Going down in steps of 3 pixels makes the cut fall at many places, before, inside and after
  // both codes.
  for (int room = Width(text); room >= 0; room -= 3) {
    SCOPED_TRACE(room);
    Room(room);
    const QString out = Laid_Out(text);
    // The dots are taken off before the check. Otherwise a cut code such as "#S" followed by "..."
    // would have its five characters and pass as whole.
    EXPECT_TRUE(Codes_Whole(out.chopped(out.endsWith(QStringLiteral("...")) ? 3 : 0))) << out.toStdString();
    EXPECT_LE(Width(out), room);
  }
  // Not even "..." fits: the loop ends and the middle shows nothing.
  Room(0);
  EXPECT_EQ(Laid_Out(text), QString());
  // Even a negative room ends in an empty text, and a code at the very start goes too.
  Room(-20);
  EXPECT_EQ(Laid_Out(QStringLiteral("#V100") + text), QString());
}

TEST_F(InfoLine, SettingATextNeedsTheStatusRowSwitch) {
  // Setting the base text also sets the shown one and a tooltip without codes. Set_Info_Text below
  // replaces the shown text and leaves the base text alone.
  Set_Base_Info_Text(QStringLiteral("#V100Hyvä!#n000"), *screen);
  EXPECT_EQ(Base_Info_Text, QStringLiteral("#V100Hyvä!#n000"));
  EXPECT_EQ(Info_Objects[2].Tip_Title, QStringLiteral("Hyvä!"));
  Set_Info_Text(QStringLiteral("Sanakirja"), *screen);
  EXPECT_EQ(Info_Text, QStringLiteral("Sanakirja"));
  EXPECT_EQ(Base_Info_Text, QStringLiteral("#V100Hyvä!#n000"));

  Display_Settings.Menu_Settings.Show_Status_Row = 0;
  // A deep copy is needed here, since later painting would otherwise change the picture it is
  // compared with.
  const QImage before = Palkki().copy();
  Set_Info_Text(QStringLiteral("muuta"), *screen);
  Set_Base_Info_Text(QStringLiteral("muuta"), *screen);
  EXPECT_EQ(Info_Text, QStringLiteral("Sanakirja"));
  EXPECT_EQ(Base_Info_Text, QStringLiteral("#V100Hyvä!#n000"));
  EXPECT_EQ(Info_Objects[2].Tip_Title, QStringLiteral("Sanakirja"));
  EXPECT_EQ(Palkki(), before);
  // The bar's own painting leaves the field empty.
  Draw_Button_Bar(*screen);
  const QImage empty = Palkki().copy();
  Display_Settings.Menu_Settings.Show_Status_Row = 1;
  Draw_Button_Bar(*screen);
  EXPECT_NE(Palkki(), empty);
}

TEST_F(InfoLine, RunsPaintInTheirColourAndTheClosingCodeResetsTheFont) {
  Set_Info_Text(QStringLiteral("#V100OK"), *screen);
  platform::PictureBox& box = *screen->picPalkki();
  int green = 0;
  // The scan starts after the field's 11 pixel margin. Smoothed edges mix the text colour with the
  // background, so a pixel counts once green leads red and blue by more than 40.
  for (int x = Info_Objects[2].Left + 11; x < Info_Objects[2].Left + 60; ++x)
    for (int y = 19; y < 38; ++y) {
      const QColor c = Palkki().pixelColor(x, y);
      if (c.green() > c.red() + 40 && c.green() > c.blue() + 40) ++green;
    }
  EXPECT_GT(green, 10);
  // The text has no closing code of its own, yet colour and weight are back to white and plain
  // afterwards, so the next text does not start in bold green.
  EXPECT_EQ(box.ForeColor(), 0xFFFFFFu);
  EXPECT_FALSE(box.FontBold());
}

TEST_F(InfoLine, LitIconCodeLightsTheIconAndPaintsNothingElse) {
  // An empty text gives the bare field to compare with; the code must then change the icon's area
  // and leave the field's pixels as they were.
  Set_Info_Text(QString(), *screen);
  const QImage field = Palkki().copy();
  Set_Info_Text(QStringLiteral("#@000"), *screen);
  const cMemoryPic& info = Memory_Pic(Infobar_Picture);
  const int left = Info_Objects[1].Left;
  // A grid of every fifth row and third column is enough to tell the lit icon from another
  // picture.
  for (int y = 0; y < 41; y += 5)
    for (int x = 0; x < 16; x += 3)
      EXPECT_EQ(Palkki().pixel(left + x, y), info.hdc()->pixel(Info_Icon_On.Source_X + x, y)) << x << "," << y;
  EXPECT_EQ(Palkki().copy(Info_Objects[2].Left, 0, Info_Objects[2].Right - Info_Objects[2].Left, 41),
            field.copy(Info_Objects[2].Left, 0, Info_Objects[2].Right - Info_Objects[2].Left, 41));
  EXPECT_EQ(Info_Icon_Mode, 0);
}
