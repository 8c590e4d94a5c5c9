/*
 * Runs the marker replacement, the tab replacement and the feedback fitting on a TextControl and
 * reads the outcome back from its text, selection, fields and font. Format is read at the
 * selection, so a check first selects the stretch it means. The fitting is measured against a
 * plain loop that lowers the size one point at a time.
 */
#include "core/rich_text_format.h"
#include "platform/text_control.h"

#include <gtest/gtest.h>

using platform::TextControl;

namespace {

struct Args {
  std::int16_t kind = 0, closing = 0;
  std::int32_t colour = 0;
};

// The body goes inside the outer group, so its own braces must balance. The first entry of the
// colour table is empty, which makes \cf1 the green that reads back as 0x008000.
void Load(TextControl& t, const char* body) {
  t.Load(QByteArray("{\\rtf1{\\colortbl;\\red0\\green128\\blue0;}") + body + "}");
}

}  // namespace

TEST(RichTextFormat, ColouredReplacementOfEveryMarker) {
  TextControl t;
  Load(t, "A {\\cf1 <VIHJE>} b <VIHJE>\\par c");
  Args a;
  Format_Rich_Text_Ranges(t, "<VIHJE>", "apu", 0, -1, a.kind, a.colour, a.closing, "", 0, -1);
  EXPECT_EQ(t.Text(), "A apu b apu\nc");
  t.SetSelStart(2);
  t.SetSelLength(3);
  EXPECT_EQ(t.ForeColor(), 0x008000);  // colour 0 keeps the marker's colour
  EXPECT_TRUE(t.FontBold());
  EXPECT_EQ(t.SelLength(), 3);

  // A replacement that holds the marker ends the pass instead of running for ever.
  Load(t, "x <M> y <M>");
  Format_Rich_Text_Ranges(t, "<M>", "[<M>]", 0, -1, a.kind, a.colour, a.closing, "", 0, 0);
  EXPECT_EQ(t.Text(), "x [<M>] y <M>");

  // Without the marker the every-occurrence reach still runs its closing steps.
  Load(t, "abc");
  // "bc" is selected beforehand so that the closing steps show: they leave no selection and bring
  // in the colour, though nothing was replaced.
  t.SetSelStart(1);
  t.SetSelLength(2);
  a.colour = 0x0000FF;
  Format_Rich_Text_Ranges(t, "<NONE>", "x", 0, -1, a.kind, a.colour, a.closing, "", 0, 0);
  EXPECT_EQ(t.SelLength(), 0);
  t.SetSelLength(2);
  EXPECT_EQ(t.ForeColor(), 0x0000FF);
  // ... the first-occurrence reach returns at once.
  t.SetSelStart(0);
  t.SetSelLength(2);
  Format_Rich_Text_Ranges(t, "<NONE>", "x", 0, 0, a.kind, a.colour, a.closing, "", 0, 0);
  EXPECT_EQ(t.SelLength(), 2);
}

TEST(RichTextFormat, FirstMarkerWithItsLineEndBecomesAField) {
  TextControl t;
  Load(t, "Ratkaisu: <OIKEA RATKAISU>\\par seuraava <OIKEA RATKAISU>");
  Args a;
  a.kind = -1;
  // The 1 near the end takes the line end away with the marker, so "seuraava" moves up to the same
  // line. The reach of 0 leaves the second marker standing.
  Format_Rich_Text_Ranges(t, "<OIKEA RATKAISU>", "katten", -1, 0, a.kind, a.colour, a.closing, "A#3", 1, 0);
  EXPECT_EQ(t.Text(), "Ratkaisu: kattenseuraava <OIKEA RATKAISU>");
  const int id = t.FieldNext(0, 0);
  ASSERT_NE(id, 0);
  t.SetFieldCurrent(id);
  EXPECT_EQ(t.FieldText(), "katten");
  EXPECT_EQ(t.FieldKind(id), 2);
  EXPECT_EQ(t.FieldData(id), "A#3");
  // Field starts count from 1: "Ratkaisu: " has ten characters, so the field begins at 11.
  // SetSelStart counts from 0.
  EXPECT_EQ(t.FieldStart(), 11);

  // No line end within reach: the three characters after the marker go along.
  Load(t, "<M>abcdefg");
  Format_Rich_Text_Ranges(t, "<M>", "X", 0, 0, a.kind, a.colour, a.closing, "", 1, 0);
  EXPECT_EQ(t.Text(), "Xdefg");

  // A long marker is found by its first ten characters.
  const QString lng = QString("<") + QString(120, 'L') + ">";
  t.Load(("{\\rtf1 a" + lng + "b}").toLatin1());
  Format_Rich_Text_Ranges(t, lng, "ok", 0, 0, a.kind, a.colour, a.closing, "", 0, 0);
  EXPECT_EQ(t.Text(), "aokb");
}

