// Picture packages: the splash, start and look pictures, tiles, random
// pictures, word pictures and metafiles, with the size tables and the index.
#include "picture_packages.h"
#include "image_bytes.h"
#include "crossword_pictures.h"
#include "matching_pictures.h"
#include "dictionary_pictures.h"
#include "help_templates.h"

#include "login_pictures.h"
#include "speed_game_pictures.h"

#include "content/picture_tables.h"
#include "course_builder.h"
#include "platform/emf.h"
#include "platform/wmf.h"

#include <QBuffer>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace mkcourse {
namespace {

// A friendly palette: sky, sun, grass, berry, sea, orange, lilac, mint.
const QColor Palette[] = {QColor(120, 190, 240), QColor(255, 205, 60), QColor(110, 190, 90), QColor(220, 70, 110),
                          QColor(50, 130, 200),  QColor(245, 140, 50), QColor(170, 120, 210), QColor(120, 215, 180)};

// The added 8 brings a negative index back into the table, so any number may be passed: 9 gives
// colour 1 and -1 gives colour 7.
QColor Pal(int i) { return Palette[((i % 8) + 8) % 8]; }

// A new QImage holds undefined pixels, so the ground is filled before anything is drawn on it.
QImage Canvas(int w, int h, const QColor& fill) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(fill);
  return img;
}

// Draws eight rays, one every 45 degrees, then the disc. The painter is left with no pen and a
// yellow brush, so a caller that wants an outline or another colour sets it after the call.
void Sun(QPainter& p, QPointF c, double r) {
  p.setPen(QPen(Pal(1).darker(115), r / 6, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * r * 1.25, c + QPointF(std::cos(a), std::sin(a)) * r * 1.6);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(Pal(1));
  p.drawEllipse(c, r, r);
}

// Both ellipses have their centres below the bottom edge, so only their tops show: at height 240
// the first reaches up to 168.
void Hills(QPainter& p, int w, int h, const QColor& grass) {
  p.setPen(Qt::NoPen);
  p.setBrush(grass.lighter(115));
  p.drawEllipse(QPointF(w * 0.25, h * 1.05), w * 0.5, h * 0.35);
  p.setBrush(grass);
  p.drawEllipse(QPointF(w * 0.8, h * 1.1), w * 0.55, h * 0.38);
}

// The variant sets the lightness of the sky, in three steps, and how far the clouds are moved to
// the right. Variant 5 gives lighter(120) and puts the first cloud at 0.30 of the width.
QImage Scene(int w, int h, int variant, const QString& caption = {}) {
  QImage img = Canvas(w, h, Pal(0).lighter(100 + 10 * (variant % 3)));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Sun(p, QPointF(w * 0.82, h * 0.2), h * 0.08);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  for (int i = 0; i < 3; ++i) {
    const QPointF c(w * (0.15 + 0.25 * i + 0.03 * variant), h * (0.15 + 0.05 * (i % 2)));
    p.drawEllipse(c, w * 0.06, h * 0.04);
    p.drawEllipse(c + QPointF(w * 0.04, -h * 0.02), w * 0.05, h * 0.045);
  }
  Hills(p, w, h, Pal(2));
  if (!caption.isEmpty()) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(h / 8);
    p.setFont(f);
    p.setPen(QColor(40, 60, 120));
    p.drawText(QRect(0, h / 3, w, h / 4), Qt::AlignCenter, caption);
  }
  return img;
}

// Tile 64 is stretched over the gap-fill screens' side column as well as tiled
// behind other panels: a soft wave of light and shade that joins up at its
// edges when tiled and does not blur into blots when stretched.
QImage Soft_Tile(int n) {
  const int s = 64;
  const QColor base = Pal(n).lighter(150);
  QImage img(s, s, QImage::Format_RGB32);
  for (int y = 0; y < s; ++y)
    for (int x = 0; x < s; ++x) {
      // Both angles make one full turn over the 64 pixels, so the wave just past the last pixel
      // equals the wave at the first, and neighbouring tiles meet without a seam.
      const double a = 2 * M_PI * x / s, b = 2 * M_PI * y / s;
      // The shade stays between about 96 and 109 percent; lighter() darkens below 100, so the tile
      // wavers both ways around its base colour.
      const int shade = qRound(100 + 6 * std::sin(a) * std::cos(b) + 3 * std::cos(2 * b));
      img.setPixelColor(x, y, base.lighter(shade));
    }
  return img;
}

