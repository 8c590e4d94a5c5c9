/*
 * Plans where the pictures, word labels and text boxes of a round go, without touching a widget.
 * The split first decides which entries keep their picture and sets the two counts; the layout
 * then relies on those counts and on the pictured entries leading the round. It measures captions,
 * places the picture grid, fits one font size for the pictured labels, and after that fills the
 * text column and fits a second size. Picture_Positions is written along the way, so the round
 * must have been chosen before, which gives that array its size.
 */
#include "exercises/matching/picture_word_grid.h"

#include "core/general_routines.h"
#include "exercise/article_hint.h"
#include "exercises/matching/picture_word_data.h"
#include "platform/twips.h"
#include "platform/vb.h"

#include <cmath>

namespace {

std::int32_t Whole(double value) { return static_cast<std::int32_t>(platform::Round(value)); }

// The first of equally wide captions wins.
void Keep_Wider(Measuring_Label& LB0, const QString& caption, QString& best, std::int32_t& bestWidth) {
  LB0.Set_Caption(caption);
  if (LB0.Width > bestWidth) {
    bestWidth = LB0.Width;
    best = caption;
  }
}

}  // namespace

// Changes the round itself: pictured entries past the limit get picture number 0. With 28 pictured
// and 4 text entries in sub-type 4, the counts become 25 and 7. Entries with an empty word count
// in neither, so the split belongs before answers start to empty words.
void Muodosta_Sovellus45_sisältö(std::int16_t subtype) {
  const int limit = subtype == 4 ? 25 : 16;
  int p = 0, m = 0;
  for (PictureWordRound& entry : Picture_Word_Round) {
    if (entry.Word.isEmpty()) continue;
    if (entry.Picture_Number != 0 && p < limit) {
      ++p;
    } else {
      ++m;
      entry.Picture_Number = 0;
    }
  }
  Picture_Word_Pictured_Count = static_cast<std::int16_t>(p);
  Picture_Word_Text_Count = static_cast<std::int16_t>(m);
}

void Layout_Picture_Word_Boxes(platform::VbArray<BoxRect>& boxes, std::int16_t N, std::int32_t width,
                               std::int32_t height, std::int32_t gap, std::int16_t direction, bool square) {
  if (direction == 1) {
    Layout_Boxes(boxes, N, width, height, gap, 1);
    return;
  }
  if (N < 1) {
    boxes = platform::VbArray<BoxRect>(0, -1);
    return;
  }
  boxes = platform::VbArray<BoxRect>(0, N - 1);
  // Integer division; the few units left over stay to the right of the last box.
  std::int32_t t = (width - gap * (N + 1)) / N;
  std::int32_t o = height - 2 * gap;
  std::int32_t a = gap, u = gap;
  if (square) {
    // For three boxes in 4000 x 1000 with gap 100, t is 1200 and o is 800. The 400 saved on each
    // box are shared by four gaps, so a becomes 400, and 4 * 400 + 3 * 800 fills the 4000 again.
    if (t > o) {
      a = gap + Whole(static_cast<double>(t - o) * N / (N + 1));
      t = o;
    } else {
      u = gap + Whole((o - t) / 2.0);
      o = t;
    }
  }
  for (int i = 0; i < N; ++i) boxes[i] = BoxRect{a * (i + 1) + t * i, u, t, o};
}

Picture_Grid_Shape Picture_Word_Grid_Shape(int p) {
  if (p <= 0) return {};
  // Starts from the whole part of the root and adds a row, a column, then another row while the
  // grid is too small. 5 pictures go from 2 x 1 over 2 x 2 to 3 columns by 2 rows; 7 need the last
  // step too and get 3 x 3.
  int c = static_cast<int>(std::sqrt(static_cast<double>(p)));
  int r = c - 1;
  if (c * r < p) r = c;
  if (c * r < p) ++c;
  if (c * r < p) ++r;
  return {c, r};
}

