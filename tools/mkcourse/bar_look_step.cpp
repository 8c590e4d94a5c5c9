// The bar look: a deep blue button strip with glossy rounded buttons, a lighter
// infobar with a dark text field and gauge, a blue caption bar, and an icon
// strip whose pictures show what each button does. The pieces sit where the
// bar tables expect them.
#include "bar_look_packages.h"

#include "course_builder.h"
#include "image_bytes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace mkcourse {
namespace {

// Paints the bar pictures in a blue and a green look, and a Swedish flag, and packs them into
// three packages that the registered step writes under kuvat/. The drawing functions share the
// file-level colours, which hold no valid value until Use_Colours has run. For each look the
// colours are set, the icons, mask and strips are drawn and encoded, and blue is put back, which
// the flag drawn last depends on. Positions inside the strips are fixed pixel columns, so moving a
// piece means changing whatever cuts it out as well.
QByteArray Encoded(const QImage& image, const char* format) { return Look_Image_Bytes(image, format, 95); }

// The colours of the look.
// The colours of the bar look being drawn: blue, or green for the second look.
QColor Strip_Top, Strip_Bottom, Info_Top, Info_Bottom, Caption_Top, Caption_Bottom, Face_Light, Face_Dark;

// Both branches set all eight colours. One left out of a branch would keep the value of the look
// drawn before.
void Use_Colours(bool green) {
  if (!green) {
    Strip_Top = {58, 104, 186}, Strip_Bottom = {18, 44, 108};
    Info_Top = {116, 162, 226}, Info_Bottom = {70, 116, 196};
    Caption_Top = {40, 86, 170}, Caption_Bottom = {16, 40, 104};
    Face_Light = {226, 240, 255}, Face_Dark = {150, 190, 240};
  } else {
    Strip_Top = {60, 170, 80}, Strip_Bottom = {16, 96, 36};
    Info_Top = {130, 210, 130}, Info_Bottom = {76, 170, 90};
    Caption_Top = {40, 150, 70}, Caption_Bottom = {14, 86, 30};
    Face_Light = {230, 255, 230}, Face_Dark = {150, 225, 160};
  }
}
// These two stay the same in both looks.
const QColor Field_Dark(14, 30, 70);
const QColor Ink(30, 40, 60);

// Blends channel by channel: t = 0 gives a, t = 1 gives b. Nothing is clamped here, so callers
// keep t between 0 and 1.
QColor Mix(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                          a.blueF() + (b.blueF() - a.blueF()) * t);
}

// A vertical gradient, the same in every column so that pieces tile and stretch cleanly.
void Vertical(QImage& img, const QRect& r, const QColor& top, const QColor& bottom) {
  // The blend follows the row's place in the whole image, not in r, so a piece repainted later
  // lines up with its surroundings: row 26 of a 53-row strip is 26/52, exactly halfway. The max
  // avoids dividing by zero in a one-row image. QRect's right and bottom are the last pixels
  // inside, hence the <= in both loops.
  for (int y = r.top(); y <= r.bottom(); ++y) {
    const QColor c = Mix(top, bottom, double(y) / std::max(1, img.height() - 1));
    for (int x = r.left(); x <= r.right(); ++x) img.setPixelColor(x, y, c);
  }
}