// A small pattern tile: dots, stripes, checks or waves in two soft colours.
QImage Tile(int n) {
  if (n == 64) return Soft_Tile(n);
  const int s = 64;
  const QColor base = Pal(n).lighter(150), ink = Pal(n + 3).lighter(120);
  QImage img = Canvas(s, s, base);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  // The pattern follows the number modulo 4 and the colours modulo 8, so stripes, checks and waves
  // come back after eight tiles: 1 and 9 are alike. Only the dots vary further by their radius, 4
  // on tile 4 and 5 on tile 8.
  switch (n % 4) {
    case 0:
      for (int y = 8; y < s; y += 16)
        for (int x = 8; x < s; x += 16) p.drawEllipse(QPointF(x, y), 3 + n % 3, 3 + n % 3);
      break;
    case 1:
      // Each stripe leans right by the full tile height, so the loop begins one tile to the left;
      // otherwise the upper left corner would stay bare.
      for (int x = -s; x < s; x += 16) p.drawPolygon(QPolygonF({QPointF(x, s), QPointF(x + 8, s), QPointF(x + s + 8, 0), QPointF(x + s, 0)}));
      break;
    case 2:
      for (int y = 0; y < s; y += 16)
        for (int x = (y / 16) % 2 * 16; x < s; x += 32) p.drawRect(x, y, 16, 16);
      break;
    default: {
      p.setPen(QPen(ink, 4));
      p.setBrush(Qt::NoBrush);
      for (int y = 8; y < s; y += 16) {
        // The curve has the same height and slope at both edges of the tile, so it runs on
        // smoothly into the next one.
        QPainterPath wave(QPointF(0, y));
        wave.cubicTo(QPointF(16, y - 8), QPointF(16, y + 8), QPointF(32, y));
        wave.cubicTo(QPointF(48, y - 8), QPointF(48, y + 8), QPointF(64, y));
        p.drawPath(wave);
      }
    }
  }
  return img;
}

// A listed word without a drawing of its own: a card with its Finnish name,
// so that the picture never gives the Swedish answer away.
QImage Word_Card(const QString& finnish) {
  const int w = 160, h = 120;
  QImage img = Canvas(w, h, QColor(255, 250, 235));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(60, 60, 60), 3));
  p.setBrush(QColor(230, 240, 255));
  p.drawRoundedRect(QRectF(12, 14, w - 24, h - 28), 12, 12);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(22);
  font.setBold(true);
  p.setFont(font);
  p.drawText(QRectF(16, 18, w - 32, h - 36), Qt::AlignCenter | Qt::TextWordWrap, finnish);
  return img;
}