Picture_Word_Grid Layout_Picture_Word_Round(std::int16_t variant, const Picture_Word_Board& board,
                                            const Picture_Word_Label_Design& design, Measuring_Label& LB0) {
  Picture_Word_Grid grid;
  const int n = Round_Size, p = Picture_Word_Pictured_Count, m = Picture_Word_Text_Count;
  const std::int32_t H = Whole(board.Scale_Height);
  std::int32_t Wp = Whole(board.Scale_Width * 2 / 3), Wt = Whole(board.Scale_Width / 3);
  if (m == 0) {
    Wp = Whole(board.Scale_Width);
    Wt = 0;
  }
  grid.Picture_Area_Width = Wp;
  grid.Text_Column_Width = Wt;
  grid.Shape = Picture_Word_Grid_Shape(p);
  // One more than the round, for the hidden extra label at index n.
  grid.Entries.assign(static_cast<std::size_t>(n) + 1, Picture_Word_Grid_Entry{});
  for (auto& entry : grid.Entries) entry.Font_Name = design.Font_Name;

  for (int i = 0; i < n; ++i) Picture_Positions(0, i) = static_cast<std::int16_t>(i);

  std::int32_t pictureBest = 0, textBest = 0;
  // Runs after the split, so entries that lost their picture are measured with the text ones. The
  // blank entries at the end point to item 0, the empty element, and offer only empty captions.
  for (const PictureWordRound& entry : Picture_Word_Round) {
    QString inflection;
    if (Picture_Word_Items.In_Range(entry.Item_Number)) inflection = Picture_Word_Items[entry.Item_Number].Inflection;
    const QString first = platform::Trim(entry.Display_Word + QLatin1Char(' ') + platform::Trim(inflection));
    QString& best = entry.Picture_Number != 0 ? grid.Widest_Picture_Caption : grid.Widest_Word;
    std::int32_t& bestWidth = entry.Picture_Number != 0 ? pictureBest : textBest;
    Keep_Wider(LB0, first, best, bestWidth);
    Keep_Wider(LB0, entry.Picture_Text, best, bestWidth);
  }

  // The first label's font and width as the font fitting reads them.
  QString labelFont = design.Font_Name;
  std::int32_t labelWidth = design.Width;
  platform::VbArray<BoxRect> boxes(0, -1);
  const auto [c, r] = grid.Shape;
  // Does nothing when there are no pictures, as the shape is then 0 x 0; this also keeps the
  // division by r away from zero.
  for (int k = 1; k <= r; ++k) {
    Layout_Picture_Word_Boxes(boxes, static_cast<std::int16_t>(c), Wp, Whole(static_cast<double>(H) / r), 100, 0,
                              true);
    for (int i = 0; i < c; ++i) {
      const int e = (k - 1) * c + i;
      // The last row may be partly filled: 5 pictures in 3 x 2 stop at its third box, where e is
      // 5.
      if (e >= p) break;
      Picture_Word_Grid_Entry& look = grid.Entries[static_cast<std::size_t>(e)];
      const BoxRect& box = boxes[i];
      look.Picture = BoxRect{box.Left, Whole(static_cast<double>(H) / r * (k - 1) + box.Top), box.Width, box.Height};
      look.Picture_Shown = true;
      Picture_Positions(1, e) = static_cast<std::int16_t>(look.Picture.Left);
      Picture_Positions(2, e) = static_cast<std::int16_t>(look.Picture.Top);
      look.Font_Name = QStringLiteral("Arial");
      look.Alignment = 2;
      look.Label.Left = look.Picture.Left + board.Inset;
      look.Label.Width = look.Picture.Width - 2 * board.Inset;
      if (e == 0) {
        labelFont = look.Font_Name;
        labelWidth = look.Label.Width;
      }
    }
  }

  // The measuring labels count pixels; the layout counts twips.
  const int labelPixels = platform::Twips_To_Pixels(labelWidth);
  // Fitting the widest caption gives one size for all pictured labels.
  grid.Picture_Font_Size = Fit_Font_Size(grid.Widest_Picture_Caption + QStringLiteral(" -"), labelFont, labelPixels,
                                         labelPixels, 8, 30, 1, 1, design.Bold);
  // The height must be read after the fitted size is set. The sample has letters reaching above
  // and below the line, so it gives a full line height.
  LB0.Font_Name = QStringLiteral("Arial");
  LB0.Font_Size = grid.Picture_Font_Size;
  LB0.Set_Caption(QStringLiteral("ÅÄgy"));
  const std::int32_t lineHeight = LB0.Height * platform::kTwipsPerPixel;
  for (int e = 0; e < p; ++e) {
    Picture_Word_Grid_Entry& look = grid.Entries[static_cast<std::size_t>(e)];
    look.Font_Size = grid.Picture_Font_Size;
    look.Label.Height = 2 * lineHeight + 60;
    // The label ends half an inset above the bottom of the picture. With picture top 100 and
    // height 2000, label height 660 and inset 60, its top is 1410.
    look.Label.Top = Whole(look.Picture.Top + look.Picture.Height - look.Label.Height - board.Inset / 2.0);
  }

  // Without a text column the size is fitted to the first box of the last picture row.
  BoxRect fitBox = boxes.Count() > 0 ? boxes[0] : BoxRect{};
  if (m > 0) {
    Layout_Picture_Word_Boxes(boxes, static_cast<std::int16_t>(m), Wt, H, 100, 1, false);
    fitBox = boxes[0];
    for (int i = 0; i < m && p + i <= n; ++i) {
      Picture_Word_Grid_Entry& look = grid.Entries[static_cast<std::size_t>(p + i)];
      look.Picture = boxes[i];
      // The column was laid out from 0, so it is moved right past the picture area.
      look.Picture.Left += Wp;
      look.Label = look.Picture;
      look.Label_Shown = true;
      look.Text_Item = true;
      look.Alignment = variant == 5 ? 0 : 2;
    }
  }
  grid.Text_Font_Size = Fit_Font_Size(QLatin1Char(' ') + grid.Widest_Word + QLatin1Char(' '), labelFont,
                                      platform::Twips_To_Pixels(fitBox.Width),
                                      platform::Twips_To_Pixels(fitBox.Height / 2), 8, 30, 1, 1, design.Bold);
  // Includes index n: the extra label takes its caption from the blank entry that follows the
  // round.
  for (int e = p; e <= n; ++e) {
    Picture_Word_Grid_Entry& look = grid.Entries[static_cast<std::size_t>(e)];
    const PictureWordRound& entry = Picture_Word_Round[e];
    look.Font_Size = grid.Text_Font_Size;
    look.Sets_Caption = true;
    look.Caption = QLatin1Char(' ') + entry.Picture_Text;
    if (variant == 5) look.Caption += Article_Hint(entry.Word);
  }
  return grid;
}