// Columns 0 to 56 hold the raised face, the pressed one follows from 57, and the end caps fill 248
// to 262 and 263 to 277. The columns between faces and caps stay bare gradient under the light top
// edge.
QImage Bar_Strip() {
  QImage img(278, 53, QImage::Format_RGB32);
  Vertical(img, img.rect(), Strip_Top, Strip_Bottom);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // A light top edge along the whole strip.
  p.fillRect(QRect(0, 0, 278, 1), Strip_Top.lighter(140));
  // Button faces, up and pressed.
  for (int pressed = 0; pressed < 2; ++pressed) {
    // The pressed face sits one pixel further right and down within its cell: it starts at x 61.5,
    // y 2.5, the raised one at x 3.5, y 1.5.
    const QRectF face(pressed * 57 + 3.5 + pressed, 1.5 + pressed, 49, 47);
    QLinearGradient g(face.topLeft(), face.bottomLeft());
    // Light above dark looks raised; the pressed face turns this round and so looks sunk.
    g.setColorAt(0, pressed ? Face_Dark : Face_Light);
    g.setColorAt(1, pressed ? Face_Light.darker(110) : Face_Dark);
    p.setPen(QPen(QColor(10, 26, 70), 1.5));
    p.setBrush(g);
    p.drawRoundedRect(face, 10, 10);
    if (!pressed) {
      p.setPen(QPen(QColor(255, 255, 255, 150), 1.5));
      p.setBrush(Qt::NoBrush);
      p.drawRoundedRect(face.adjusted(2, 2, -2, -2), 8, 8);
    }
  }
  // The two ends: a rounded cap with a light rim.
  for (int right = 0; right < 2; ++right) {
    const int x0 = right ? 263 : 248;
    // Top and bottom colours are swapped so the cap stands out from the strip. This also paints
    // over the light top edge drawn earlier, so the caps have none.
    Vertical(img, QRect(x0, 0, 15, 53), Strip_Bottom, Strip_Top);
    p.setPen(QPen(Strip_Top.lighter(150), 2));
    // Mirrors the rim: column 251 on the left and 274 on the right, each 3 columns in from the
    // cap's outer side.
    const int edge = right ? x0 + 11 : x0 + 3;
    p.drawLine(edge, 4, edge, 48);
  }
  return img;
}

QImage Info_Strip() {
  // Pieces from left to right: separator around column 9, ends at 47 and 62, info icons at 77 and
  // 93, field rims at 109 and 120, field middle at 131. The rest is plain gradient.
  QImage img(170, 41, QImage::Format_RGB32);
  Vertical(img, img.rect(), Info_Top, Info_Bottom);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Separator: a faint groove in the middle column, so that it also stretches
  // quietly over a hidden result display.
  for (int y = 6; y < 35; ++y) img.setPixelColor(9, y, Mix(Info_Top, Info_Bottom, y / 40.0).darker(112));
  // Ends.
  for (int right = 0; right < 2; ++right) {
    const int x0 = right ? 62 : 47;
    Vertical(img, QRect(x0, 0, 15, 41), Info_Bottom, Info_Top);
    p.fillRect(QRect(right ? x0 + 11 : x0 + 3, 3, 2, 35), Info_Top.lighter(140));
  }
  // The info icon: a round "i", dim and lit.
  for (int lit = 0; lit < 2; ++lit) {
    // Each icon has a 16-pixel cell, so the centres are at x 85 and 101. Radius 7 plus half the
    // pen keeps a circle inside its cell.
    const QPointF c(77 + 16 * lit + 8, 24);
    p.setPen(QPen(lit ? QColor(150, 100, 0) : QColor(60, 80, 120), 1));
    p.setBrush(lit ? QColor(255, 214, 40) : QColor(160, 180, 210));
    p.drawEllipse(c, 7, 7);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(lit ? QColor(90, 50, 0) : QColor(60, 80, 120));
    p.drawText(QRectF(c.x() - 7, c.y() - 7, 14, 14), Qt::AlignCenter, QStringLiteral("i"));
  }
  // The text field: rims and a dark middle from y 13 to 38.
  const QRect field(0, 13, 0, 26);
  p.setPen(Qt::NoPen);
  p.setBrush(Field_Dark);
  // The middle is two identical columns, so it can be stretched to any width. Only the vertical
  // extent of field is used; its width is 0.
  p.fillRect(QRect(131, field.top(), 2, field.height()), Field_Dark);
  p.fillRect(QRect(131, field.top(), 2, 1), Field_Dark.darker(200));
  p.fillRect(QRect(131, field.bottom(), 2, 1), Info_Top.lighter(130));
  for (int right = 0; right < 2; ++right) {
    const int x0 = right ? 120 : 109;
    QPainterPath rim;
    // The box is 22 wide but the clip below keeps 11 columns, so each rim shows one rounded side.
    // Without the clip the left box would run on to x 132, over the right rim and the middle, and
    // the right box would start at 108, over the left rim.
    const QRectF box(right ? x0 - 12 : x0 + 1, field.top(), 22, field.height());
    rim.addRoundedRect(box, 7, 7);
    // The saved state takes the clip off again after each rim.
    p.save();
    p.setClipRect(QRect(x0, 0, 11, 41));
    p.setPen(QPen(Info_Top.lighter(130), 1));
    p.setBrush(Field_Dark);
    p.drawPath(rim);
    p.restore();
  }
  return img;
}

