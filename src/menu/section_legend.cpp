// The course menu's legend of numbered section names, the look of the side
// panel's two circular buttons, the names of the section backgrounds, the
// range of a text pane's scroll bar and the grid layout of section buttons.
#include "menu/main_menu_window.h"

#include "core/package_file_names.h"
#include "core/current_exercise.h"
#include "core/program_settings.h"
#include "core/menu_data.h"
#include "platform/text_control.h"
#include "platform/twips.h"
#include "platform/vb.h"

#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

#include <vector>

namespace {

int Nearest(double x) { return static_cast<int>(platform::Round(x)); }

// One drawn piece of the legend. X and Y are its top left corner in the panel's scale units,
// worked out again for each font size that Draw_Section_Legend tries.
struct Legend_Word {
  QString Text;
  double X = 0, Y = 0;
};

// The legend shrinks a point at a time; it is drawn at this size at the least.
constexpr double Smallest_Legend_Size = 4;

// The words of a section name, a lone digit joined to the word before it ("Osa 2").
QStringList Legend_Words(const QString& name) {
  QStringList words = name.split(u' ');
  // Starts at 1 because the first word has nothing before it to join. After a join i stays put,
  // since the next word has slid into its place. "Osa 2 B" gives "Osa 2" and "B"; a lone "0" is
  // not joined.
  for (int i = 1; i < words.size();) {
    if (words[i].size() == 1 && platform::Val(words[i]) > 0) {
      words[i - 1] += u' ' + words[i];
      words.removeAt(i);
    } else {
      ++i;
    }
  }
  return words;
}

}  // namespace

// When the lookup finds no path, the name is appended straight to Picture_Folder, so that folder
// has to end with its separator.
QString Main_Menu_Package_Path(const QString& fileName) {
  const QString path = Package_File_Path(fileName);
  return path.isEmpty() ? Picture_Folder + fileName : path;
}

// Works in two passes: the words are placed at smaller and smaller font sizes until they fit, then
// painted once. The panel's font size is put back on both ways out, but its font name stays Arial.
void frmPaavalikko::Draw_Section_Legend() {
  platform::PictureBox& panel = *picSelite;
  panel.Cls();
  const double SW = panel.ScaleWidth(), SH = panel.ScaleHeight();
  const int m = Nearest(0.02 * SW);
  const double keptSize = panel.FontSize();
  panel.Set_FontSize(22);
  panel.Set_FontName(QStringLiteral("Arial"));

  const CourseRecord& course = Course_Table[Current_Course];
  // Bounded by both the course's section count and the name array, so the loops from 1 to n cannot
  // read past the names.
  const int n = std::min<int>(course.Section_Count, course.Section_Names.UBound());
  if (n < 1) {
    panel.Set_FontSize(keptSize);
    panel.Refresh();
    return;
  }
  std::vector<std::vector<Legend_Word>> sections(n + 1);
  QString longest;
  for (int s = 1; s <= n; ++s)
    for (const QString& w : Legend_Words(course.Section_Names[s])) {
      sections[s].push_back({w});
      if (w.size() > longest.size()) longest = w;
    }

  // First shrinks until the word with the most characters fits on one line beside its number.
  // Every width is measured again after the size changes.
  double f = 22;
  while (f > Smallest_Legend_Size &&
         0.98 * SW < Nearest(panel.TextWidth(QStringLiteral("9) ")) + m + panel.TextWidth(longest))) {
    f -= 1;
    panel.Set_FontSize(f);
  }
  for (;;) {
    // Sections lie one and a half line heights apart, while a wrapped line inside a section moves
    // down by just one text height, so the groups stay distinct.
    const int step = Nearest(1.5 * panel.TextHeight(QStringLiteral("Äy")));
    const double indent = m + panel.TextWidth(QStringLiteral("9) "));
    double y = m;
    for (int s = 1; s <= n; ++s) {
      double x = indent;
      for (Legend_Word& w : sections[s]) {
        // A word that would cross the right edge starts a new line at the indent, so wrapped lines
        // align with the name and not with the number.
        if (panel.TextWidth(w.Text) + x > SW) {
          y += panel.TextHeight(QStringLiteral("ÄyjÅ"));
          x = indent;
        }
        w.X = x;
        w.Y = y;
        x += panel.TextWidth(QStringLiteral(" ") + w.Text);
      }
      y += step;
    }
    // Here y is already one step past the last section's final line. The size floor also ends the
    // loop, so a panel that is too low still gets its legend.
    if (panel.TextHeight(QStringLiteral("Åy")) + y < SH || f <= Smallest_Legend_Size) break;
    f -= 1;
    panel.Set_FontSize(f);
  }

  QPainter p(&panel.hdc());
  p.setFont(panel.Draw_Font());
  p.setPen(platform::From_Bgr(panel.ForeColor()));
  // Scale units per pixel: the layout is in scale units, but the painter wants pixels. With 3000
  // units over 200 pixels px is 15, so x = 300 is drawn at pixel 20. The max keeps a panel without
  // inner size from dividing by zero.
  const double px = panel.ScaleWidth() / std::max(1, panel.Inner_Width());
  const double py = panel.ScaleHeight() / std::max(1, panel.Inner_Height());
  auto draw = [&](double x, double y, const QString& text) {
    p.drawText(QRectF(Nearest(x / px), Nearest(y / py), 4000, 400), Qt::AlignLeft | Qt::AlignTop, text);
  };
  for (int s = 1; s <= n; ++s) {
    const double firstY = sections[s].empty() ? m : sections[s].front().Y;
    draw(m - panel.TextWidth(QStringLiteral(" ")), firstY, QString::number(s) + u')');
    for (const Legend_Word& w : sections[s]) draw(w.X, w.Y, w.Text);
  }
  p.end();
  panel.Set_FontSize(keptSize);
  panel.Refresh();
}

