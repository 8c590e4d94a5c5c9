#include "exercise/text_fitting.h"

#include "platform/ansi.h"
#include "platform/colour.h"
#include "platform/label.h"
#include "platform/picture_box.h"
#include "platform/twips.h"
#include "platform/vb.h"

#include <QPainter>
#include <QFontMetricsF>

#include <algorithm>
#include <vector>

std::int16_t Font_Step_Down(std::int16_t size) {
  if (size > 30) return static_cast<std::int16_t>(size - 4);
  if (size >= 21) return static_cast<std::int16_t>(size - 2);
  return static_cast<std::int16_t>(size - 1);
}

float Fit_Label_Font(platform::Label& apu, const platform::Label& label, const QString& text, float minimum,
                     float start) {
  const QString trimmed = platform::Trim(text);
  if (trimmed.isEmpty()) return start;
  const QStringList words = trimmed.split(u' ');
  // A size below one point is no font; the search stops there at the latest.
  const float floorSize = std::max(1.0f, minimum);

  apu.Set_Caption(QString());
  apu.Set_FontSize(start);
  apu.Set_FontName(label.FontName());
  apu.Set_BorderStyle(label.BorderStyle());
  apu.Set_FontBold(label.FontBold());
  apu.Set_WordWrap(true);
  apu.Set_AutoSize(true);

  // One size smaller; false when that would pass the minimum.
  auto step_down = [&] {
    const std::int16_t next = Font_Step_Down(static_cast<std::int16_t>(platform::Round(apu.FontSize())));
    if (next < floorSize) return false;
    apu.Set_FontSize(next);
    return true;
  };
  // An auto-sizing label that wraps grows around a word wider than itself.
  auto widen_to_word = [&] {
    const int kept = apu.Width();
    apu.Set_WordWrap(false);
    const int word = apu.Width();
    apu.Set_WordWrap(true);
    if (word < kept) apu.Set_Width(kept);
  };
  for (;;) {
    QString acc;
    for (qsizetype i = 0; i < words.size(); ++i) {
      acc += words[i] + u' ';
      apu.Set_Caption(words[i]);
      widen_to_word();
      if (apu.Width() > label.Width()) {
        apu.Set_WordWrap(false);
        while (apu.Width() > label.Width())
          if (!step_down()) return floorSize;
        apu.Set_WordWrap(true);
      }
      apu.Set_Caption(acc);
    }
    if (apu.Height() < label.Height()) return static_cast<float>(apu.FontSize());
    if (!step_down()) return floorSize;
  }
}

namespace {

struct Placed_Word {
  QString text;
  double x = 0, y = 0;
};

// Places the words from (x, y); the result is the top of the last line.
double Lay_Out_Words(const platform::PictureBox& box, const QStringList& words, double x, double y, double w,
                     double lineHeight, std::vector<Placed_Word>& placed) {
  placed.clear();
  double cx = x, cy = y;
  for (const QString& word : words) {
    if (box.TextWidth(word) + cx >= x + w) {
      cx = x;
      cy += lineHeight;
    }
    placed.push_back({word, cx, cy});
    cx += box.TextWidth(word + u' ');
  }
  return cy;
}

}  // namespace

void Draw_Wrapped_Text(platform::PictureBox& box, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                       const QString& text, float minimum, float start) {
  // A size below one point is no font; the shrinking stops there at the latest.
  const double floorSize = std::max(1.0, static_cast<double>(minimum));
  box.Set_FontSize(std::max(start, 1.0f));
  double s = box.FontSize();
  const QStringList words = text.split(u' ');

  QString longest;
  double longestWidth = -1;
  for (const QString& word : words) {
    const double width = box.TextWidth(word);
    if (width > longestWidth) {
      longest = word;
      longestWidth = width;
    }
  }

  bool atMinimum = false;
  // One size smaller; at the minimum the search ends.
  auto shrink = [&] {
    if (s - 1 < floorSize) {
      s = floorSize;
      atMinimum = true;
    } else {
      s -= 1;
    }
    box.Set_FontSize(s);
  };
  while (!atMinimum && x + box.TextWidth(longest) > w) shrink();

  std::vector<Placed_Word> placed;
  for (;;) {
    const double lineHeight = box.TextHeight(QStringLiteral("Åy"));
    const double lastTop = Lay_Out_Words(box, words, x, y, w, lineHeight, placed);
    if (atMinimum || lastTop + lineHeight <= y + h) break;
    shrink();
  }

  QImage& image = box.hdc();
  QPainter p(&image);
  p.setFont(box.Draw_Font());
  p.setPen(platform::From_Bgr(box.ForeColor()));
  const QFontMetricsF metrics(box.Draw_Font(), &image);
  for (const Placed_Word& word : placed) {
    // The text call takes whole pixels; the word's top-left corner stands there.
    const double px = platform::Round(box.Scale_X_To_Pixels(word.x));
    const double py = platform::Round(box.Scale_Y_To_Pixels(word.y));
    const QString shown = platform::Ansi_To_Text(platform::Text_To_Ansi(word.text));
    if (!box.FontTransparent())
      p.fillRect(QRectF(px, py, metrics.horizontalAdvance(shown), metrics.height()), platform::From_Bgr(box.BackColor()));
    p.drawText(QPointF(px, py + metrics.ascent()), shown);
  }
  box.Refresh();
}