QImage Caption_Strip() {
  QImage img(121, 40, QImage::Format_RGB32);
  Vertical(img, img.rect(), Caption_Top, Caption_Bottom);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  for (int object = 0; object < 3; ++object)
    for (int pressed = 0; pressed < 2; ++pressed) {
      // Six cells of 20 pixels follow a first column, raised before pressed for each button. The
      // pressed third button starts at 1 + 80 + 20 = 101, and its box ends at 120.5, just inside
      // the 121 columns.
      const int x0 = 1 + object * 40 + pressed * 20;
      const QRectF box(x0 + 1.5 + pressed, 11.5 + pressed, 17, 17);
      const QColor base = object == 2 ? QColor(220, 70, 60) : QColor(110, 160, 230);
      p.setPen(QPen(QColor(10, 20, 60), 1));
      p.setBrush(pressed ? base.darker(130) : base);
      p.drawRoundedRect(box, 4, 4);
      p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
      // The signs are placed from the box centre, so they shift along with the pressed box.
      const QPointF c = box.center();
      if (object == 0) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        f.setPixelSize(13);
        p.setFont(f);
        p.drawText(box, Qt::AlignCenter, QStringLiteral("?"));
      } else if (object == 1) {
        p.drawLine(c + QPointF(-4.5, 4), c + QPointF(4.5, 4));
      } else {
        p.drawLine(c + QPointF(-4, -4), c + QPointF(4, 4));
        p.drawLine(c + QPointF(4, -4), c + QPointF(-4, 4));
      }
    }
  return img;
}

// The Swedish flag, on the caption bar's own colours so it sits on any row 6 to 33.
QImage Swedish_Flag() {
  QImage img(52, 28, QImage::Format_RGB32);
  for (int y = 0; y < 28; ++y) {
    // Row y takes the colour of caption row y + 6; 39 is the last row of the 40-row caption strip.
    // A change to that strip's height has to be repeated here.
    const QColor c = Mix(Caption_Top, Caption_Bottom, double(y + 6) / 39);
    for (int x = 0; x < 52; ++x) img.setPixelColor(x, y, c);
  }
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // 40 by 25 keeps the flag's 16:10 proportions.
  const QRectF flag(7, 2, 40, 25);
  p.setPen(QPen(QColor(10, 20, 50), 1));
  p.setBrush(QColor(0, 106, 167));
  p.drawRoundedRect(flag, 2, 2);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(254, 204, 0));
  // The half pixel left at each end keeps the yellow bars from covering the outline.
  p.drawRect(QRectF(flag.left() + 12, flag.top() + 0.5, 5, flag.height() - 1));
  p.drawRect(QRectF(flag.left() + 0.5, flag.top() + 10, flag.width() - 1, 5));
  return img;
}

// One icon drawn with antialiasing into a transparent cell.
using Icon_Painter = void (*)(QPainter&);

