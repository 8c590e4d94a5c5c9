/*
 * Turns the scores of a section's 20 exercises into a figure on a tree. Draw_Progress_Tree rounds
 * the scores, Count_Tree_Levels makes three level counts and the unlock flags of them,
 * Tree_Progress joins the counts into one number, and Place_Tree_Figure turns that into a
 * rectangle for the creature or the trophy. Lay_Out_Progress_Tree places the controls, reads the
 * layout points and ends by drawing. Set_Progress_Tree_Limits has to run before any of this,
 * because the caps in Tree_Levels are used as divisors.
 */
#include "menu/progress_tree.h"

#include "content/package_pictures.h"
#include "core/exercise_list.h"
#include "core/learner_data.h"
#include "core/program_settings.h"
#include "menu/main_menu_window.h"
#include "platform/emf.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "platform/vb.h"

#include <QFile>
#include <QPainter>

#include <cmath>

namespace {

double Nearest(double x) { return platform::Round(x); }
int Pixel(double x) { return static_cast<int>(platform::Round(x)); }

void Place(QWidget* w, double left, double top, double width, double height) {
  w->setGeometry(Pixel(left), Pixel(top), std::max(0, Pixel(width)), std::max(0, Pixel(height)));
}

// Element k of imPuuEsine, loaded (hidden, with the window's mouse handling) when missing.
platform::ImageControl* Item(frmPaavalikko& menu, int k, bool* loaded = nullptr) {
  // A reference to the slot itself, so the new control is stored in the window's array and later
  // calls find it there. The picture area is its Qt parent and deletes it.
  platform::ImageControl*& item = menu.imPuuEsine[k];
  if (loaded) *loaded = item == nullptr;
  if (!item) {
    item = new platform::ImageControl(menu.aluePic);
    item->setObjectName(QStringLiteral("imPuuEsine"));
    item->setProperty("Index", k);
    item->setMouseTracking(true);
    item->installEventFilter(&menu);
    item->hide();
  }
  return item;
}

// The window keeps the scaled layout in twips; the tree lives in the picture area's pixels.
platform::VbArray<Tree_Point> Layout_In_Pixels(const frmPaavalikko& menu) {
  platform::VbArray<Tree_Point> points(1, kLayoutPoints);
  for (int k = 1; k <= kLayoutPoints; ++k) {
    const Tree_Point& p = menu.Tree_Layout_Points[k];
    points[k] = {p.X / platform::kTwipsPerPixel, p.Y / platform::kTwipsPerPixel, p.Size / platform::kTwipsPerPixel};
  }
  return points;
}

// A metafile of the picture folder drawn at the item's size over the part of
// the tree behind it, the way a metafile shows through an image control.
void Show_Metafile(frmPaavalikko& menu, platform::ImageControl& item, const QString& fileName) {
  QString path = Picture_Folder + fileName;
  QFile f(platform::Resolve_Path_Case(path));
  QByteArray bytes;
  if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
  // Bytes that cannot be played are logged and the item is emptied, so that no earlier picture
  // stays in view.
  if (!platform::Is_Playable_Emf(bytes)) {
    Append_Run_Log(QStringLiteral("Puun kuvaa %1 ei voitu näyttää.").arg(path));
    item.Set_Picture(QImage());
    return;
  }
  const QSize size(std::max(1, item.width()), std::max(1, item.height()));
  QImage image(size, QImage::Format_RGB32);
  // The image has no transparency, so the parts of the item that lie outside the tree need the
  // area's own colour.
  image.fill(platform::From_Bgr(menu.aluePic->BackColor()));
  QPainter p(&image);
  const QImage& tree = menu.imPuupohja->Picture();
  if (!tree.isNull() && menu.imPuupohja->width() > 0 && menu.imPuupohja->height() > 0) {
    const QRectF treeRect(menu.imPuupohja->geometry());
    const double sx = tree.width() / treeRect.width(), sy = tree.height() / treeRect.height();
    // The item's rectangle in the tree picture's own pixels. A picture 400 wide shown 200 wide
    // gives sx = 2, so an item 30 pixels in from the tree's left edge takes its backdrop from
    // column 60.
    const QRectF behind((item.x() - treeRect.x()) * sx, (item.y() - treeRect.y()) * sy, size.width() * sx,
                        size.height() * sy);
    p.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), tree, behind);
  }
  platform::Play_Emf(p, bytes, QRectF(QPointF(0, 0), QSizeF(size)));
  p.end();
  item.Set_Stretch(true);
  item.Set_Picture(image);
}

}  // namespace