TEST(RichTextFormat, MarkerBecomesTabs) {
  TextControl t;
  t.Load("{\\rtf1 x<BGALKU><VRATKAISU><BGLOPPU>|y}");
  QString marker = "<BGALKU><VRATKAISU><BGLOPPU>";
  std::int16_t count = 3;
  Replace_Marker_With_Tabs(t, marker, count);
  EXPECT_EQ(t.Text(), "x\t\t\ty");
  t.Load("{\\rtf1 x<M>|y}");
  QString m = "<M>";
  count = 0;
  // A count of 0 writes no tab but leaves the selection on the marker and the character after it.
  // That "|" is also what disappears with the marker in the first text.
  Replace_Marker_With_Tabs(t, m, count);
  EXPECT_EQ(t.Text(), "x<M>|y");
  EXPECT_EQ(t.SelText(), "<M>|");
}

// The size that lowering a point at a time finds, as the fitting must find it.
double Stepped_Feedback_Size(TextControl& t, const QString& text) {
  t.SetText(text);
  // Fifteen units make a pixel, and y is taken off the height: 90 high at y 10 leaves (90 - 10) *
  // 15 = 1200 for the text.
  const long room = long(t.height()) * 15 - long(t.y()) * 15;
  // The floor is tested before a step, so 8 points stays 8, while a size on halves can still go
  // from 9.5 to 8.5.
  while (t.TextHeight() > room && t.FontSize() > 9) {
    t.SetFormatSelection(false);
    t.SetFontSize(t.FontSize() - 1);
    t.SetFormatSelection(true);
  }
  return t.FontSize();
}

TEST(RichTextFormat, FeedbackTextTakesTheSizeSteppingDownFinds) {
  QWidget area;
  TextControl t(&area);
  t.setGeometry(0, 10, 300, 90);
  const QString line = QStringLiteral("Hyvä, melkein oikein! ");
  for (const int repeats : {1, 3, 6, 10, 16, 40}) {
    for (const char* start : {"{\\rtf1\\fs80 x}", "{\\rtf1\\fs81 x}", "{\\rtf1\\fs16 x}"}) {
      SCOPED_TRACE(std::to_string(repeats) + " lines from " + start);
      t.Load(start);
      const double stepped = Stepped_Feedback_Size(t, line.repeated(repeats));
      t.Load(start);
      Format_Feedback_Text(t, line.repeated(repeats));
      EXPECT_EQ(t.FontSize(), stepped);
    }
  }
}

TEST(RichTextFormat, FeedbackTextShrinksUntilItFits) {
  QWidget area;
  TextControl t(&area);
  t.setGeometry(0, 0, 300, 60);
  t.Load("{\\rtf1\\fs28 x}");
  Format_Feedback_Text(t, "Lyhyt.");
  EXPECT_EQ(t.FontSize(), 14);
  QString lng;
  for (int i = 0; i < 12; ++i) lng += "Hyvä, melkein oikein! ";
  Format_Feedback_Text(t, lng);
  EXPECT_LT(t.FontSize(), 14);
  EXPECT_GE(t.FontSize(), 9);
  EXPECT_TRUE(t.TextHeight() <= 60 * 15 || t.FontSize() == 9);
  EXPECT_EQ(t.SelLength(), 0);
}
