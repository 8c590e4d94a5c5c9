// The main menu's pictures: the course pictures with a path through the
// section places, the course buttons, the face and ball of the menu buttons,
// the reward pictures, the trophies, the section menu's board and the section
// backgrounds with their tree layouts, and the section pictures.
#include "course_builder.h"
#include "image_bytes.h"
#include "info_flash_sources.h"

#include "content/package_writer.h"
#include "menu/menu_layout.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace mkcourse {
namespace {

// Entry names inside a package use backslashes: "kurssit" and "L1.jpg" give kuvat\kurssit\L1.jpg.
// The package files themselves are written under paths with forward slashes.
QString Path_Of(const QString& folder, const QString& name) { return u"kuvat\\"_qs + folder + u'\\' + name; }

// The hidden-word screen's background: a calm wood by a lake, light enough
// that the hint list and the sign stand out.
QImage Hidden_Word_Background() {
  const int w = 800, h = 600;
  QImage img(w, h, QImage::Format_RGB32);
  QLinearGradient sky(0, 0, 0, h);
  sky.setColorAt(0, QColor(190, 225, 250));
  sky.setColorAt(1, QColor(235, 245, 250));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(img.rect(), sky);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(150, 205, 140));
  // The ellipse's centre lies below the picture, so just its top shows, as a hill. Centre 630 less
  // radius 210 puts the hilltop at y 420.
  p.drawEllipse(QPointF(w * 0.3, h * 1.05), w * 0.6, h * 0.35);
  p.setBrush(QColor(120, 185, 115));
  p.drawEllipse(QPointF(w * 0.85, h * 1.1), w * 0.5, h * 0.4);
  // Seven trees stand at x 64 to 736 in steps of 112, with their trunk tops at y 372 and 396 in
  // turn.
  for (int i = 0; i < 7; ++i) {
    const double x = w * (0.08 + 0.14 * i), y = h * (0.62 + 0.04 * (i % 2));
    p.setBrush(QColor(120, 85, 60));
    p.drawRect(QRectF(x - 6, y, 12, h * 0.12));
    p.setBrush(QColor(70 + 10 * (i % 3), 150, 80));
    // Centred on the trunk's top and drawn after it, the crown hides the upper 50 of the trunk's
    // 72 pixels.
    p.drawEllipse(QPointF(x, y), 34, 50);
  }
  return img;
}

// The size is in pixels, so text keeps its proportion to the picture whatever the screen's
// resolution. Fractions are cut off when passed in: 64 * 0.42 = 26.88 becomes 26.
QFont Font(int pixels, bool bold = true) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setBold(bold);
  f.setPixelSize(pixels);
  return f;
}

// One colour set for each course. Course pictures and buttons use entry c - 1; section pictures
// use (n - 1) / 3, so three sections in a row share their course's colours.
struct Theme {
  QColor sky, ground, accent;
};
// Autumn, spring, seaside, forest, town, mountains.
const Theme Themes[] = {{QColor(255, 214, 150), QColor(214, 150, 60), QColor(200, 70, 40)},
                        {QColor(170, 220, 255), QColor(120, 200, 90), QColor(250, 150, 200)},
                        {QColor(150, 210, 250), QColor(240, 220, 150), QColor(40, 120, 200)},
                        {QColor(200, 235, 210), QColor(60, 150, 80), QColor(140, 90, 50)},
                        {QColor(190, 200, 240), QColor(170, 190, 160), QColor(230, 90, 70)},
                        {QColor(200, 225, 255), QColor(150, 180, 200), QColor(90, 90, 160)}};

// Offsets and radii are all multiples of r, so the cloud keeps its shape at any size. The pen is
// left switched off for whatever the caller draws next.
void Cloud(QPainter& p, QPointF c, double r) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 235));
  p.drawEllipse(c, r * 1.4, r * 0.8);
  p.drawEllipse(c + QPointF(r * 0.8, -r * 0.4), r, r * 0.8);
  p.drawEllipse(c + QPointF(-r * 0.9, r * 0.1), r * 0.8, r * 0.6);
}