// Word pictures: one clear object on a pale ground.
QImage Word_Picture(int n) {
  const int w = 160, h = 120;
  QImage img = Canvas(w, h, QColor(255, 250, 235));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(60, 60, 60), 3));
  const QPointF c(w / 2.0, h / 2.0);
  // The case number is the word's place in the drawn list of Sample_Word_Picture plus one, not the
  // word's own number. A figure added here needs its word at the same place there. Any number
  // outside 1..15 gives the umbrella.
  switch (n) {
    case 1: Sun(p, c, 26); break;  // sol
    case 2:                          // hus
      p.setBrush(Pal(3));
      p.drawPolygon(QPolygonF({QPointF(40, 60), QPointF(80, 25), QPointF(120, 60)}));
      p.setBrush(Pal(1).lighter(130));
      p.drawRect(50, 60, 60, 45);
      p.setBrush(Pal(4));
      p.drawRect(72, 78, 16, 27);
      break;
    case 3:  // träd
      p.setBrush(QColor(140, 90, 50));
      p.drawRect(73, 65, 14, 40);
      p.setBrush(Pal(2));
      p.drawEllipse(c + QPointF(0, -15), 35, 35);
      break;
    case 4:  // boll
      p.setBrush(Pal(3));
      p.drawEllipse(c, 35, 35);
      p.setBrush(Qt::white);
      p.drawEllipse(c + QPointF(-10, -12), 8, 8);
      break;
    case 5:  // äpple
      p.setBrush(QColor(220, 40, 40));
      p.drawEllipse(c + QPointF(0, 5), 32, 30);
      p.setBrush(Pal(2));
      p.drawEllipse(c + QPointF(12, -30), 12, 6);
      break;
    case 6:  // fisk
      p.setBrush(Pal(5));
      p.drawEllipse(c, 40, 22);
      p.drawPolygon(QPolygonF({QPointF(118, 60), QPointF(145, 40), QPointF(145, 80)}));
      p.setBrush(Qt::black);
      p.drawEllipse(c + QPointF(-22, -5), 3, 3);
      break;
    case 7:  // bil
      p.setBrush(Pal(4));
      p.drawRoundedRect(30, 50, 100, 35, 8, 8);
      p.drawRoundedRect(50, 30, 55, 25, 6, 6);
      p.setBrush(QColor(40, 40, 40));
      p.drawEllipse(QPointF(55, 88), 12, 12);
      p.drawEllipse(QPointF(108, 88), 12, 12);
      break;
    case 8:  // blomma
      p.setPen(QPen(Pal(2).darker(120), 5));
      p.drawLine(80, 60, 80, 110);
      p.setPen(QPen(QColor(60, 60, 60), 2));
      p.setBrush(Pal(6));
      for (int i = 0; i < 6; ++i)
        p.drawEllipse(QPointF(80 + 20 * std::cos(i * M_PI / 3), 45 + 20 * std::sin(i * M_PI / 3)), 12, 12);
      p.setBrush(Pal(1));
      p.drawEllipse(QPointF(80, 45), 10, 10);
      break;
    case 9: {  // hjärta
      QPainterPath heart;
      heart.moveTo(80, 100);
      heart.cubicTo(20, 60, 40, 15, 80, 40);
      heart.cubicTo(120, 15, 140, 60, 80, 100);
      p.setBrush(QColor(230, 60, 90));
      p.drawPath(heart);
      break;
    }
    case 10: {  // stjärna
      QPolygonF star;
      for (int i = 0; i < 10; ++i) {
        // Outer points of radius 42 alternate with inner ones of 17, 36 degrees apart. The start
        // at -90 degrees points straight up, as y grows downwards; point 1 then lies at -54
        // degrees on the inner circle.
        const double r = i % 2 ? 17 : 42, a = -M_PI / 2 + i * M_PI / 5;
        star << c + QPointF(r * std::cos(a), r * std::sin(a));
      }
      p.setBrush(Pal(1));
      p.drawPolygon(star);
      break;
    }
    case 11:  // måne
      img.fill(QColor(40, 50, 100));
      p.setBrush(QColor(250, 240, 170));
      p.setPen(Qt::NoPen);
      p.drawEllipse(c, 35, 35);
      // The second disc has the colour of the sky and covers the moon's right side, so that a
      // crescent is left; the two colours must stay equal.
      p.setBrush(QColor(40, 50, 100));
      p.drawEllipse(c + QPointF(16, -8), 32, 32);
      break;
    case 12:  // båt
      p.setBrush(Pal(4).lighter(140));
      p.drawRect(0, 90, w, 30);
      p.setBrush(Pal(5));
      p.drawPolygon(QPolygonF({QPointF(35, 80), QPointF(125, 80), QPointF(110, 98), QPointF(50, 98)}));
      p.setBrush(Qt::white);
      p.drawPolygon(QPolygonF({QPointF(82, 20), QPointF(82, 75), QPointF(125, 75)}));
      break;
    case 13:  // katt
      p.setBrush(QColor(150, 150, 150));
      p.drawEllipse(c + QPointF(0, 10), 30, 28);
      p.drawPolygon(QPolygonF({QPointF(55, 55), QPointF(60, 25), QPointF(75, 45)}));
      p.drawPolygon(QPolygonF({QPointF(105, 55), QPointF(100, 25), QPointF(85, 45)}));
      p.setBrush(Pal(2));
      p.drawEllipse(c + QPointF(-11, 2), 5, 5);
      p.drawEllipse(c + QPointF(11, 2), 5, 5);
      break;
    case 14:  // bok
      p.setBrush(Pal(6));
      p.drawRect(40, 25, 80, 75);
      p.setBrush(Qt::white);
      p.drawRect(48, 32, 64, 20);
      break;
    case 15:  // glass
      p.setBrush(QColor(230, 180, 110));
      p.drawPolygon(QPolygonF({QPointF(60, 55), QPointF(100, 55), QPointF(80, 110)}));
      p.setBrush(QColor(250, 170, 200));
      p.drawEllipse(QPointF(80, 45), 24, 22);
      break;
    default:  // paraply
      p.setBrush(Pal(7));
      // Qt counts these angles in sixteenths of a degree, counter-clockwise from three o'clock. A
      // half turn from 0 is the upper half, the canopy; the one from 180 degrees is the lower
      // half, the hook of the handle.
      p.drawChord(QRectF(30, 20, 100, 70), 0, 180 * 16);
      p.setPen(QPen(QColor(60, 60, 60), 4));
      p.drawLine(80, 55, 80, 100);
      p.drawArc(QRectF(80, 92, 14, 14), 180 * 16, 180 * 16);
      break;
  }
  return img;
}