// Sets pen and brush for what is drawn next. Icon painters work in a 41-pixel cell whose centre is
// 20.5, and call this again for each new fill.
void Outline(QPainter& p, const QColor& fill) {
  p.setPen(QPen(Ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(fill);
}

void Back_Arrow(QPainter& p) {
  Outline(p, QColor(70, 190, 80));
  p.drawPolygon(QPolygonF({QPointF(4, 20.5), QPointF(19, 6), QPointF(19, 14), QPointF(36, 14), QPointF(36, 27),
                           QPointF(19, 27), QPointF(19, 35)}));
}

void Question(QPainter& p) {
  Outline(p, QColor(255, 200, 40));
  QPainterPath bubble;
  bubble.addEllipse(QRectF(3, 3, 35, 30));
  bubble.moveTo(10, 28);
  bubble.lineTo(6, 38);
  bubble.lineTo(18, 32);
  // simplified() merges ellipse and tail into one outline. Drawn as they are, the ellipse's edge
  // would cross the tail, and the odd-even fill would leave their overlap empty.
  p.drawPath(bubble.simplified());
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setBold(true);
  f.setPixelSize(24);
  p.setFont(f);
  p.setPen(Ink);
  p.drawText(QRectF(3, 3, 35, 30), Qt::AlignCenter, QStringLiteral("?"));
}

void Book(QPainter& p, const QColor& cover, const QString& label) {
  Outline(p, Qt::white);
  // The pages go first; the cover then hides all but a strip along the right and lower edges.
  p.drawRoundedRect(QRectF(8, 7, 28, 30), 2, 2);  // pages
  Outline(p, cover);
  p.drawRoundedRect(QRectF(4, 4, 28, 31), 3, 3);
  p.setPen(QPen(cover.darker(150), 2));
  p.drawLine(QPointF(9, 6), QPointF(9, 33));
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setBold(true);
  // The two-line label "A\nÖ" counts three characters and gets the small size, the single "?" the
  // large one.
  f.setPixelSize(label.size() > 1 ? 10 : 20);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRectF(10, 4, 22, 31), Qt::AlignCenter, label);
}

void Dictionary(QPainter& p) { Book(p, QColor(210, 60, 60), QStringLiteral("A\nÖ")); }
void Manual(QPainter& p) { Book(p, QColor(60, 110, 210), QStringLiteral("?")); }

void Stop(QPainter& p) {
  Outline(p, QColor(230, 60, 60));
  p.drawRoundedRect(QRectF(8, 8, 25, 25), 4, 4);
}

void Play(QPainter& p) {
  Outline(p, QColor(70, 190, 80));
  p.drawPolygon(QPolygonF({QPointF(10, 6), QPointF(35, 20.5), QPointF(10, 35)}));
}

void Microphone(QPainter& p) {
  Outline(p, QColor(120, 120, 140));
  p.drawRoundedRect(QRectF(13, 3, 14, 22), 7, 7);
  p.setBrush(Qt::NoBrush);
  // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock, so this is the
  // lower half of the ellipse. It bottoms out at (20, 32), where the stand begins.
  p.drawArc(QRectF(8, 10, 24, 22), 180 * 16, 180 * 16);
  p.drawLine(QPointF(20, 32), QPointF(20, 37));
  p.drawLine(QPointF(13, 37), QPointF(27, 37));
  Outline(p, QColor(235, 40, 40));
  p.drawEllipse(QPointF(33, 8), 5, 5);
}

void Page(QPainter& p) {
  Outline(p, Qt::white);
  p.drawPolygon(QPolygonF({QPointF(8, 3), QPointF(26, 3), QPointF(34, 11), QPointF(34, 38), QPointF(8, 38)}));
  // Adds the folded corner inside the slanting edge of the page.
  p.drawPolyline(QPolygonF({QPointF(26, 3), QPointF(26, 11), QPointF(34, 11)}));
  p.setPen(QPen(QColor(80, 130, 220), 2.5, Qt::SolidLine, Qt::RoundCap));
  for (int y = 17; y <= 32; y += 5) p.drawLine(QPointF(13, y), QPointF(29, y));
}

// The print button of the report and contents windows: a printer with its page.
void Printer(QPainter& p) {
  // The order makes the picture: the body covers the foot of the upper sheet, and the printed page
  // then lies over the body.
  Outline(p, Qt::white);
  p.drawRect(QRectF(11, 4, 19, 14));  // the paper going in
  Outline(p, QColor(150, 155, 170));
  p.drawRoundedRect(QRectF(3, 15, 35, 15), 3, 3);
  Outline(p, Qt::white);
  p.drawRect(QRectF(10, 25, 21, 12));  // the printed page
  p.setPen(QPen(QColor(80, 130, 220), 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(13, 30), QPointF(28, 30));
  p.drawLine(QPointF(13, 34), QPointF(24, 34));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(70, 190, 80));
  p.drawEllipse(QRectF(31, 19, 4, 4));
}

void Bulb(QPainter& p) {
  Outline(p, QColor(255, 230, 60));
  p.drawEllipse(QRectF(8, 2, 24, 24));
  Outline(p, QColor(170, 170, 180));
  p.drawRoundedRect(QRectF(14, 26, 12, 10), 2, 2);
  p.setPen(QPen(QColor(255, 170, 0), 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(3, 6), QPointF(6, 8));
  p.drawLine(QPointF(37, 6), QPointF(34, 8));
}

void Speaker(QPainter& p) {
  Outline(p, QColor(100, 150, 230));
  p.drawPolygon(QPolygonF({QPointF(4, 15), QPointF(12, 15), QPointF(22, 6), QPointF(22, 35), QPointF(12, 26),
                           QPointF(4, 26)}));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Ink, 2.5, Qt::SolidLine, Qt::RoundCap));
  // Both arcs run from 50 degrees below three o'clock to 50 above, and both are centred on y 20.5,
  // so the waves nest.
  p.drawArc(QRectF(17, 12, 12, 17), -50 * 16, 100 * 16);
  p.drawArc(QRectF(17, 6, 20, 29), -50 * 16, 100 * 16);
}

