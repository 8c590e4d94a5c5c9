// The login pictures, drawn for children: a sunny meadow behind the window,
// a soft paper panel and round, brightly coloured buttons whose words can be
// read at a glance. The picture packages step packs them.
#include "login_pictures.h"
#include "image_bytes.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace mkcourse {
namespace {

// The size is in pixels, so the words keep their proportion to the picture whatever the screen's
// resolution.
QFont Word_Font(int pixels) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setBold(true);
  f.setPixelSize(pixels);
  return f;
}

// Draws with the painter's current pen and brush. The three ellipses overlap and look like one
// cloud only when there is no outline.
void Cloud(QPainter& p, QPointF c, double s) {
  p.drawEllipse(c, 60 * s, 26 * s);
  p.drawEllipse(c + QPointF(-38 * s, 8 * s), 34 * s, 20 * s);
  p.drawEllipse(c + QPointF(34 * s, -10 * s), 38 * s, 26 * s);
}

// Five petals 72 degrees apart, then the centre over their inner ends. The brush is left yellow,
// but each call sets its petal colour first.
void Flower(QPainter& p, QPointF c, const QColor& petals) {
  p.setBrush(petals);
  for (int i = 0; i < 5; ++i) {
    const double a = i * 2 * M_PI / 5;
    p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * 7, 6, 6);
  }
  p.setBrush(QColor(255, 220, 60));
  p.drawEllipse(c, 5, 5);
}