// Metafile pictures of the program: plain figures in the metafile subset.
QByteArray Metafile_Picture(int n) {
  platform::WmfWriter w(200, 150);
  const int ground = w.Create_Brush(0, 0xE0F8FF);  // &HBBGGRR: pale yellow
  const int noPen = w.Create_Pen(5, 0, 0);
  w.Select(noPen);
  w.Select(ground);
  // A metafile rectangle leaves out its right and bottom edges, so the ground is given one unit
  // more than the 200 by 150 picture. It is drawn with the empty pen to have no outline.
  w.Rectangle(0, 0, 201, 151);
  const int pen = w.Create_Pen(0, 3, 0x404040);
  w.Select(pen);
  // These are Pal(1) to Pal(6) with the bytes in blue, green, red order: 0x3CCDFF is red 255,
  // green 205, blue 60. A change of the palette has to be repeated here by hand.
  const std::uint32_t colours[] = {0x3CCDFF, 0x5ABE6E, 0x6E46DC, 0xC88232, 0x328CF5, 0xD278AA};
  // Numbers count from 1, and 0 would index before the table. Colour and figure use the same
  // remainder, so 7 would look like 1 but for the number written on it.
  const int fill = w.Create_Brush(0, colours[(n - 1) % 6]);
  w.Select(fill);
  switch ((n - 1) % 6) {
    case 0: w.Ellipse(50, 25, 150, 125); break;
    case 1: w.Rectangle(40, 30, 160, 120); break;
    case 2: w.Polygon({{100, 15}, {170, 130}, {30, 130}}); break;
    case 3: w.Round_Rect(30, 35, 170, 115, 30, 30); break;
    case 4: w.Polygon({{100, 15}, {120, 60}, {170, 65}, {130, 95}, {145, 140}, {100, 115}, {55, 140}, {70, 95}, {30, 65}, {80, 60}}); break;
    default:
      w.Ellipse(40, 40, 100, 100);
      w.Ellipse(100, 40, 160, 100);
      w.Polyline({{20, 130}, {60, 115}, {100, 130}, {140, 115}, {180, 130}});
      break;
  }
  const int font = w.Create_Font(-22, 700, false, QStringLiteral("DejaVu Sans"));
  w.Select(font);
  w.Set_Bk_Mode(1);
  w.Set_Text_Color(0x603C28);
  w.Text_Out(8, 4, QString::number(n));
  return w.Placeable();
}