void Sun(QPainter& p, QPointF c, double r) {
  p.setPen(QPen(QColor(255, 190, 40), r / 5, Qt::SolidLine, Qt::RoundCap));
  // Ten rays, 36 degrees apart, run from 1.3 to 1.7 radii. The gap between them and the disc
  // remains even with the round line ends, which add a tenth of a radius.
  for (int i = 0; i < 10; ++i) {
    const double a = i * M_PI / 5;
    p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * r * 1.3, c + QPointF(std::cos(a), std::sin(a)) * r * 1.7);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 215, 60));
  p.drawEllipse(c, r, r);
}

// The foot is the point on the ground, and heights are subtracted because y grows downwards. At h
// = 100 the trunk is 45 high and the crown spans 32 to 92 above the foot, so the two overlap.
void Tree(QPainter& p, QPointF foot, double h, const QColor& crown) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(130, 85, 45));
  p.drawRect(QRectF(foot.x() - h * 0.06, foot.y() - h * 0.45, h * 0.12, h * 0.45));
  p.setBrush(crown);
  p.drawEllipse(QPointF(foot.x(), foot.y() - h * 0.62), h * 0.3, h * 0.3);
  p.setBrush(crown.lighter(115));
  p.drawEllipse(QPointF(foot.x() - h * 0.1, foot.y() - h * 0.7), h * 0.14, h * 0.12);
}

// The picture of course c; the sections' places are the points of its layout file.
QImage Course_Picture(int c, const platform::VbArray<Tree_Point>& points) {
  const int w = 1200, h = 760;
  // Requires c from 1 to 6; neither this index nor the one for the titles is checked.
  const Theme& t = Themes[c - 1];
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, h * 0.55);
  sky.setColorAt(0, t.sky.lighter(120));
  sky.setColorAt(1, t.sky);
  p.fillRect(img.rect(), sky);
  Sun(p, QPointF(w * 0.9, h * 0.13), h * 0.06);
  Cloud(p, QPointF(w * 0.42, h * 0.12), h * 0.05);
  Cloud(p, QPointF(w * 0.7, h * 0.2), h * 0.04);
  p.setPen(Qt::NoPen);
  p.setBrush(t.ground.lighter(120));
  // The hill's centre is below the lower edge: 836 less a radius of 547 puts its top near y 289.
  // The nearer hill is drawn afterwards and overlaps it.
  p.drawEllipse(QPointF(w * 0.35, h * 1.1), w * 0.6, h * 0.72);
  p.setBrush(t.ground);
  p.drawEllipse(QPointF(w * 0.9, h * 1.15), w * 0.55, h * 0.7);
  for (int i = 0; i < 7; ++i)
    Tree(p, QPointF(w * (0.26 + 0.11 * i), h * (0.5 + 0.05 * ((i * 3) % 4))), h * (0.16 + 0.02 * (i % 3)),
         t.accent.lighter(100 + 12 * (i % 3)));
  // The path from section to section, a pale band with a dashed middle.
  QPainterPath path;
  for (int s = 1; s <= 3; ++s) {
    const QPointF at(points[s].X * w, points[s].Y * h);
    if (s == 1) path.moveTo(QPointF(w * 0.2, h * 0.95));
    const QPointF from = path.currentPosition();
    // The first control point lies straight above or below the start and the second level with the
    // goal. Each stretch therefore leaves vertically and arrives horizontally, which gives the
    // path its bends.
    path.cubicTo(QPointF(from.x(), at.y()), QPointF((from.x() + at.x()) / 2, at.y()), at);
  }
  // Without this, drawPath would also fill the open curve with the last hill's colour.
  p.setBrush(Qt::NoBrush);
  // The same path is stroked twice: first a band 38 pixels wide, then dashes about 6 wide. In the
  // opposite order the band would cover the dashes.
  p.setPen(QPen(QColor(250, 240, 210), h * 0.05, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
  p.setPen(QPen(QColor(200, 160, 110), h * 0.008, Qt::DashLine, Qt::RoundCap));
  p.drawPath(path);
  // A flag stand under each section's place.
  for (int s = 1; s <= 3; ++s) {
    const QPointF at(points[s].X * w, points[s].Y * h);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    // The shadow is centred 57 pixels below the section's point, leaving room above it for what
    // stands there.
    p.drawEllipse(at + QPointF(0, h * 0.075), h * 0.09, h * 0.025);
  }
  // The calm strip on the left for the course buttons and the legend.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 110));
  // Starting at -20 pushes most of the left corners' rounding out of the picture. The visible
  // strip ends at x 216, just left of the path's start at 240.
  p.drawRoundedRect(QRectF(-20, h * 0.0, w * 0.18 + 20, h), 30, 30);
  p.setFont(Font(h / 16));
  p.setPen(QColor(60, 60, 110));
  const QString titles[] = {u"Syksyn polku"_qs,  u"Kevään polku"_qs,   u"Meren rannalla"_qs,
                            u"Metsän siimeksessä"_qs, u"Kaupungin kaduilla"_qs, u"Tunturin huipulle"_qs};
  p.drawText(QRectF(w * 0.2, h * 0.82, w * 0.78, h * 0.15), Qt::AlignRight | Qt::AlignVCenter, titles[c - 1]);
  return img;
}

// A course button: the course's name on a rounded plate; lit for the current course.
QImage Course_Button(int c, bool current) {
  const int w = 260, h = 64;
  const QString names[] = {u"3. lk syksy"_qs, u"3. lk kevät"_qs, u"4. luokka"_qs,
                           u"5. lk syksy"_qs, u"5. lk kevät"_qs, u"6. luokka"_qs};
  const Theme& t = Themes[c - 1];
  QImage img(w, h, QImage::Format_RGB32);
  // The format has no transparency, and the corners outside the rounded plate are not painted
  // again, so they need a colour here.
  img.fill(QColor(255, 255, 255));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, h);
  const QColor base = current ? QColor(255, 200, 40) : t.accent.lighter(150);
  g.setColorAt(0, base.lighter(125));
  g.setColorAt(1, base);
  p.setBrush(g);
  p.setPen(QPen(current ? QColor(200, 90, 0) : base.darker(140), current ? 5 : 3));
  // The inset of 3 leaves room for the wider outline: half of a 5-pixel pen reaches 2.5 pixels
  // outwards.
  p.drawRoundedRect(QRectF(3, 3, w - 6, h - 6), 22, 22);
  p.setFont(Font(h * 0.42));
  p.setPen(current ? QColor(120, 40, 0) : QColor(40, 50, 90));
  p.drawText(QRectF(0, 0, w, h), Qt::AlignCenter, names[c - 1]);
  return img;
}

