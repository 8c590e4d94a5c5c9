/*
 * Cuts the info text to the field's width and paints it run by run on the button bar, together
 * with the icon slot and the result gauge. The setters store the text in the shared Info_Text, lay
 * it out and then paint it; the layout rewrites Info_Text without its part marks, so it has to
 * come first. Measuring and painting read the codes through the same walk and so agree on widths.
 * Measuring changes the bar's real font, which the layout resets at its end.
 */
#include "frame/info_line.h"

#include "content/memory_pic.h"
#include "core/display_settings.h"
#include "frame/bar_drawing.h"
#include "frame/bar_tables.h"
#include "platform/vb.h"

#include <QPainter>

namespace {

bool Info_Line_On() { return Display_Settings.Menu_Settings.Show_Status_Row == 1; }

// Bold, italic and underline from the three characters after the letter.
void Apply_Font_Code(platform::PictureBox& box, const QString& code) {
  box.Set_FontBold(code[2] != u'0');
  box.Set_FontItalic(code[3] != u'0');
  box.Set_FontUnderline(code[4] != u'0');
}

void Apply_Colour_Code(platform::PictureBox& box, const QString& code) {
  const QString letter = code.mid(1, 1);
  for (int i = 1; i <= Info_Colour_Count; ++i)
    if (Info_Colours[i].Letter == letter) {
      box.Set_ForeColor(static_cast<std::uint32_t>(Info_Colours[i].Colour));
      return;
    }
}

// Walks a text of runs and codes: a run goes to run(), a whole code to code().
// Only codes advance the count, as the line's painting has always done; a
// code cut short at the very end of the text is dropped without effect.
template <class Run, class Code>
void Walk_Info_Text(QString rest, qsizetype length, Run run, Code code) {
  // With "ab#r100cd" (length 9) the count stays 0 over "ab", becomes 5 at the code and 9 at the
  // last run, which ends the walk. An empty text calls nothing.
  qsizetype consumed = 0;
  while (consumed < length) {
    const qsizetype p = rest.indexOf(u'#');
    if (p < 0) {
      consumed = length;
      run(rest);
    } else if (p == 0) {
      if (rest.size() >= 5) code(rest.left(5));
      rest = rest.mid(5);
      consumed += 5;
    } else {
      run(rest.left(p));
      rest = rest.mid(p);
    }
  }
}

void Reset_Bar_Font(platform::PictureBox& box) {
  box.Set_FontBold(false);
  box.Set_FontItalic(false);
  box.Set_FontUnderline(false);
  box.Set_ForeColor(0xFFFFFF);
}

}  // namespace

void Draw_Info_Runs(QWidget& form) {
  if (!Info_Line_On()) return;
  platform::PictureBox& box = Bar_Box(form, Button_Bar_Name);
  const int x0 = Info_Objects[2].Left + Info_Field_Left.Width;
  int w = 0;
  // The added code lies beyond the length passed: after "ab" the count is still 0 of 2, so the
  // walk goes on to "#n000" and the bar's font is plain again.
  Walk_Info_Text(
      Info_Text + QStringLiteral("#n000"), Info_Text.size(),
      [&](const QString& run) {
        Draw_Bar_Text(box, x0 + w, 19, run);
        w += Bar_Text_Width(box, run);
      },
      [&](const QString& code) {
        if (code[1] == u'@') {
          Copy_Piece(box.hdc(), Info_Objects[1].Left, 0, Memory_Pic(Infobar_Picture), Info_Icon_On);
        } else {
          Apply_Font_Code(box, code);
          Apply_Colour_Code(box, code);
        }
      });
}

// Leaves the box in the font of the text's last code, and the next call starts from there;
// Layout_Info_Line relies on this to measure one part as it follows another.
std::int32_t Measure_Info_Text(QWidget& form, const QString& text) {
  platform::PictureBox& box = Bar_Box(form, Button_Bar_Name);
  double width = 0;
  Walk_Info_Text(
      text, text.size(), [&](const QString& run) { width += Bar_Text_Width(box, run); },
      [&](const QString& code) {
        if (code[1] != u'@') Apply_Font_Code(box, code);
      });
  return static_cast<std::int32_t>(platform::Round(width));
}

QString Strip_Format_Codes(QString text) {
  text.remove(Info_Part_Mark);
  // Each round removes a "#" and up to four characters after it, so the loop ends even on a code
  // cut short.
  for (qsizetype p = text.indexOf(u'#'); p >= 0; p = text.indexOf(u'#')) text.remove(p, 5);
  return text;
}