// A smiling speaker of the dialogues: face, hair and shirt by the portrait number.
QImage Portrait(int n) {
  const int w = 240, h = 240;
  QImage img = Canvas(w, h, Pal(n + 4).lighter(160));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor skins[] = {QColor(250, 215, 185), QColor(235, 190, 150), QColor(200, 150, 110)};
  const QColor hairs[] = {QColor(230, 190, 90), QColor(120, 70, 40), QColor(60, 40, 30), QColor(200, 90, 40)};
  const QColor skin = skins[n % 3];
  const QColor hair = hairs[n % 4];
  const bool longHair = n % 2 == 1;
  p.setPen(Qt::NoPen);
  // Long hair goes under the shirt and the face, which cover its middle, so that it shows around
  // the head. The fringe is drawn after the face for the opposite reason.
  if (longHair) {
    p.setBrush(hair);
    p.drawRoundedRect(QRectF(w * 0.22, h * 0.2, w * 0.56, h * 0.62), 40, 40);
  }
  p.setBrush(Pal(n));
  p.drawEllipse(QPointF(w * 0.5, h * 1.08), w * 0.42, h * 0.3);
  p.setBrush(skin);
  p.drawEllipse(QPointF(w * 0.5, h * 0.46), w * 0.25, h * 0.28);
  p.setBrush(hair);
  QPainterPath fringe;
  fringe.moveTo(w * 0.25, h * 0.42);
  fringe.cubicTo(w * 0.25, h * 0.1, w * 0.75, h * 0.1, w * 0.75, h * 0.42);
  fringe.cubicTo(w * 0.62, h * 0.3, w * 0.4, h * 0.3, w * 0.25, h * 0.42);
  p.drawPath(fringe);
  p.setBrush(QColor(40, 40, 60));
  p.drawEllipse(QPointF(w * 0.41, h * 0.46), w * 0.025, h * 0.032);
  p.drawEllipse(QPointF(w * 0.59, h * 0.46), w * 0.025, h * 0.032);
  p.setBrush(QColor(255, 150, 150, 150));
  p.drawEllipse(QPointF(w * 0.35, h * 0.56), w * 0.045, h * 0.03);
  p.drawEllipse(QPointF(w * 0.65, h * 0.56), w * 0.045, h * 0.03);
  p.setPen(QPen(QColor(170, 60, 60), 5, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(w * 0.4, h * 0.5, w * 0.2, h * 0.14), 200 * 16, 140 * 16);
  return img;
}

QString Path_Of(const QString& folder, const QString& name) { return u"kuvat\\"_qs + folder + u'\\' + name; }

// The hidden pictures of the hidden-word exercises: big, friendly shapes that
// the found words uncover piece by piece. 7: balloons of many colours; 307: a
// train by the sea on the way to Stockholm.
QImage Hidden_Picture(int exercise) {
  const int w = 480, h = 480;
  QImage img = Canvas(w, h, QColor(150, 205, 245));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  if (exercise == 7) {
    Sun(p, QPointF(w * 0.15, h * 0.15), h * 0.07);
    const QColor colours[] = {QColor(220, 40, 50), QColor(40, 90, 220), QColor(250, 210, 40), QColor(60, 170, 70),
                              QColor(250, 250, 250), QColor(40, 40, 40), QColor(140, 90, 50), QColor(250, 150, 190)};
    for (int i = 0; i < 8; ++i) {
      // Four columns in two rows: balloon 5 is in column 1 of row 1, at 0.39 of the width and 0.6
      // of the height, about (187, 288).
      const QPointF c(w * (0.18 + 0.21 * (i % 4)), h * (0.3 + 0.3 * (i / 4)));
      p.setPen(QPen(QColor(80, 80, 80), 3));
      // All strings meet at one point near the bottom. The lower row is drawn after the upper, so
      // the strings from above pass behind its balloons.
      p.drawLine(c + QPointF(0, h * 0.1), QPointF(w * 0.5, h * 0.95));
      p.setPen(QPen(QColor(60, 60, 60), 2));
      p.setBrush(colours[i]);
      p.drawEllipse(c, w * 0.085, h * 0.1);
    }
    return img;
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 110, 190));  // the sea
  p.drawRect(QRectF(0, h * 0.62, w, h * 0.38));
  p.setBrush(QColor(250, 250, 250));
  p.drawPolygon(QPolygonF({QPointF(w * 0.62, h * 0.6), QPointF(w * 0.92, h * 0.6), QPointF(w * 0.86, h * 0.68),
                           QPointF(w * 0.66, h * 0.68)}));
  Sun(p, QPointF(w * 0.82, h * 0.16), h * 0.07);
  p.setBrush(QColor(90, 90, 90));  // the rails
  p.drawRect(QRectF(0, h * 0.56, w, h * 0.03));
  for (int car = 0; car < 3; ++car) {
    const double x = w * (0.06 + 0.27 * car);
    p.setBrush(car == 0 ? QColor(220, 50, 50) : QColor(240, 180, 40));
    p.drawRoundedRect(QRectF(x, h * 0.36, w * 0.24, h * 0.18), 12, 12);
    p.setBrush(QColor(200, 235, 255));
    p.drawRect(QRectF(x + w * 0.03, h * 0.39, w * 0.07, h * 0.06));
    p.drawRect(QRectF(x + w * 0.13, h * 0.39, w * 0.07, h * 0.06));
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(QPointF(x + w * 0.05, h * 0.55), w * 0.03, w * 0.03);
    p.drawEllipse(QPointF(x + w * 0.19, h * 0.55), w * 0.03, w * 0.03);
  }
  return img;
}

// The hidden-word sign: a wooden board whose light middle holds the letter grid
// (the screen puts the grid 8.5 % in from the left, 5.5 % down, 83 % wide).
QByteArray Hidden_Word_Sign() {
  const int W = 1000, H = 1000;
  platform::EmfWriter w(W, H);
  const int darkPen = w.Create_Pen(0, 12, 0x1E3C5A), wood = w.Create_Brush(0, 0x2E64A0);
  w.Select(static_cast<std::uint32_t>(darkPen));
  w.Select(static_cast<std::uint32_t>(wood));
  w.Rectangle(0, 0, W, H);
  const int plankPen = w.Create_Pen(0, 6, 0x24507E);
  w.Select(static_cast<std::uint32_t>(plankPen));
  // Four lines make five planks. The light board is drawn afterwards and covers the lines from 70
  // to 930, so they show only at the sides.
  for (int y = 200; y < H; y += 200) {
    w.Move_To(30, y);
    w.Line_To(W - 30, y);
  }
  const int board = w.Create_Brush(0, 0x9CD2F0), framePen = w.Create_Pen(0, 8, 0x1E3C5A);
  w.Select(static_cast<std::uint32_t>(framePen));
  w.Select(static_cast<std::uint32_t>(board));
  // With 1000 units each way, 8.5 % is 85. The grid thus runs from 85 to 915 and starts at 55,
  // which leaves it a margin of 15 on the left, top and right.
  w.Rectangle(70, 40, 930, 900);
  const int nail = w.Create_Brush(0, 0x505050);
  w.Select(static_cast<std::uint32_t>(nail));
  for (const QPoint c : {QPoint(38, 38), QPoint(W - 38, 38), QPoint(38, H - 38), QPoint(W - 38, H - 38)})
    w.Ellipse(c.x() - 14, c.y() - 14, c.x() + 14, c.y() + 14);
  return w.Bytes();
}