void Door(QPainter& p) {
  Outline(p, QColor(190, 130, 70));
  p.drawRect(QRectF(5, 4, 20, 33));
  Outline(p, QColor(255, 220, 60));
  p.drawEllipse(QPointF(20, 21), 2, 2);
  Outline(p, QColor(235, 70, 60));
  p.drawPolygon(QPolygonF({QPointF(38, 20.5), QPointF(29, 12), QPointF(29, 17), QPointF(19, 17), QPointF(19, 24),
                           QPointF(29, 24), QPointF(29, 29)}));
}

void Medal(QPainter& p) {
  Outline(p, QColor(70, 130, 230));
  p.drawPolygon(QPolygonF({QPointF(10, 2), QPointF(18, 2), QPointF(22, 18), QPointF(14, 18)}));
  Outline(p, QColor(230, 70, 70));
  p.drawPolygon(QPolygonF({QPointF(31, 2), QPointF(23, 2), QPointF(19, 18), QPointF(27, 18)}));
  Outline(p, QColor(255, 200, 40));
  // Drawn after the ribbons to hide their lower ends: the disc's top is at y 16, the ribbons end
  // at 18.
  p.drawEllipse(QPointF(20.5, 27), 11, 11);
  QPolygonF star;
  for (int i = 0; i < 10; ++i) {
    // Ten corners 36 degrees apart alternate between radius 6.5 and 2.8, giving five points. The
    // start at -90 degrees points up, since y grows downwards.
    const double r = i % 2 ? 2.8 : 6.5, a = -M_PI / 2 + i * M_PI / 5;
    star << QPointF(20.5 + r * std::cos(a), 27.5 + r * std::sin(a));
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 245, 190));
  p.drawPolygon(star);
}

// The settings button: a cogwheel.
void Cogwheel(QPainter& p) {
  Outline(p, QColor(150, 160, 175));
  QPolygonF wheel;
  for (int i = 0; i < 32; ++i) {
    // Corners come in pairs of equal radius: 0 and 1 outside, 2 and 3 inside, and so on. The 32
    // corners, 11.25 degrees apart, thus make eight flat-topped teeth.
    const double r = (i / 2) % 2 ? 13.5 : 17.5, a = i * M_PI / 16 + M_PI / 32;
    wheel << QPointF(20.5 + r * std::cos(a), 20.5 + r * std::sin(a));
  }
  p.drawPolygon(wheel);
  Outline(p, Qt::white);
  p.drawEllipse(QPointF(20.5, 20.5), 5.5, 5.5);
}