void Layout_Info_Line(QWidget& form) {
  QString left, middle, right;
  const qsizetype first = Info_Text.indexOf(Info_Part_Mark);
  if (first < 0) {
    middle = Info_Text;
  } else {
    left = Info_Text.left(first);
    const QString after = Info_Text.mid(first + 1);
    const qsizetype next = after.indexOf(Info_Part_Mark);
    if (next < 0) {
      middle = after;
    } else {
      middle = after.left(next);
      right = after.mid(next + 1);
    }
  }

  const std::int32_t room = Info_Objects[2].Right - Info_Objects[2].Left - Info_Field_Left.Width - Info_Field_Right.Width;
  const std::int32_t wl = Measure_Info_Text(form, left);
  std::int32_t wm = Measure_Info_Text(form, middle);
  const std::int32_t wr = Measure_Info_Text(form, right);
  const std::int32_t e = room - wl;
  std::int32_t f = e - wr;
  // With 16 pixels or less left, the middle part is given up and the right part takes its place:
  // room 300, left 100 and right 190 leave 10, so the right part gets the whole 200.
  if (f <= 16) {
    middle = right;
    wm = wr;
    right.clear();
    f = e;
  }
  if (wm > f) {
    // Each round takes one character or one whole code off the end, so the
    // loop ends; when not even "..." fits, the middle shows nothing.
    QString s = middle + QStringLiteral("...");
    for (;;) {
      // A whole code just before the dots goes in one piece: "ab#r100..." becomes "ab...". Taking
      // single characters would leave half a code in the text.
      if (s.size() >= 8 && s[s.size() - 8] == u'#') {
        s = s.left(s.size() - 8) + QStringLiteral("...");
        continue;
      }
      if (s.size() <= 3) {
        Measure_Info_Text(form, left);
        if (Measure_Info_Text(form, s) > f) s.clear();
        break;
      }
      s = s.left(s.size() - 4) + QStringLiteral("...");
      // Measured for its font alone: the left part's last code still holds where the middle
      // begins.
      Measure_Info_Text(form, left);
      if (Measure_Info_Text(form, s) <= f) break;
    }
    middle = s;
  }
  Info_Text = left + middle + right;
  Reset_Bar_Font(Bar_Box(form, Button_Bar_Name));
}

void Draw_Info_Line(QWidget& form) {
  platform::PictureBox& box = Bar_Box(form, Button_Bar_Name);
  const cMemoryPic& info = Memory_Pic(Infobar_Picture);
  QImage& hdc = box.hdc();
  if (Info_Icon_Mode == 0) Copy_Piece(hdc, Info_Objects[1].Left, 0, info, Info_Icon_Off);
  else if (Info_Icon_Mode == 1) Copy_Piece(hdc, Info_Objects[1].Left, 0, info, Info_Icon_On);
  int x = Info_Objects[2].Left;
  Copy_Piece(hdc, x, 0, info, Info_Field_Left);
  x += Info_Field_Left.Width;
  Stretch_Piece(hdc, x, 0, Info_Field_Width, Info_Field_Middle.Height, info, Info_Field_Middle);
  Copy_Piece(hdc, x + Info_Field_Width, 0, info, Info_Field_Right);
  Draw_Info_Runs(form);
  box.Refresh();
}

void Set_Info_Text(const QString& text, QWidget& form) {
  if (!Info_Line_On()) return;
  Info_Objects[2].Tip_Title = Strip_Format_Codes(text);
  Info_Text = text;
  Layout_Info_Line(form);
  Draw_Info_Line(form);
}

void Set_Base_Info_Text(const QString& text, QWidget& form) {
  if (!Info_Line_On()) return;
  Info_Objects[2].Tip_Title = Strip_Format_Codes(text);
  Info_Text = text;
  Layout_Info_Line(form);
  // Taken after the layout, so it is the shortened text without the marks that split it.
  Base_Info_Text = Info_Text;
  Draw_Info_Line(form);
}

void Draw_Progress(QWidget& form, float value, float total) {
  const float step = total / 14.0f;
  if (step == 0) return;
  // A value above 0 gives at least level 1: 5 of 28 is 5 / 2 = 2.5, so level 3, and the full 28
  // gives 15.
  Result_Gauge_Level = value == 0 ? std::int16_t(0) : platform::CInt(platform::Int(value / step) + 1);
  Draw_Button_Bar(form);
}

void Draw_Gauge_Lines(QImage& hdc, int x) {
  QPainter p(&hdc);
  // Every second row from the bottom up; each line runs from x - 1 to x + 16.
  for (int i = 0; i <= Result_Gauge_Level; i += 2) p.fillRect(QRect(x - 1, 34 - i, 18, 1), QColor(0, 255, 0));
}