// Makes one scene for each name, with the variant counting up from firstVariant. Series whose
// ranges meet share pictures: vj2 and tj1 are both variant 5.
QVector<Package_Source_Entry> Jpegs(const QString& folder, const QStringList& names, int w, int h, int firstVariant) {
  QVector<Package_Source_Entry> out;
  for (int i = 0; i < names.size(); ++i)
    out.push_back({Path_Of(folder, names[i]), Jpeg(Scene(w, h, firstVariant + i))});
  return out;
}

// Both ends are included and the numbers are not padded: 1 to 3 gives vj1.jpg, vj2.jpg and
// vj3.jpg.
QStringList Numbered(const QString& prefix, int from, int to, const QString& suffix) {
  QStringList out;
  for (int i = from; i <= to; ++i) out << prefix + QString::number(i) + suffix;
  return out;
}

}  // namespace

// Builds the packages in memory and leaves the writing to Write_Picture_Packages. The exercises
// and the word list are read from the default sample folder on every call, and a bad word list
// throws.
QVector<Sample_Package> Sample_Picture_Packages(const QString& code) {
  QVector<Sample_Package> out;
  out.push_back({u"S"_qs + code + u".KIZ"_qs, {{Path_Of(u"alku"_qs, u"StartTausta.jpg"_qs),
                                              Jpeg(Scene(640, 480, 0, u"Kivo-Lumora"_qs))}}});
  out.push_back(Sample_Login_Package(code));

  Sample_Package vj{u"VJ"_qs + code + u".KIZ"_qs, {}};
  // The pictures of the gap texts' embedded objects: the object's word picture under the object's picture name.
  for (const QFileInfo& file : QDir(QDir(Default_Sample_Dir()).filePath(u"exercises"_qs)).entryInfoList({u"*.json"_qs}, QDir::Files, QDir::Name)) {
    QFile f(file.filePath());
    // An exercise file that cannot be opened is passed over; one without an objects list adds no
    // pictures, as Qt then gives an empty array.
    if (!f.open(QIODevice::ReadOnly)) continue;
    for (const QJsonValue& v : QJsonDocument::fromJson(f.readAll()).object().value(u"objects").toArray()) {
      const QJsonObject o = v.toObject();
      // An object whose word number is not in the list adds nothing. A missing word field reads as
      // 0, which cannot match either, since the list takes numbers from 1 up.
      for (const Sample_Word& word : Sample_Words(Default_Sample_Dir()))
        if (word.number == o.value(u"word").toInt())
          vj.entries.push_back({Path_Of(u"vj"_qs, o.value(u"picture").toString() + u".jpg"_qs), Jpeg(Sample_Word_Picture(word))});
    }
  }
  // Not last: the name search of the text pictures passes over the entry after the last line end.
  vj.entries += Jpegs(u"vj"_qs, Numbered(u"vj"_qs, 1, 3, u".jpg"_qs), 320, 240, 4);
  out.push_back(vj);
  out.push_back({u"TJ"_qs + code + u".KIZ"_qs, Jpegs(u"tj"_qs, Numbered(u"tj"_qs, 1, 3, u".jpg"_qs), 320, 240, 5)});
  Sample_Package hidden{u"PIILO"_qs + code + u".KIZ"_qs, Jpegs(u"piilo"_qs, Numbered(QString(), 1, 3, u".jpg"_qs), 320, 240, 6)};
  // These files are named by the exercise number, and Sample_Picture_Index has the same two
  // numbers under PIILO. A number added here gets the train unless Hidden_Picture is given a
  // drawing for it.
  for (int exercise : {7, 307})
    hidden.entries.push_back({Path_Of(u"piilo"_qs, QString::number(exercise) + u".jpg"_qs), Jpeg(Hidden_Picture(exercise))});
  out.push_back(hidden);
  Sample_Package portraits{u"dialogi.kiz"_qs, {}};
  for (int i = 1; i <= 6; ++i)
    portraits.entries.push_back({Path_Of(u"dialogi"_qs, QString::number(i) + u".jpg"_qs), Jpeg(Portrait(i))});
  out.push_back(portraits);
  out.push_back(Sample_About_Package());
  out.push_back({u"taustat.ptz"_qs, Jpegs(u"taustat"_qs, Numbered(u"tausta"_qs, 1, 10, u".jpg"_qs), 400, 300, 10)});
  out.push_back({u"talvi.ptz"_qs, Jpegs(u"talvi"_qs, Numbered(u"talvi"_qs, 1, 10, u".jpg"_qs), 400, 300, 40)});
  out.push_back({u"AukPin.KIZ"_qs, Jpegs(u"aukko"_qs, Numbered(u"aukpin"_qs, 1, 5, u".jpg"_qs), 200, 150, 20)});
  out.push_back({u"PalPin.KIZ"_qs, Jpegs(u"palaute"_qs, Numbered(u"palpin"_qs, 1, 5, u".jpg"_qs), 200, 150, 25)});

  Sample_Package pin{u"pin.kiz"_qs, {}};
  for (int i = 1; i <= Sample_Tile_Count; ++i)
    pin.entries.push_back({Path_Of(u"pinnat"_qs, QStringLiteral("pin%1.jpg").arg(i, 3, 10, QChar(u'0'))), Jpeg(Tile(i))});
  out.push_back(pin);
  out.push_back(Sample_Speed_Game_Package());

  // The word pictures in the order of their numbers; Word_Picture_Slots puts each at its number.
  Sample_Package pw{u"PW.KIZ"_qs, {}};
  // The word list accepts the default picture's number, but such a word is left out here and in
  // both size tables.
  for (const Sample_Word& word : Sample_Words(Default_Sample_Dir()))
    if (word.number != Help_Default_Picture)
      pw.entries.push_back({Path_Of(u"sanat"_qs, QStringLiteral("%1.jpg").arg(word.number, 4, 10, QChar(u'0'))),
                            Jpeg(Sample_Word_Picture(word))});
  out.push_back(pw);

  Sample_Package app{u"Sovellus.KIZ"_qs, {}};
  for (int i = 1; i <= 6; ++i) app.entries.push_back({Path_Of(u"sovellus"_qs, Numbered_Metafile_Name(u"WS"_qs, i)), Metafile_Picture(i)});
  out.push_back(app);
  return out;
}

