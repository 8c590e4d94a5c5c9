// The info flashes: Swedish and Finnish texts (".sal"), the records 361 to 378
// with their clip tables, the section pictures, the book background, and the
// diploma and player pictures of "muu.kiz".
#include "info_flash_sources.h"

#include "content/package_writer.h"
#include "exercise_writers.h"
#include "platform/cipher.h"
#include "platform/rtf.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <cmath>
#include <stdexcept>

namespace mkcourse {

QList<Sample_Flash> Sample_Info_Flashes(const Course& course) {
  QList<Sample_Flash> out;
  bool passage = true;
  for (QString line : course.Sample_Text(QStringLiteral("info_flash/flashes.txt")).split(u'\n')) {
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    if (line.startsWith(u"flash ")) {
      const QStringList w = line.split(u' ', Qt::SkipEmptyParts);
      if (w.size() != 3) throw std::runtime_error("bad flash line: " + line.toStdString());
      out.append(Sample_Flash{w[1].toInt(), w[2].toInt(), {}});
      passage = true;
    } else if (line == u"--") {
      passage = true;
    } else {
      const QStringList pair = line.split(u'|');
      if (out.isEmpty() || pair.size() != 2) throw std::runtime_error("bad flash sentence: " + line.toStdString());
      out.last().sentences.append({pair[0].trimmed(), pair[1].trimmed(), passage});
      passage = false;
    }
  }
  return out;
}

void Append_Info_Flash_Clips(const Course& course, QList<Spoken_Clip>& clips, QList<std::array<int, 3>>& ranges) {
  for (const Sample_Flash& f : Sample_Info_Flashes(course)) {
    const int first = static_cast<int>(clips.size()) + 1;
    for (int i = 0; i < f.sentences.size(); ++i)
      clips.append({Flash_Clip_Id(f.Number(), i + 1), QStringLiteral("sv"), f.sentences[i].swedish});
    ranges.append({f.Number(), first, static_cast<int>(clips.size())});
  }
}

namespace {

QByteArray Jpeg(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 90);
  return bytes;
}

QByteArray Flash_Rtf(const QStringList& paragraphs) {
  QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs56 ";
  for (const QString& p : paragraphs) out += platform::Rtf_Escape(p) + "\\par ";
  return out + "}";
}

QFont Font(int pixels, bool bold = false, bool italic = false) {
  QFont f(QStringLiteral("DejaVu Serif"));
  f.setPixelSize(pixels);
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

void Star(QPainter& p, QPointF c, double r, const QColor& colour) {
  QPolygonF star;
  for (int i = 0; i < 10; ++i) {
    const double rr = i % 2 ? r * 0.45 : r, a = -M_PI / 2 + i * M_PI / 5;
    star << c + QPointF(rr * std::cos(a), rr * std::sin(a));
  }
  p.setPen(QPen(colour.darker(130), 1));
  p.setBrush(colour);
  p.drawPolygon(star);
}

// A parchment with a double golden border, confetti, stars, a title and a
// rosette; the middle band stays light for the name and lines the program draws.
QImage Diploma() {
  const int w = 707, h = 1000;
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(QColor(255, 248, 225));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QRandomGenerator dots(20);
  const QColor confetti[] = {QColor(230, 80, 110), QColor(80, 160, 230), QColor(250, 190, 50), QColor(110, 200, 120),
                             QColor(170, 110, 220)};
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 160; ++i) {
    const double x = dots.bounded(w), y = dots.bounded(h);
    if (x > w * 0.12 && x < w * 0.88 && y > h * 0.08 && y < h * 0.92) continue;
    p.setBrush(confetti[i % 5]);
    p.drawEllipse(QPointF(x, y), 4 + i % 4, 4 + i % 4);
  }
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(200, 150, 40), 10));
  p.drawRect(QRectF(w * 0.06, h * 0.05, w * 0.88, h * 0.9));
  p.setPen(QPen(QColor(200, 150, 40), 3));
  p.drawRect(QRectF(w * 0.09, h * 0.07, w * 0.82, h * 0.86));
  for (const QPointF c : {QPointF(w * 0.09, h * 0.07), QPointF(w * 0.91, h * 0.07), QPointF(w * 0.09, h * 0.93),
                          QPointF(w * 0.91, h * 0.93)})
    Star(p, c, 26, QColor(250, 200, 60));

  p.setFont(Font(86, true));
  p.setPen(QColor(40, 70, 150));
  p.drawText(QRectF(0, h * 0.12, w, h * 0.12), Qt::AlignCenter, QStringLiteral("DIPLOMI"));
  p.setFont(Font(26, false, true));
  p.setPen(QColor(120, 90, 40));
  p.drawText(QRectF(0, h * 0.24, w, h * 0.05), Qt::AlignCenter, QStringLiteral("Hienoa työtä!"));
  for (int i = 0; i < 5; ++i) Star(p, QPointF(w * (0.3 + 0.1 * i), h * 0.31), 14, confetti[i]);
  // The line on which the name stands.
  p.setPen(QPen(QColor(200, 150, 40), 2));
  p.drawLine(QPointF(w * 0.25, h * 0.465), QPointF(w * 0.75, h * 0.465));

  // A rosette with ribbons at the foot.
  const QPointF r(w * 0.5, h * 0.82);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(220, 60, 80));
  p.drawPolygon(QPolygonF({r + QPointF(-30, 10), r + QPointF(-55, 110), r + QPointF(-30, 95), r + QPointF(-10, 115), r}));
  p.drawPolygon(QPolygonF({r + QPointF(30, 10), r + QPointF(55, 110), r + QPointF(30, 95), r + QPointF(10, 115), r}));
  for (int i = 0; i < 16; ++i) {
    p.setBrush(i % 2 ? QColor(250, 200, 60) : QColor(240, 170, 40));
    const double a = i * M_PI / 8;
    p.drawEllipse(r + QPointF(std::cos(a), std::sin(a)) * 42, 16, 16);
  }
  p.setBrush(QColor(250, 215, 90));
  p.drawEllipse(r, 44, 44);
  Star(p, r, 30, QColor(255, 240, 150));
  return img;
}