// The icon strip and its mask: the mask is white where an icon is opaque, the
// icon picture white where it is transparent. Edge pixels are blended over the
// button face's colour so that no white fringe shows on the bar.
void Icon_Strips(QImage& icons, QImage& mask) {
  const int cell = 41;
  // Icons are numbered from 1, so slot 0 is unused. Numbers without a painter (10, 15 and 16) stay
  // null, and their cells remain white in the picture and black in the mask, that is fully
  // transparent.
  Icon_Painter painters[Sample_Icon_Cells + 1] = {};
  painters[1] = Back_Arrow;
  painters[2] = Question;
  painters[3] = Dictionary;
  painters[4] = Cogwheel;
  painters[5] = Stop;
  painters[6] = Play;
  painters[7] = Microphone;
  painters[8] = Printer;
  painters[9] = Page;
  painters[11] = Manual;
  painters[12] = Bulb;
  painters[13] = Speaker;
  painters[14] = Door;
  painters[17] = Medal;
  icons = QImage(Sample_Icon_Cells * cell, cell, QImage::Format_RGB32);
  mask = QImage(icons.size(), QImage::Format_RGB32);
  icons.fill(Qt::white);
  mask.fill(Qt::black);
  // The middle of the face gradient in the current look, about (188, 215, 247) for blue, so
  // Use_Colours must have run.
  const QColor face = Mix(Face_Light, Face_Dark, 0.5);
  for (int n = 1; n <= Sample_Icon_Cells; ++n) {
    if (!painters[n]) continue;
    QImage art(cell, cell, QImage::Format_ARGB32);
    art.fill(Qt::transparent);
    {
      // The block ends the painter before the pixels are read, and each icon gets a fresh one, so
      // no pen or brush carries over from the icon before.
      QPainter p(&art);
      p.setRenderHint(QPainter::Antialiasing);
      p.setRenderHint(QPainter::TextAntialiasing);
      painters[n](p);
    }
    for (int y = 0; y < cell; ++y)
      for (int x = 0; x < cell; ++x) {
        const QColor c = art.pixelColor(x, y);
        // The mask knows only opaque or transparent. Pixels under about 16% opacity (40 of 255)
        // are dropped, and the others count as fully opaque.
        if (c.alpha() < 40) continue;
        const double a = c.alphaF();
        // An ink pixel at half opacity on the blue face gets a red value of about (30 + 188) / 2 =
        // 109, not the lighter one that blending with white would give.
        const QColor shown = QColor::fromRgbF(c.redF() * a + face.redF() * (1 - a), c.greenF() * a + face.greenF() * (1 - a),
                                              c.blueF() * a + face.blueF() * (1 - a));
        // Icon 1 starts at x 0 and icon 17 at 656, which ends the strip at 697 pixels.
        icons.setPixelColor((n - 1) * cell + x, y, shown);
        mask.setPixelColor((n - 1) * cell + x, y, Qt::white);
      }
  }
}

// Names inside a package use backslashes, unlike the forward slash in the package file's own path.
QString Path_Of(const QString& folder, const QString& name) { return u"kuvat\\"_qs + folder + u'\\' + name; }

}  // namespace

QVector<Sample_Package> Sample_Bar_Look_Packages() {
  // Each bar look holds its five bar pictures and "esikatselu.jpg", the
  // picture of its bar that the look chooser previews.
  auto look = [](const QString& file, bool green) {
    // Must come first, as all the drawing below reads the shared colours.
    Use_Colours(green);
    QImage icons, mask;
    Icon_Strips(icons, mask);
    const QImage bar = Bar_Strip();
    // The icons and mask are stored as BMP because their pixels must match exactly; JPEG losses
    // would blur the border between white and black. The preview is the button strip itself,
    // stored a second time.
    Sample_Package package{file,
                           {{Path_Of(u"palkki"_qs, u"palkki.jpg"_qs), Encoded(bar, "JPEG")},
                            {Path_Of(u"palkki"_qs, u"infobar.jpg"_qs), Encoded(Info_Strip(), "JPEG")},
                            {Path_Of(u"palkki"_qs, u"captionbar.jpg"_qs), Encoded(Caption_Strip(), "JPEG")},
                            {Path_Of(u"palkki"_qs, u"ikonit.bmp"_qs), Encoded(icons, "BMP")},
                            {Path_Of(u"palkki"_qs, u"ikonit maski.bmp"_qs), Encoded(mask, "BMP")},
                            {Path_Of(u"palkki"_qs, u"esikatselu.jpg"_qs), Encoded(bar, "JPEG")}}};
    // Without this the flag, drawn after the green look, would get a green background.
    Use_Colours(false);
    return package;
  };
  // A braced list is evaluated from left to right, so the blue look, the green look and the flag
  // are drawn in that order.
  return {look(u"bliukusin.ppz"_qs, false), look(u"bvihrea.ppz"_qs, true),
          {u"ik.kiz"_qs, {{Path_Of(u"kieli"_qs, u"ruotsi.jpg"_qs), Encoded(Swedish_Flag(), "JPEG")}}}};
}

namespace {

void Write_Bar_Look(Course& course) {
  for (const Sample_Package& package : Sample_Bar_Look_Packages())
    course.Write(u"kuvat/"_qs + package.file, Build_Package(package.entries));
}

// Hands Write_Bar_Look to the course builder; no other code here calls it.
Step_Registration step(31, "bar look", Write_Bar_Look);

}  // namespace
}  // namespace mkcourse