// The names match the file names in PW.KIZ without their folder, so word 12 is 0012.jpg. The size
// is stated and not measured, so a change of size in Word_Picture or Word_Card must be repeated
// here.
QVector<Named_Picture_Size> Sample_Named_Picture_Sizes() {
  QVector<Named_Picture_Size> out;
  for (const Sample_Word& word : Sample_Words(Default_Sample_Dir()))
    if (word.number != Help_Default_Picture)
      out.push_back({QStringLiteral("%1.jpg").arg(word.number, 4, 10, QChar(u'0')), 160, 120});
  return out;
}

// The place in the list is the picture's number, so place 0 is filled with an empty size. With
// words 2 and 5 the list has six places, of which 2 and 5 get 160 by 120.
QVector<Picture_Size> Sample_Numbered_Picture_Sizes() {
  QVector<Picture_Size> out{{0, 0}};
  int last = 0;
  for (const Sample_Word& word : Sample_Words(Default_Sample_Dir()))
    if (word.number != Help_Default_Picture) last = std::max(last, word.number);
  // Numbers without a word keep an empty size.
  for (int i = 1; i <= last; ++i) out.push_back({0, 0});
  for (const Sample_Word& word : Sample_Words(Default_Sample_Dir()))
    if (word.number != Help_Default_Picture) out[word.number] = {160, 120};
  return out;
}