QImage Face_Placeholder() {
  const int s = 200;
  QImage img(s, s, QImage::Format_RGB32);
  img.fill(QColor(225, 238, 252));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 222, 248));
  // Every other row of dots is shifted by half a step: rows at y 0, 80 and 160 start at x 0, rows
  // at 40 and 120 at x 20.
  for (int y = 0; y < s; y += 40)
    for (int x = (y / 40 % 2) * 20; x < s; x += 40) p.drawEllipse(QPointF(x + 10, y + 10), 7, 7);
  p.setFont(Font(s * 0.45));
  p.setPen(QColor(150, 180, 220));
  p.drawText(QRectF(0, s * 0.2, s, s * 0.8), Qt::AlignCenter, u"?"_qs);
  return img;
}

QImage Ball() {
  const int s = 120;
  QImage img(s, s, QImage::Format_RGB32);
  img.fill(QColor(255, 230, 90));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QRadialGradient g(QPointF(s * 0.38, s * 0.35), s * 0.7);
  g.setColorAt(0, QColor(255, 255, 220));
  g.setColorAt(0.5, QColor(255, 225, 80));
  g.setColorAt(1, QColor(245, 170, 30));
  // The gradient fills the whole square, and no round edge is drawn. Its light centre sits up and
  // to the left; past the radius of 84 pixels the last colour simply continues.
  p.fillRect(img.rect(), g);
  return img;
}