void frmPaavalikko::Luo_Jannanapit() {
  Ensure_nBox(1);
  Ensure_nBox(2);
  const QString pin = Main_Menu_Package_Path(QStringLiteral("pin.kiz"));
  const QString texts[] = {QString(), QStringLiteral("Tietoisku"), QStringLiteral("Nopeuspeli")};
  std::int16_t stretch = -1;
  for (int k = 1; k <= 2; ++k) {
    Nappain* b = nBox[k];
    b->TopTextFontName(QStringLiteral("Arial"));
    b->toptext(texts[k]);
    b->toptextFontSize(b->TopTextFontMax(texts[k], 8, 60));
    b->settoptextToCenter();
    b->ProgressBarVisible(false);
    b->ballVisible(false);
    b->FrameRounding(30);
    b->toptextColor(0xFF0000);
    b->TopColor(0xFF0000);
    b->frameColor(0x00C000);
    b->HaeTopKuva(pin, 2, QString(), 1, stretch);
    b->TopPicture(true);
  }
  // Both captions take the smaller of the two fitted sizes, so 14 and 11 become 11 and 11. The
  // pictures are refreshed only after this, when the size is final.
  if (nBox[2]->toptextFontSize() < nBox[1]->toptextFontSize()) nBox[1]->toptextFontSize(nBox[2]->toptextFontSize());
  else nBox[2]->toptextFontSize(nBox[1]->toptextFontSize());
  nBox[1]->RefreshTopPicture();
  nBox[2]->RefreshTopPicture();
}

void frmPaavalikko::Set_Section_Backgrounds() {
  // Three names per course, numbered on through the courses with two digits: course 2, section 1
  // is 3 * 1 + 1 = 04 and course 6, section 3 is 18. Columns 4 to 8 are not filled here.
  Section_Background_Names.ReDim(1, 6, 1, 8);
  for (int c = 1; c <= 6; ++c)
    for (int s = 1; s <= 3; ++s)
      Section_Background_Names(c, s) = QStringLiteral("Ruotsi%1.jpg").arg(3 * (c - 1) + s, 2, 10, QChar(u'0'));
}

void frmPaavalikko::PaivitaScrollipalkki1(platform::TextControl* pane, QScrollBar* bar) {
  if (!pane || !bar) return;
  // The range is the text height in hundreds: 2500 gives a maximum of 25. A height that rounds to
  // 0 leaves the bar as it was.
  const int e = Nearest(pane->TextHeight() / 100.0);
  if (e > 0 && e != bar->maximum()) {
    bar->setMaximum(e);
    bar->setSingleStep(10);
    bar->setPageStep(100);
  }
}

// Sizes buttons 5 to 12 and sets them in two rows of four below the class buttons. The first loop
// keeps each x; the switch then sets it from the section count, and a count without a case leaves
// x alone.
void frmPaavalikko::SkaalaaJaksonappaimet() {
  const double SW = aluePic->ScaleWidth();
  const int top0 = platform::CInt(btnLuokka[1]->y() + btnLuokka[1]->height());
  const int gap = platform::CInt(aluePic->ScaleHeight() * 0.1 / 2);
  for (int i = 5; i <= 12; ++i) {
    Nappain* b = Nappaimet[i];
    const double w = 0.2 * SW, h = w * 3 / 4;
    b->resize(Nearest(w), Nearest(h));
    b->FrameRounding(40);
    b->frameWidth(w * 0.05 * platform::kTwipsPerPixel);
    b->move(b->x(), Nearest(i <= 8 ? top0 + gap : h + 2 * gap + top0));
  }
  const int w = Nappaimet[5]->width();
  auto left = [this](int i, double x) { Nappaimet[i]->move(Nearest(x), Nappaimet[i]->y()); };
  switch (Course_Table[Current_Course].Section_Count) {
    case 1: left(5, (SW - w) / 2); break;
    case 2:
      // With SW 1000, w 200 and gap 40 the pair starts at 280 and 520 and ends at 720, leaving 280
      // free on both sides.
      left(5, (SW - gap) / 2 - w);
      left(6, Nappaimet[5]->x() + w + gap);
      break;
    case 3:
      left(6, (SW - w) / 2);
      left(5, Nappaimet[6]->x() - w - gap);
      left(7, Nappaimet[6]->x() + w + gap);
      break;
    case 8: {
      // The margin left over when four buttons and three gaps fill a row: (1000 - 120 - 800) / 2 =
      // 40 with the same numbers.
      const int m = platform::CInt((SW - 3 * gap - 4 * w) / 2);
      for (int i = 5; i <= 8; ++i) left(i, (w + gap) * (i - 5) + m);
      for (int i = 9; i <= 12; ++i) left(i, (w + gap) * (i - 9) + m);
      break;
    }
    default: break;
  }
}