Tree_Counts Count_Tree_Levels(const std::array<std::int32_t, 20>& scores) {
  auto at_least = [&](std::int32_t threshold) {
    std::int32_t n = 0;
    for (const std::int32_t s : scores)
      if (s >= threshold) ++n;
    return n;
  };
  Tree_Counts t;
  // Scores beyond the cap are not lost but left for the next level: seven scores of 50 or more
  // still give a = 4.
  t.a = std::min(at_least(Tree_Levels[1].Threshold), Tree_Levels[1].Cap);
  // The first level uses up a + 1 exercises. With a = 4 it takes ten scores of at least 60 to
  // reach b = 5, which sets the second and third flags together.
  t.b = std::min(at_least(Tree_Levels[2].Threshold) - (t.a + 1), Tree_Levels[2].Cap);
  // With a = 4 and b = 5 this is the number of scores of at least 70 less 10, so c reaches its cap
  // of 10 only when all 20 exercises have 70 or more.
  t.c = at_least(Tree_Levels[3].Threshold) - t.b - (t.a + 1);
  t.Unlock[1] = t.a >= Tree_Levels[1].Cap;
  t.Unlock[2] = t.b >= Tree_Levels[2].Cap;
  t.Unlock[3] = t.b >= Tree_Levels[2].Cap;
  return t;
}

// The highest level reached decides the segment, so the tests run from the top down. With a = 3
// the result is 25 * 2 = 50, halfway along the first segment; a = 4 and b = 3 give 20 * 3 + 100 =
// 160. Both a = 0 and a = 1 give 0.
double Tree_Progress(const Tree_Counts& t) {
  if (t.b >= Tree_Levels[2].Cap) return 100.0 / Tree_Levels[3].Cap * t.c + 200;
  if (t.a >= Tree_Levels[1].Cap) return 100.0 / Tree_Levels[2].Cap * t.b + 100;
  return std::max(0.0, 100.0 / Tree_Levels[1].Cap * (t.a - 1));
}

// Points 1 to 4 are the ends of the three path segments, 8 is the creature's place before any
// exercise counts, and 9 is the trophy's. A point marks the middle of a figure, so half the width
// and height are taken off.
Tree_Figure Place_Tree_Figure(const Tree_Counts& t, const platform::VbArray<Tree_Point>& pt, double u, double treeLeft,
                              double treeTop) {
  Tree_Figure f;
  if (t.c >= Tree_Levels[3].Cap) {
    f.Trophy = true;
    f.Height = pt[9].Size;
    f.Width = f.Height * 0.8;
    f.Left = treeLeft + pt[9].X - f.Width / 2;
    f.Top = treeTop + pt[9].Y - f.Height / 2;
    return f;
  }
  const double P = Tree_Progress(t);
  // A progress that ran past the last segment stays on it.
  const int g = std::clamp(static_cast<int>(std::floor(P / 100)), 0, 2);
  // How far along the segment, in hundredths: a progress of 160 gives g = 1 and tt = 60, which is
  // 60 % of the way from point 2 to point 3.
  const double tt = P - 100.0 * g;
  const Tree_Point& from = pt[g + 1];
  const Tree_Point& to = pt[g + 2];
  // For the creature Size is a percentage of its full size, u / 2.5 by u / 1.8, while for the
  // trophy above it is the height in pixels.
  const double sz = Nearest(tt * (to.Size / 100 - from.Size / 100) + from.Size);
  f.Width = sz / 100 * (u / 2.5);
  f.Height = u / 1.8 * (sz / 100);
  if (t.a != 0) {
    double x = Nearest(tt * (to.X - from.X) / 100 + from.X);
    x = Nearest(x - f.Width / 2);
    f.Left = Nearest(treeLeft + x);
    double y = Nearest(tt * (to.Y - from.Y) / 100 + from.Y);
    y = Nearest(y - f.Height / 2);
    f.Top = Nearest(treeTop + y);
  } else {
    f.Top = treeTop + pt[8].Y - f.Height / 2;
    f.Left = treeLeft + pt[8].X - f.Width / 2;
  }
  f.Faces_Left = from.X > to.X;
  return f;
}