// A sticker for the k-th exercise done: one of eight figures in one of eight colours.
QImage Reward(int n) {
  const int w = 160, h = 120;
  const QColor colours[] = {QColor(240, 90, 90),  QColor(250, 170, 40), QColor(90, 190, 90),  QColor(60, 150, 230),
                            QColor(170, 110, 220), QColor(240, 120, 180), QColor(40, 190, 180), QColor(230, 200, 40)};
  // Figure and colour both follow from n % 8, so each figure has one fixed colour and the pictures
  // repeat after eight. Numbers 3 and 11 both give the fish in colour 15 % 8 = 7 and 55 % 8 = 7.
  const QColor c = colours[(n * 5) % 8];
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(c.lighter(175));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(c.darker(150), 3));
  p.setBrush(c);
  // The figure keeps to the upper part: the button's progress bar runs along the foot.
  const QPointF m(w / 2.0, h * 0.36);
  switch (n % 8) {
    case 0: {  // star
      QPolygonF star;
      for (int i = 0; i < 10; ++i) {
        // Outer corners at 42 and inner ones at 18 alternate every 36 degrees. The start at -90
        // degrees points up because y grows downwards.
        const double r = i % 2 ? 18 : 42, a = -M_PI / 2 + i * M_PI / 5;
        star << m + QPointF(r * std::cos(a), r * std::sin(a));
      }
      p.drawPolygon(star);
      break;
    }
    case 1: {  // heart
      QPainterPath heart;
      // The outline starts and ends at the lower tip. Its two curves mirror each other and meet in
      // the notch at the top.
      heart.moveTo(m + QPointF(0, 38));
      heart.cubicTo(m + QPointF(-60, 0), m + QPointF(-35, -45), m + QPointF(0, -18));
      heart.cubicTo(m + QPointF(35, -45), m + QPointF(60, 0), m + QPointF(0, 38));
      p.drawPath(heart);
      break;
    }
    case 2:  // balloon
      p.drawEllipse(m + QPointF(0, -6), 28, 34);
      p.drawLine(m + QPointF(0, 28), m + QPointF(6, 50));
      break;
    case 3:  // fish
      p.drawEllipse(m, 38, 22);
      p.drawPolygon(QPolygonF({m + QPointF(34, 0), m + QPointF(58, -20), m + QPointF(58, 20)}));
      p.setBrush(Qt::white);
      p.drawEllipse(m + QPointF(-18, -5), 6, 6);
      break;
    case 4:  // flower
      // Petal centres are 22 pixels apart and each radius is 13, so neighbours overlap into a
      // closed ring. The yellow middle comes last to cover their inner edges.
      for (int i = 0; i < 6; ++i)
        p.drawEllipse(m + QPointF(22 * std::cos(i * M_PI / 3), 22 * std::sin(i * M_PI / 3)), 13, 13);
      p.setBrush(QColor(255, 220, 60));
      p.drawEllipse(m, 12, 12);
      break;
    case 5:  // sun
      p.setBrush(QColor(255, 210, 50));
      p.drawEllipse(m, 26, 26);
      for (int i = 0; i < 8; ++i)
        p.drawLine(m + QPointF(34 * std::cos(i * M_PI / 4), 34 * std::sin(i * M_PI / 4)),
                   m + QPointF(46 * std::cos(i * M_PI / 4), 46 * std::sin(i * M_PI / 4)));
      break;
    case 6:  // house
      p.drawPolygon(QPolygonF({m + QPointF(-40, 0), m + QPointF(0, -38), m + QPointF(40, 0)}));
      p.setBrush(c.lighter(140));
      p.drawRect(QRectF(m + QPointF(-30, 0), QSizeF(60, 40)));
      break;
    // Reached when n % 8 is 7.
    default:  // smile
      p.setBrush(QColor(255, 220, 80));
      p.drawEllipse(m, 38, 38);
      p.setBrush(Qt::black);
      p.drawEllipse(m + QPointF(-13, -10), 5, 5);
      p.drawEllipse(m + QPointF(13, -10), 5, 5);
      p.setBrush(Qt::NoBrush);
      p.drawArc(QRectF(m + QPointF(-20, -12), QSizeF(40, 32)), 200 * 16, 140 * 16);
      break;
  }
  return img;
}

QImage Trophy(int place) {
  const int w = 200, h = 200;
  const QColor metal[] = {QColor(250, 200, 40), QColor(200, 205, 215), QColor(215, 140, 80)};
  // Requires place from 1 to 3, for gold, silver and bronze; the index is not checked.
  const QColor m = metal[place - 1];
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(QColor(235, 245, 255));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(m.darker(150), 4));
  p.setBrush(m);
  // The lower half of an ellipse forms the bowl. Its flat side is at y 80, exactly where the
  // rectangle drawn next ends, so the two make one cup.
  p.drawChord(QRectF(45, 20, 110, 120), 180 * 16, 180 * 16);
  p.drawRect(QRectF(45, 20, 110, 60));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(20, 35, 40, 45));
  p.drawEllipse(QRectF(140, 35, 40, 45));
  p.setBrush(m);
  p.drawRect(QRectF(90, 130, 20, 30));
  p.drawRoundedRect(QRectF(60, 155, 80, 25), 6, 6);
  p.setFont(Font(46));
  p.setPen(m.darker(170));
  p.drawText(QRectF(45, 30, 110, 80), Qt::AlignCenter, QString::number(place));
  return img;
}