QVector<Sample_Word> Sample_Words_From_Text(const QString& text) {
  QVector<Sample_Word> out;
  const QStringList lines = text.split(u'\n');
  // Blank lines and comments are counted too, so the number in an error is the one an editor
  // shows.
  for (int n = 0; n < lines.size(); ++n) {
    // Trimming also takes away the CR of a CR LF line end, which splitting at LF leaves behind.
    const QString line = lines[n].trimmed();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    QStringList f = line.split(u'|');
    for (QString& part : f) part = part.trimmed();
    auto bad = [n](const QString& why) {
      throw std::runtime_error(QStringLiteral("words/sanakuvat.txt line %1: %2").arg(n + 1).arg(why).toStdString());
    };
    bool ok = false;
    const int number = f.value(0).toInt(&ok);
    // The number of fields is tested first, so the other two are read only when they exist. As bad
    // always throws, the code below can count on three filled fields: "3 | hus" has two and stops
    // here.
    if (f.size() != 3 || !ok || f[1].isEmpty() || f[2].isEmpty()) bad(QStringLiteral("not \"number | Swedish | Finnish\""));
    if (number < 1 || number > Help_Default_Picture) bad(QStringLiteral("number out of 1..%1").arg(Help_Default_Picture));
    for (const Sample_Word& w : out)
      if (w.number == number) bad(QStringLiteral("number %1 is given to %2 already").arg(number).arg(w.swedish));
    out.push_back({number, f[1], f[2]});
  }
  return out;
}

QVector<Sample_Word> Sample_Words(const QString& sampleDir) {
  QFile file(sampleDir + QStringLiteral("/words/sanakuvat.txt"));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("missing sample source words/sanakuvat.txt");
  return Sample_Words_From_Text(QString::fromUtf8(file.readAll()));
}

// Looks for a drawing by number in three lists, then for one by the Swedish word, and falls back
// to a card with the Finnish name. A number found in those lists wins even when its word is among
// the figures here.
QImage Sample_Word_Picture(const Sample_Word& word) {
  // The figures drawn so far, by the words they show.
  static const QStringList drawn = {u"sol"_qs,    u"hus"_qs,     u"träd"_qs, u"boll"_qs,  u"äpple"_qs, u"fisk"_qs,
                                    u"bil"_qs,    u"blomma"_qs,  u"hjärta"_qs, u"stjärna"_qs, u"måne"_qs, u"båt"_qs,
                                    u"katt"_qs,   u"bok"_qs,     u"glass"_qs, u"paraply"_qs};
  // The dictionary's and the crossword's words are drawn by their numbers.
  for (const auto& [number, image] : Dictionary_Word_Pictures())
    if (number == word.number) return image;
  for (const auto& [number, image] : Crossword_Word_Pictures())
    if (number == word.number) return image;
  for (const auto& [number, image] : Matching_Word_Pictures())
    if (number == word.number) return image;
  // The match is exact, with case: "sol" is at place 0 and becomes figure 1, while "Sol" would get
  // a card.
  const qsizetype figure = drawn.indexOf(word.swedish);
  // A word not found gives -1, which must not reach Word_Picture: plus one it is 0, and the
  // default case would draw an umbrella.
  return figure >= 0 ? Word_Picture(static_cast<int>(figure) + 1) : Word_Card(word.finnish);
}

// Several numbers may share a picture: 2, 15 and 17 all give tj2.
QVector<Picture_Index_Entry> Sample_Picture_Index() {
  return {{1, u"tj1"_qs}, {2, u"tj2"_qs}, {3, u"tj3"_qs}, {15, u"tj2"_qs}, {7, u"PIILO"_qs}, {8, u"tj3"_qs}, {17, u"tj2"_qs}, {307, u"PIILO"_qs}};
}

namespace {

void Write_Picture_Packages(Course& course) {
  // For PW.KIZ only the file name is taken from this list; its entries are set aside and those of
  // Word_Picture_Slots are packed instead.
  for (const Sample_Package& package : Sample_Picture_Packages(course.Product_Code())) {
    // The word pictures also hold the help view's default picture at its own number.
    const QByteArray bytes = package.file == u"PW.KIZ"_qs ? Build_Package(Word_Picture_Slots(course.Product_Code()))
                                                          : Build_Package(package.entries);
    course.Write(u"kuvat/"_qs + package.file, bytes);
  }
  course.Write(u"data/"_qs + course.Product_Code() + u".vk"_qs, Build_Named_Picture_Sizes(Sample_Named_Picture_Sizes()));
  course.Write(u"data/wmf.kk"_qs, Build_Numbered_Picture_Sizes(Sample_Numbered_Picture_Sizes()));
  course.Write(u"data/kuv"_qs + course.Product_Code() + u".khk"_qs, Build_Picture_Index(Sample_Picture_Index()));
  course.Write(u"kuvat/Piilokyltti.emf"_qs, Hidden_Word_Sign());
}

// Building this object as the program starts is what registers the step; nothing here calls
// Write_Picture_Packages directly.
Step_Registration step(30, "picture packages", Write_Picture_Packages);

}  // namespace
}  // namespace mkcourse