// The background: sky, sun, clouds, hills with flowers and the program's name.
QImage Background(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, h);
  sky.setColorAt(0, QColor(110, 185, 245));
  // Below 0.7 of the height the sky keeps this last colour.
  sky.setColorAt(0.7, QColor(200, 230, 255));
  p.fillRect(img.rect(), sky);

  // The rays start at 0.085 of the height, outside the disc's radius of 0.07, which leaves a small
  // gap round the sun.
  p.setPen(QPen(QColor(255, 190, 40), 7, Qt::SolidLine, Qt::RoundCap));
  const QPointF sun(w * 0.12, h * 0.16);
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6;
    p.drawLine(sun + QPointF(std::cos(a), std::sin(a)) * h * 0.085, sun + QPointF(std::cos(a), std::sin(a)) * h * 0.12);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 215, 60));
  p.drawEllipse(sun, h * 0.07, h * 0.07);
  p.setBrush(QColor(120, 80, 20));  // a smiling sun
  p.drawEllipse(sun + QPointF(-h * 0.022, -h * 0.015), h * 0.008, h * 0.01);
  p.drawEllipse(sun + QPointF(h * 0.022, -h * 0.015), h * 0.008, h * 0.01);
  p.setPen(QPen(QColor(120, 80, 20), 3, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. From 200 degrees
  // over 140 more is the lower part of the ellipse, which makes the smile.
  p.drawArc(QRectF(sun.x() - h * 0.03, sun.y() - h * 0.01, h * 0.06, h * 0.04), 200 * 16, 140 * 16);

  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  // The clouds grow with the picture's height: at 768 pixels the factors are 1.28 and about 1.54.
  Cloud(p, QPointF(w * 0.42, h * 0.13), h / 600.0);
  Cloud(p, QPointF(w * 0.78, h * 0.22), h / 500.0);

  p.setBrush(QColor(140, 210, 100));
  // The centre lies below the picture, so only the top of the ellipse shows as a hill, from 0.66
  // of the height down. The second hill is drawn over it.
  p.drawEllipse(QPointF(w * 0.2, h * 1.08), w * 0.55, h * 0.42);
  p.setBrush(QColor(95, 180, 75));
  p.drawEllipse(QPointF(w * 0.85, h * 1.12), w * 0.6, h * 0.45);
  const QColor petals[] = {QColor(235, 80, 120), Qt::white, QColor(170, 110, 220), QColor(255, 140, 60)};
  // The remainder runs 0, 1, 2 over and over, so the flowers stand at 0.86, 0.91 and 0.96 of the
  // height by turns, from 0.04 to 0.95 of the width.
  for (int i = 0; i < 14; ++i) Flower(p, QPointF(w * (0.04 + 0.07 * i), h * (0.86 + 0.05 * ((i * 7) % 3))), petals[i % 4]);

  // The name and the greeting centred across the window (the picture is stretched to it),
  // above the panel, which the login puts at 65 % of the height.
  p.setFont(Word_Font(h / 13));
  // The white copy, shifted by 3 pixels, must be drawn before the blue one, which then lies on top
  // and stays readable against the sky.
  p.setPen(QColor(255, 255, 255));
  p.drawText(QRect(3, int(h * 0.29) + 3, w, h / 7), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Kivo-Lumora"));
  p.setPen(QColor(40, 70, 150));
  p.drawText(QRect(0, int(h * 0.29), w, h / 7), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Kivo-Lumora"));
  p.setFont(Word_Font(h / 24));
  p.setPen(QColor(40, 70, 150));
  p.drawText(QRect(0, int(h * 0.42), w, h / 12), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Hej! Tervetuloa!"));
  return img;
}

// The panel behind the boxes and buttons: warm paper with a dotted border.
QImage Panel_Frame(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient paper(0, 0, 0, h);
  paper.setColorAt(0, QColor(255, 250, 225));
  paper.setColorAt(1, QColor(255, 236, 190));
  p.fillRect(img.rect(), paper);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 205, 120));
  for (int x = 8; x < w; x += 16) {
    p.drawEllipse(QPointF(x, 6), 2.5, 2.5);
    p.drawEllipse(QPointF(x, h - 6), 2.5, 2.5);
  }
  // The side columns start and stop short of the corners, because the rows above have dots there
  // already.
  for (int y = 22; y < h - 12; y += 16) {
    p.drawEllipse(QPointF(6, y), 2.5, 2.5);
    p.drawEllipse(QPointF(w - 6, y), 2.5, 2.5);
  }
  return img;
}

// One face of a picture button: 0 normal, 1 pressed, 2 disabled.
QImage Button_Face(const QString& word, const QColor& colour, int face, int w = 130) {
  // All faces share this height and differ only in what is drawn, so a button keeps its place when
  // its face changes.
  const int h = 50;
  QImage img(w, h, QImage::Format_RGB32);
  // JPEG has no transparency, so the corners need a colour close to the panel's gradient.
  img.fill(QColor(255, 244, 205));  // the panel's paper around the round ends
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor body = face == 2 ? QColor(200, 200, 200) : face == 1 ? colour.darker(125) : colour;
  // A pressed face moves down 2 pixels together with its word and loses the edge below, so it
  // looks pushed in.
  const int push = face == 1 ? 2 : 0;
  QPainterPath shape;
  shape.addRoundedRect(QRectF(3, 3 + push, w - 6, h - 8), 20, 20);
  // The edge has the size of the body but lies 3 pixels lower, so only a thin strip shows under
  // the button. It must be drawn before the body.
  if (face != 1) {
    p.setPen(Qt::NoPen);
    p.setBrush(body.darker(140));
    p.drawRoundedRect(QRectF(3, 6, w - 6, h - 8), 20, 20);  // the button's edge below it
  }
  QLinearGradient shine(0, 3, 0, h);
  shine.setColorAt(0, body.lighter(135));
  shine.setColorAt(1, body);
  p.setBrush(shine);
  p.setPen(QPen(body.darker(150), 2));
  p.drawPath(shape);
  p.setFont(Word_Font(20));
  p.setPen(face == 2 ? QColor(150, 150, 150) : QColor(255, 255, 255));
  p.drawText(QRect(0, push, w, h - 4), Qt::AlignCenter, word);
  return img;
}

}  // namespace

// Holds the background, the panel and then three faces for each of the twelve buttons, 38 entries
// in all.
Sample_Package Sample_Login_Package(const QString& code) {
  struct Button { const char* name; const char* word; QColor colour; };
  const Button buttons[] = {
      {"ok", "OK", QColor(60, 175, 80)},           {"peruuta", "Peruuta", QColor(240, 150, 40)},
      {"uusi", "Uusi", QColor(60, 140, 225)},      {"olemus", "Olemus", QColor(170, 110, 215)},
      {"muuta", "Muuta", QColor(40, 170, 170)},    {"lopeta", "Lopeta", QColor(220, 75, 90)},
      {"taso1", "Taso 1", QColor(90, 170, 230)},   {"taso2", "Taso 2", QColor(90, 170, 230)},
      {"taso3", "Taso 3", QColor(90, 170, 230)},   {"valinta1", "Valikko", QColor(250, 190, 60)},
      {"valinta2", "Palkki", QColor(250, 190, 60)}, {"valinta3", "Teema", QColor(250, 190, 60)},
  };
  const QString folder = QStringLiteral("kuvat\\kirjautuminen\\");
  Sample_Package package{QStringLiteral("L") + code + QStringLiteral(".KIZ"), {}};
  package.entries.push_back({folder + QStringLiteral("kir_vup_1.jpg"), Jpeg(Background(1024, 768))});
  package.entries.push_back({folder + QStringLiteral("kehystausta.jpg"), Jpeg(Panel_Frame(390, 214))});
  // The position is the face number of Button_Face: "_a" is normal, "_b" pressed and "_c"
  // disabled. The two orders have to change together.
  static const char* const endings[] = {"_a.jpg", "_b.jpg", "_c.jpg"};
  // Buttons whose name starts with "valinta" are drawn 210 pixels wide, the others 130. A new
  // button of the wide kind has to keep that start of its name.
  for (const Button& b : buttons)
    for (int face = 0; face < 3; ++face)
      package.entries.push_back({folder + QLatin1String(b.name) + QLatin1String(endings[face]),
                                 Jpeg(Button_Face(QString::fromUtf8(b.word), b.colour, face,
                                                  QLatin1String(b.name).startsWith(QLatin1String("valinta")) ? 210 : 130))});
  return package;
}

}  // namespace mkcourse