// The section menu's board: a table with an open book in the middle.
QImage Board(bool flash) {
  const int w = 1200, h = 760;
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, w, h);
  g.setColorAt(0, flash ? QColor(255, 236, 200) : QColor(200, 235, 205));
  g.setColorAt(1, flash ? QColor(245, 205, 150) : QColor(150, 210, 170));
  p.fillRect(img.rect(), g);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 60));
  // The remainders scatter the spots without random numbers, so each run draws the same board.
  // Spot 9, for example, lands at 1233 % 1200 = 33 and 801 % 760 = 41.
  for (int i = 0; i < 14; ++i) p.drawEllipse(QPointF((i * 137) % w, (i * 89) % h), 40 + i % 4 * 12, 40 + i % 4 * 12);
  const QRectF book(w * 0.2, h * 0.2, w * 0.6, h * 0.6);
  p.setBrush(QColor(120, 70, 40));
  p.drawRoundedRect(book.adjusted(-14, -10, 14, 14), 18, 18);
  p.setBrush(QColor(255, 252, 240));
  // Each page stops 3 pixels short of the middle, so a 6-pixel strip of the brown cover shows
  // between them as the fold.
  p.drawRoundedRect(QRectF(book.left(), book.top(), book.width() / 2 - 3, book.height()), 10, 10);
  p.drawRoundedRect(QRectF(book.center().x() + 3, book.top(), book.width() / 2 - 3, book.height()), 10, 10);
  p.setPen(QPen(QColor(210, 200, 180), 3));
  for (int i = 1; i < 9; ++i) {
    const double y = book.top() + book.height() * i / 10.0;
    p.drawLine(QPointF(book.left() + 30, y), QPointF(book.center().x() - 30, y));
    p.drawLine(QPointF(book.center().x() + 30, y), QPointF(book.right() - 30, y));
  }
  return img;
}

// A section background: a tree on a hill; items sit on its branches.
QImage Tree_Background(int n) {
  const int w = 280, h = 360;
  // Whole-number division gives sections 1 to 3 the first theme and 16 to 18 the sixth.
  const Theme& t = Themes[(n - 1) / 3];
  QImage img(w, h, QImage::Format_RGB32);
  QLinearGradient sky(0, 0, 0, h);
  sky.setColorAt(0, t.sky.lighter(115));
  sky.setColorAt(1, t.sky);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(img.rect(), sky);
  p.setPen(Qt::NoPen);
  p.setBrush(t.ground);
  p.drawEllipse(QPointF(w / 2.0, h * 1.05), w * 0.8, h * 0.2);
  p.setBrush(QColor(125, 80, 45));
  QPainterPath trunk;
  trunk.moveTo(w * 0.42, h * 0.9);
  trunk.cubicTo(w * 0.46, h * 0.6, w * 0.44, h * 0.45, w * 0.47, h * 0.3);
  trunk.lineTo(w * 0.55, h * 0.3);
  trunk.cubicTo(w * 0.56, h * 0.45, w * 0.55, h * 0.6, w * 0.6, h * 0.9);
  trunk.closeSubpath();
  p.drawPath(trunk);
  p.setPen(QPen(QColor(125, 80, 45), 9, Qt::SolidLine, Qt::RoundCap));
  // The branches end just below points 5, 6 and 7 of Tree_Layout, where the items sit: this one
  // ends at 0.2, 0.5 and point 5 is at 0.20, 0.47. Move a branch and its point together.
  p.drawLine(QPointF(w * 0.48, h * 0.62), QPointF(w * 0.2, h * 0.5));
  p.drawLine(QPointF(w * 0.54, h * 0.5), QPointF(w * 0.82, h * 0.4));
  p.drawLine(QPointF(w * 0.5, h * 0.36), QPointF(w * 0.3, h * 0.22));
  p.setPen(Qt::NoPen);
  const QColor leaf = t.accent.lighter(110);
  // Centres are fractions of the picture's size. The leaves are drawn after the branches and are
  // slightly translucent, so the wood shows through.
  for (const QPointF c : {QPointF(0.5, 0.2), QPointF(0.25, 0.3), QPointF(0.75, 0.28), QPointF(0.18, 0.48),
                          QPointF(0.84, 0.38), QPointF(0.5, 0.1)}) {
    p.setBrush(QColor(leaf.red(), leaf.green(), leaf.blue(), 200));
    p.drawEllipse(QPointF(c.x() * w, c.y() * h), w * 0.16, h * 0.09);
  }
  return img;
}