QImage Button_Picture(bool play) {
  QImage img(64, 64, QImage::Format_RGB32);
  img.fill(QColor(240, 245, 255));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(50, 60, 90), 3));
  p.setBrush(play ? QColor(70, 190, 90) : QColor(220, 70, 70));
  if (play) p.drawPolygon(QPolygonF({QPointF(20, 12), QPointF(52, 32), QPointF(20, 52)}));
  else p.drawRoundedRect(16, 16, 32, 32, 4, 4);
  return img;
}

QImage Open_Book() {
  const int w = 800, h = 560;
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(QColor(120, 170, 210));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(90, 50, 30), 4));
  p.setBrush(QColor(150, 80, 50));
  p.drawRoundedRect(QRectF(w * 0.06, h * 0.04, w * 0.88, h * 0.94), 18, 18);
  p.setPen(QPen(QColor(190, 170, 140), 2));
  p.setBrush(QColor(252, 248, 235));
  QPainterPath left, right;
  left.moveTo(w * 0.5, h * 0.1);
  left.cubicTo(w * 0.35, h * 0.05, w * 0.2, h * 0.06, w * 0.09, h * 0.09);
  left.lineTo(w * 0.09, h * 0.95);
  left.cubicTo(w * 0.2, h * 0.92, w * 0.35, h * 0.91, w * 0.5, h * 0.96);
  left.closeSubpath();
  right = QTransform(-1, 0, 0, 1, w, 0).map(left);
  p.drawPath(left);
  p.drawPath(right);
  p.setPen(QPen(QColor(170, 150, 120), 3));
  p.drawLine(QPointF(w * 0.5, h * 0.1), QPointF(w * 0.5, h * 0.96));
  return img;
}