void Set_Progress_Tree_Limits() {
  Tree_Exercise_Count = 20;
  Tree_Levels[1] = {50, 4};
  Tree_Levels[2] = {60, 5};
  Tree_Levels[3] = {70, 10};
}

void Set_Progress_Tree_Limits(frmPaavalikko&) { Set_Progress_Tree_Limits(); }

void Lay_Out_Progress_Tree(frmPaavalikko& menu) {
  const double u = Nearest(menu.aluePic->ScaleWidth() / 8);
  const double v = Nearest(menu.aluePic->ScaleHeight() / 8);
  platform::ImageControl* tree = menu.imPuupohja;
  Place(tree, u * 4.25f, v * 1.625f, u * 2.16f, v * 4.54f);
  for (int k = 1; k <= 3; ++k) Item(menu, k)->resize(Pixel(u / 2), Pixel(u / 2));

  const QString background = menu.Section_Background_Names(menu.Menu_Course, menu.Menu_Section);
  // Layout_In_Pixels copies the window's points as they are when it is called, so the layout of
  // this background has to be read first.
  menu.Read_Tree_Layout(background);
  const platform::VbArray<Tree_Point> pt = Layout_In_Pixels(menu);
  for (int k = 1; k <= 3; ++k) {
    // Items 1 to 3 are centred on points 5 to 7.
    platform::ImageControl* item = Item(menu, k);
    const double w = u / 2, h = u / 2;
    Place(item, tree->x() + pt[k + 4].X - w / 2, tree->y() + pt[k + 4].Y - h / 2, w, h);
    item->raise();
  }
  Load_Package_Picture(tree, Picture_Folder + QStringLiteral("Ruotsi.kiz"), 0, background, 1, -1);
  tree->show();

  bool loaded = false;
  platform::ImageControl* creature = Item(menu, 4, &loaded);
  if (loaded) creature->raise();
  else creature->hide();
  creature->resize(Pixel(u / 2.5), Pixel(u / 1.5));
  Draw_Progress_Tree(menu);
}

void Draw_Progress_Tree(frmPaavalikko& menu) {
  std::array<std::int32_t, 20> scores{};
  // The layout's exercise positions start at 1, the array at 0.
  for (int n = 1; n <= 20; ++n)
    scores[n - 1] = static_cast<std::int32_t>(
        platform::Round(Exercise_Score(Course_Exercise_Array(menu.Menu_Course, menu.Menu_Section, n).Number)));
  const Tree_Counts t = Count_Tree_Levels(scores);
  for (int k = 1; k <= 3; ++k) menu.Tree_Unlock_Flags[k] = t.Unlock[k];
  const double u = Nearest(menu.aluePic->ScaleWidth() / 8);

  for (int k = 1; k <= 3; ++k) Item(menu, k)->resize(Pixel(u / 2), Pixel(u / 2));
  bool loaded = false;
  platform::ImageControl* creature = Item(menu, 4, &loaded);
  if (loaded) creature->raise();
  else creature->hide();
  creature->resize(Pixel(u / 2.5), Pixel(u / 1.5));

  const platform::ImageControl* tree = menu.imPuupohja;
  const Tree_Figure f = Place_Tree_Figure(t, Layout_In_Pixels(menu), u, tree->x(), tree->y());
  if (f.Trophy) {
    // The trophy is item 3 itself, moved from its place in the layout to point 9; the creature
    // gives way to it.
    platform::ImageControl* trophy = Item(menu, 3);
    trophy->show();
    Place(trophy, f.Left, f.Top, f.Width, f.Height);
    Show_Metafile(menu, *trophy, QStringLiteral("t1p.emf"));
    creature->hide();
    return;
  }
  // Placed before the metafile is drawn, because Show_Metafile takes the image size and the piece
  // of tree behind from the item's geometry.
  Place(creature, f.Left, f.Top, f.Width, f.Height);
  // Rnd is below 1, so this picks 1, 2 or 3: 0.7 gives 2.1, then 2, then 3.
  const int variant = static_cast<int>(std::floor(platform::Generator().Rnd() * 3)) + 1;
  Show_Metafile(menu, *creature,
                (f.Faces_Left ? QStringLiteral("t1v") : QStringLiteral("t1o")) + QString::number(variant) +
                    QStringLiteral(".emf"));
  creature->raise();
  creature->show();
}