// X and Y are fractions of the background's width and height. One layout serves all eighteen
// backgrounds because Tree_Background changes colours but not the tree's shape.
platform::VbArray<Tree_Point> Tree_Layout() {
  platform::VbArray<Tree_Point> points(1, kLayoutPoints);
  // The creature's path up the trunk. Its size in per cent is the point's
  // Size times the tree's height in pixels: about 100 on a tree 360 pixels high.
  points[1] = {0.52, 0.80, 0.30};
  points[2] = {0.50, 0.62, 0.28};
  points[3] = {0.51, 0.45, 0.26};
  points[4] = {0.51, 0.30, 0.24};
  points[5] = {0.20, 0.47, 0};  // items on the branches
  points[6] = {0.82, 0.37, 0};
  points[7] = {0.30, 0.20, 0};
  points[8] = {0.30, 0.86, 0.30};  // the creature waits at the foot
  points[9] = {0.51, 0.09, 0.14};  // the trophy at the top
  return points;
}

// The section's picture of the info flash: its topic over a friendly scene.
QImage Section_Picture(int n, const QString& topic) {
  const int w = 400, h = 300;
  const Theme& t = Themes[(n - 1) / 3];
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(t.sky);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Sun(p, QPointF(w * 0.85, h * 0.18), h * 0.07);
  Cloud(p, QPointF(w * 0.3, h * 0.15), h * 0.06);
  p.setPen(Qt::NoPen);
  p.setBrush(t.ground);
  p.drawEllipse(QPointF(w * 0.5, h * 1.15), w * 0.8, h * 0.5);
  Tree(p, QPointF(w * 0.2, h * 0.78), h * 0.4, t.accent);
  p.setFont(Font(h / 10));
  p.setPen(QColor(40, 50, 100));
  // A long topic wraps within a box 380 pixels wide and 90 high, centred both ways.
  p.drawText(QRectF(10, h * 0.3, w - 20, h * 0.3), Qt::AlignCenter | Qt::TextWordWrap, topic);
  return img;
}

// Draws a triangle for play and a square for stop. The square runs from 20 to 44, the middle of
// the 64 pixels.
QImage Player_Button(bool play) {
  const int s = 64;
  QImage img(s, s, QImage::Format_RGB32);
  img.fill(QColor(90, 170, 240));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  if (play) p.drawPolygon(QPolygonF({QPointF(22, 16), QPointF(48, 32), QPointF(22, 48)}));
  else p.drawRect(QRectF(20, 20, 24, 24));
  return img;
}

// A topic's place in the list comes from the order of the "osio" lines alone; their course and
// section numbers are not read. The lines must therefore stand course by course, three to each, to
// match the numbering from 1 to 18. Trimming also removes a carriage return left by the split.
QStringList Section_Topics(Course& course) {
  QStringList topics;
  for (const QString& line : course.Sample_Text(u"course/exercises.txt"_qs).split(u'\n')) {
    const QStringList f = line.split(u'|');
    if (f.size() == 4 && f[0].trimmed() == u"osio") topics << f[3].trimmed();
  }
  return topics;
}