// The section's picture: a small scene of its own colour with the section's number.
QImage Section_Picture(int n) {
  const int w = 320, h = 240;
  const QColor sky = QColor::fromHsv((n * 37) % 360, 70, 240), ground = QColor::fromHsv((n * 37 + 120) % 360, 120, 190);
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(sky);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 210, 70));
  p.drawEllipse(QPointF(w * 0.8, h * 0.22), 26, 26);
  p.setBrush(ground);
  p.drawEllipse(QPointF(w * 0.3, h * 1.1), w * 0.5, h * 0.4);
  p.setBrush(ground.darker(115));
  p.drawEllipse(QPointF(w * 0.85, h * 1.15), w * 0.5, h * 0.42);
  p.setBrush(QColor(230, 70, 70));
  p.drawRect(int(w * 0.18), int(h * 0.5), 70, 50);
  p.setBrush(QColor(150, 60, 50));
  p.drawPolygon(QPolygonF({QPointF(w * 0.15, h * 0.5), QPointF(w * 0.18 + 35, h * 0.3), QPointF(w * 0.18 + 80, h * 0.5)}));
  p.setFont(Font(44, true));
  p.setPen(QColor(255, 255, 255));
  p.drawText(QRectF(w * 0.5, h * 0.45, w * 0.45, h * 0.4), Qt::AlignCenter, QString::number(n));
  return img;
}

void Write_Info_Flashes(Course& course) {
  const QString code = course.Product_Code();
  for (const Sample_Flash& f : Sample_Info_Flashes(course)) {
    QStringList swedish, finnish;
    Exercise_Record record;
    record.Settings.Sound_Key_Base = static_cast<std::int16_t>(f.Number());
    record.Ranges.Clip_Ranges.ReDim(1, static_cast<int>(f.sentences.size()));
    for (int i = 0; i < f.sentences.size(); ++i) {
      swedish << f.sentences[i].swedish;
      finnish << f.sentences[i].finnish;
      const bool next_goes_on = i + 1 < f.sentences.size() && !f.sentences[i + 1].starts_passage;
      Text_Range& r = record.Ranges.Clip_Ranges[i + 1];
      r.Continues_Previous = f.sentences[i].starts_passage ? 0 : 1;
      r.Continues_Next = next_goes_on ? -1 : 0;
    }
    const QByteArray sv = Flash_Rtf(swedish), fi = Flash_Rtf(finnish);
    record.Set_Rich_Text(sv);
    const QString stem = QStringLiteral("tehtavat/") + code + QString::number(f.course) + u'J' + QString::number(f.section);
    QByteArray svCipher = sv, fiCipher = fi;
    platform::SalaaTeksti(svCipher);
    platform::SalaaTeksti(fiCipher);
    course.Write(stem + QStringLiteral("R.sal"), svCipher);
    course.Write(stem + QStringLiteral("S.sal"), fiCipher);
    course.Write(QStringLiteral("tehtavat/%1%2.tht").arg(code).arg(f.Number()), Exercise_Record_File(record));
  }

  QVector<Package_Source_Entry> sections;
  for (int n = 1; n <= 24; ++n)
    sections.push_back({QStringLiteral("tietoisku\\%1.jpg").arg(n), Jpeg(Section_Picture(n))});
  course.Write(QStringLiteral("kuvat/tisku.kiz"), Build_Package(sections));
  course.Write(QStringLiteral("kuvat/Ruotsi.kiz"),
               Build_Package(QVector<Package_Source_Entry>{{QStringLiteral("ruotsi\\kirja2.jpg"), Jpeg(Open_Book())}}));
  course.Write(QStringLiteral("kuvat/muu.kiz"),
               Build_Package(QVector<Package_Source_Entry>{{QStringLiteral("muu\\Diplomi1.jpg"), Jpeg(Diploma())},
                                                           {QStringLiteral("muu\\play.jpg"), Jpeg(Button_Picture(true))},
                                                           {QStringLiteral("muu\\stop.jpg"), Jpeg(Button_Picture(false))}}));
}

Step_Registration step(36, "info flashes and diploma", Write_Info_Flashes);

}  // namespace
}  // namespace mkcourse
