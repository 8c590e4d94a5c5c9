/*
 * Wraps words into a rectangle of a picture box and paints them, or finds the largest font size,
 * stepping down from 50, at which they fit. Drawing and fitting share one layout routine, so a
 * fitted size breaks lines the same way when drawn. Callers pass twips; the layout works in
 * pixels.
 */
#include "exercises/dialogue/cue_words.h"

#include "platform/colour.h"
#include "platform/picture_box.h"
#include "platform/twips.h"
#include "platform/vb.h"

#include <QPainter>

#include <cmath>

using platform::kTwipsPerPixel;
using platform::PictureBox;
using platform::Round;

namespace {

struct Placed_Word {
  QString Word;
  double X = 0, Y = 0;
  double Width = 0;
};

struct Word_Layout {
  std::vector<Placed_Word> Words;
  double Bottom = 0;
  bool Every_Word_Fits = true;
};

double Pixel_Width(const PictureBox& box, const QString& text) {
  return box.TextWidth(text) / kTwipsPerPixel;
}
double Pixel_Height(const PictureBox& box, const QString& text) {
  return box.TextHeight(text) / kTwipsPerPixel;
}

// Measures with the box's current font, so the size must be set before the call.
Word_Layout Place_Words(const PictureBox& box, const QString& text, int x0, int y0, int w) {
  Word_Layout out;
  const double lineHeight = Pixel_Height(box, QStringLiteral("ÄyjPÄ"));
  double x = x0, y = y0;
  const QStringList words = text.split(u' ');
  for (const QString& word : words) {
    const double width = Pixel_Width(box, word);
    // A word that exactly reaches the right edge also wraps: with x0 10 and w 100, a 40-wide word
    // at x 70 moves down.
    if (width + x >= x0 + w) {
      y = Round(y + lineHeight);
      x = x0;
    }
    out.Words.push_back({word, x, y, width});
    if (width > w) out.Every_Word_Fits = false;
    x = Round(x + Pixel_Width(box, word + u' '));
  }
  if (!out.Words.empty()) out.Bottom = out.Words.back().Y + Pixel_Height(box, out.Words.back().Word);
  return out;
}

// Converts in place, so a caller's width and height passed by reference come back in pixels.
void To_Pixels(std::int32_t& left, std::int32_t& top, std::int32_t& width, std::int32_t& height) {
  left = platform::Twips_To_Pixels(left);
  top = platform::Twips_To_Pixels(top);
  width = platform::Twips_To_Pixels(width);
  height = platform::Twips_To_Pixels(height);
}

}  // namespace

void Text_Out(PictureBox& box, int x, int y, const QString& text) {
  QPainter p(&box.hdc());
  p.setFont(box.Draw_Font());
  p.setPen(platform::From_Bgr(box.ForeColor()));
  const QFontMetricsF m(box.Draw_Font(), &box.hdc());
  // drawText takes the baseline, so the ascent is added to make y the top of the text.
  p.drawText(QPointF(x, y + m.ascent()), text);
}

void Draw_Cue_Words(PictureBox& box, const QString& text, float size, std::int32_t left, std::int32_t top,
                    std::int32_t& width, std::int32_t& height) {
  box.Set_FontSize(size);
  To_Pixels(left, top, width, height);
  const Word_Layout layout = Place_Words(box, text, left, top, width);
  for (const Placed_Word& pw : layout.Words)
    Text_Out(box, static_cast<int>(pw.X), static_cast<int>(pw.Y), pw.Word);
  box.Refresh();
}

// Only measures, painting nothing; the size found goes out through fitted and the box gets its
// earlier size back.
void Fit_Words_Font(PictureBox& box, const QString& text, std::int32_t left, std::int32_t top, std::int32_t& width,
                    std::int32_t& height, float& fitted) {
  const double remembered = box.FontSize();
  To_Pixels(left, top, width, height);
  box.Set_FontSize(50);
  double s = box.FontSize();
  for (;;) {
    const Word_Layout layout = Place_Words(box, text, left, top, width);
    // 1 point is the floor: a word wider than the room at every size still gets a size.
    if ((layout.Every_Word_Fits && layout.Bottom <= top + height) || s <= 1) break;
    s -= 1;
    box.Set_FontSize(s);
  }
  fitted = static_cast<float>(box.FontSize());
  box.Set_FontSize(remembered);
}