void Write_Menu_Pictures(Course& course) {
  QVector<Package_Source_Entry> courses, buttons;
  for (int c = 1; c <= 6; ++c) {
    platform::VbArray<Tree_Point> points;
    // The layouts come from the menu data step, and the path in each course picture runs through
    // their points. If a file can't be read, the step stops before it writes any package.
    if (!Read_Layout_File(course.Data_Dir() + QStringLiteral("L%1.ppd").arg(c), points))
      throw std::runtime_error("the course layouts are written before the course pictures");
    courses.push_back({Path_Of(u"kurssit"_qs, QStringLiteral("L%1.jpg").arg(c)), Jpeg(Course_Picture(c, points))});
  }
  // Numbers 1 to 6 are the plain buttons and 7 to 12 the lit ones, marked with "v". For k = 8 the
  // course is 7 % 6 + 1 = 2, so the entry is kurssi2v.jpg.
  for (int k = 1; k <= 12; ++k)
    buttons.push_back({Path_Of(u"kurssinapit"_qs, QStringLiteral("kurssi%1%2.jpg").arg((k - 1) % 6 + 1).arg(k > 6 ? u"v"_qs : QString())),
                       Jpeg(Course_Button((k - 1) % 6 + 1, k > 6))});
  course.Write(u"kuvat/lkuv.kiz"_qs, Build_Package(courses));
  course.Write(u"kuvat/Lbtns.azz"_qs, Build_Package(buttons));
  course.Write(u"kuvat/paitau.kiz"_qs, Build_Package(QVector<Package_Source_Entry>{
                                           {Path_Of(u"valikko"_qs, u"paitau.jpg"_qs), Jpeg(Face_Placeholder())}}));
  course.Write(u"kuvat/muu.kiz"_qs, Build_Package(QVector<Package_Source_Entry>{
                                        {Path_Of(u"valikko"_qs, u"nt02.jpg"_qs), Jpeg(Ball())},
                                        {Path_Of(u"valikko"_qs, u"play.jpg"_qs), Jpeg(Player_Button(true))},
                                        {Path_Of(u"valikko"_qs, u"stop.jpg"_qs), Jpeg(Player_Button(false))},
                                        {Path_Of(u"valikko"_qs, u"Diplomi1.jpg"_qs), Jpeg(Diploma_Picture())},
                                        {Path_Of(u"valikko"_qs, u"Piilojpg.jpg"_qs), Jpeg(Hidden_Word_Background())}}));

  QVector<Package_Source_Entry> rewards;
  for (int n = 1; n <= 360; ++n) rewards.push_back({Path_Of(u"palkinnot"_qs, QStringLiteral("%1.jpg").arg(n)), Jpeg(Reward(n))});
  course.Write(u"kuvat/jvpkuvat.qal"_qs, Build_Package(rewards));

  QVector<Package_Source_Entry> trophies;
  for (int k = 1; k <= 3; ++k) trophies.push_back({Path_Of(u"pokaalit"_qs, QStringLiteral("Pokaali%1.jpg").arg(k)), Jpeg(Trophy(k))});
  course.Write(u"kuvat/pokaali.kiz"_qs, Build_Package(trophies));

  QVector<Package_Source_Entry> boards{{Path_Of(u"taulut"_qs, u"kirja1.jpg"_qs), Jpeg(Board(false))},
                                       {Path_Of(u"taulut"_qs, u"kirja2.jpg"_qs), Jpeg(Board(true))}};
  for (int n = 1; n <= 18; ++n) {
    // The number is padded to two digits, as in Ruotsi01, unlike the rewards and section pictures,
    // which use the bare number.
    const QString name = QStringLiteral("Ruotsi%1").arg(n, 2, 10, QChar(u'0'));
    boards.push_back({Path_Of(u"taulut"_qs, name + u".jpg"_qs), Jpeg(Tree_Background(n))});
    // The layout is a loose file in kuvat, with the same base name as its picture inside the
    // package.
    course.Write(u"kuvat/"_qs + name + u".ppd"_qs, Layout_File_Bytes(Tree_Layout()));
  }
  course.Write(u"kuvat/Ruotsi.kiz"_qs, Build_Package(boards));

  const QStringList topics = Section_Topics(course);
  QVector<Package_Source_Entry> sections;
  // If there are fewer than eighteen topics, value() returns an empty string, and the remaining
  // pictures are drawn without text.
  for (int n = 1; n <= 18; ++n)
    sections.push_back({Path_Of(u"jaksot"_qs, QStringLiteral("%1.jpg").arg(n)), Jpeg(Section_Picture(n, topics.value(n - 1)))});
  course.Write(u"kuvat/tisku.kiz"_qs, Build_Package(sections));
}

// After the menu data (its course layouts) and the placeholder packages.
Step_Registration step(32, "menu pictures", Write_Menu_Pictures);

}  // namespace
}  // namespace mkcourse
