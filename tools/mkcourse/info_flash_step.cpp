// The info flashes: Swedish and Finnish texts (".sal") and the records 361 to
// 378 with their clip tables; and the diploma picture that "muu.kiz" of the menu
// pictures holds.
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

// Reads the source line by line: "flash 2 3" opens the flash of course 2, section 3, a line "--"
// starts a new passage, and any other line is a sentence as "Swedish|Finnish". Blank lines and
// lines starting with "#" are skipped and do not end a passage.
QList<Sample_Flash> Sample_Info_Flashes(const Course& course) {
  QList<Sample_Flash> out;
  // True while the next sentence is the first of its passage. It is set again at each flash line,
  // so a flash never continues the passage of the one before.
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
      // There must be exactly one bar in the line, and a flash must already be open to take the
      // sentence.
      const QStringList pair = line.split(u'|');
      if (out.isEmpty() || pair.size() != 2) throw std::runtime_error("bad flash sentence: " + line.toStdString());
      out.last().sentences.append({pair[0].trimmed(), pair[1].trimmed(), passage});
      passage = false;
    }
  }
  return out;
}

// Course 1, section 1 has number 361, so its second sentence gets the clip id 3610002.
void Append_Info_Flash_Clips(const Course& course, QList<Spoken_Clip>& clips, QList<std::array<int, 3>>& ranges) {
  for (const Sample_Flash& f : Sample_Info_Flashes(course)) {
    // Ranges count clips from 1 over the whole list, including what the caller had in it already.
    // With 40 clips present and five sentences, the range is 41 to 45. Clips must not be inserted
    // before these afterwards, or the ranges point at the wrong ones.
    const int first = static_cast<int>(clips.size()) + 1;
    for (int i = 0; i < f.sentences.size(); ++i)
      clips.append({Flash_Clip_Id(f.Number(), i + 1), QStringLiteral("sv"), f.sentences[i].swedish});
    ranges.append({f.Number(), first, static_cast<int>(clips.size())});
  }
}

namespace {

// RTF counts font sizes in half points, so fs56 is 28 points. Each sentence is escaped and becomes
// a paragraph of its own.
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

// The ten corners lie 36 degrees apart, by turns at the full radius and at 0.45 of it, starting
// straight up. The painter's pen and brush stay changed, so callers must set their own before they
// draw on.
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



void Write_Info_Flashes(Course& course) {
  const QString code = course.Product_Code();
  for (const Sample_Flash& f : Sample_Info_Flashes(course)) {
    QStringList swedish, finnish;
    Exercise_Record record;
    // The same number leads the clip ids made by Flash_Clip_Id, so the two have to stay in step.
    record.Settings.Sound_Key_Base = static_cast<std::int16_t>(f.Number());
    // The ranges are indexed from 1 and the sentences from 0, hence the i + 1 below.
    record.Ranges.Clip_Ranges.ReDim(1, static_cast<int>(f.sentences.size()));
    for (int i = 0; i < f.sentences.size(); ++i) {
      swedish << f.sentences[i].swedish;
      finnish << f.sentences[i].finnish;
      // The last sentence has no successor, so the size is tested before the next one is looked
      // at. In a passage of three sentences Continues_Previous becomes 0, 1, 1 and Continues_Next
      // becomes -1, -1, 0.
      const bool next_goes_on = i + 1 < f.sentences.size() && !f.sentences[i + 1].starts_passage;
      Text_Range& r = record.Ranges.Clip_Ranges[i + 1];
      r.Continues_Previous = f.sentences[i].starts_passage ? 0 : 1;
      r.Continues_Next = next_goes_on ? -1 : 0;
    }
    const QByteArray sv = Flash_Rtf(swedish), fi = Flash_Rtf(finnish);
    // The record gets the Swedish text in plain RTF; the Finnish goes only into its own file.
    record.Set_Rich_Text(sv);
    const QString stem = QStringLiteral("tehtavat/") + code + QString::number(f.course) + u'J' + QString::number(f.section);
    // The cipher works in place, so it is given copies.
    QByteArray svCipher = sv, fiCipher = fi;
    platform::SalaaTeksti(svCipher);
    platform::SalaaTeksti(fiCipher);
    course.Write(stem + QStringLiteral("R.sal"), svCipher);
    course.Write(stem + QStringLiteral("S.sal"), fiCipher);
    course.Claim_Exercise_Number(f.Number(), QStringLiteral("tht"),
                                 QStringLiteral("the info flash of course %1 section %2").arg(f.course).arg(f.section));
    course.Write(QStringLiteral("tehtavat/%1%2.tht").arg(code).arg(f.Number()), Exercise_Record_File(record));
  }
}

Step_Registration step(36, "info flashes and diploma", Write_Info_Flashes);

}  // namespace

// A parchment with a double golden border, confetti, stars, a title and a
// rosette; the middle band stays light for the name and lines the program draws.
QImage Diploma_Picture() {
  // The sides have the ratio of an upright A4 sheet, 1 to the square root of 2.
  const int w = 707, h = 1000;
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(QColor(255, 248, 225));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The fixed seed gives the same confetti in every build.
  QRandomGenerator dots(20);
  const QColor confetti[] = {QColor(230, 80, 110), QColor(80, 160, 230), QColor(250, 190, 50), QColor(110, 200, 120),
                             QColor(170, 110, 220)};
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 160; ++i) {
    const double x = dots.bounded(w), y = dots.bounded(h);
    // Keeps the dots to a strip along the edges. Skipped dots still count in the loop, so fewer
    // than 160 are drawn.
    if (x > w * 0.12 && x < w * 0.88 && y > h * 0.08 && y < h * 0.92) continue;
    p.setBrush(confetti[i % 5]);
    p.drawEllipse(QPointF(x, y), 4 + i % 4, 4 + i % 4);
  }
  // Without this the two frames would be filled with the last confetti colour and cover the sheet.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(200, 150, 40), 10));
  p.drawRect(QRectF(w * 0.06, h * 0.05, w * 0.88, h * 0.9));
  p.setPen(QPen(QColor(200, 150, 40), 3));
  p.drawRect(QRectF(w * 0.09, h * 0.07, w * 0.82, h * 0.86));
  // The stars sit on the corners of the inner frame and are drawn after it to hide them.
  for (const QPointF c : {QPointF(w * 0.09, h * 0.07), QPointF(w * 0.91, h * 0.07), QPointF(w * 0.09, h * 0.93),
                          QPointF(w * 0.91, h * 0.93)})
    Star(p, c, 26, QColor(250, 200, 60));

  p.setFont(Font(86, true));
  p.setPen(QColor(40, 70, 150));
  p.drawText(QRectF(0, h * 0.12, w, h * 0.12), Qt::AlignCenter, QStringLiteral("DIPLOMI"));
  p.setFont(Font(26, false, true));
  p.setPen(QColor(120, 90, 40));
  p.drawText(QRectF(0, h * 0.24, w, h * 0.05), Qt::AlignCenter, QStringLiteral("Hienoa työtä!"));
  // One star for each of the five confetti colours, from 0.3 to 0.7 of the width.
  for (int i = 0; i < 5; ++i) Star(p, QPointF(w * (0.3 + 0.1 * i), h * 0.31), 14, confetti[i]);
  // The line on which the name stands.
  p.setPen(QPen(QColor(200, 150, 40), 2));
  p.drawLine(QPointF(w * 0.25, h * 0.465), QPointF(w * 0.75, h * 0.465));

  // A rosette with ribbons at the foot.
  const QPointF r(w * 0.5, h * 0.82);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(220, 60, 80));
  // The ribbons come first, so that the rosette covers their upper ends.
  p.drawPolygon(QPolygonF({r + QPointF(-30, 10), r + QPointF(-55, 110), r + QPointF(-30, 95), r + QPointF(-10, 115), r}));
  p.drawPolygon(QPolygonF({r + QPointF(30, 10), r + QPointF(55, 110), r + QPointF(30, 95), r + QPointF(10, 115), r}));
  // Sixteen petals, 22.5 degrees apart on a circle of radius 42; the even count lets the two
  // colours alternate all the way round.
  for (int i = 0; i < 16; ++i) {
    p.setBrush(i % 2 ? QColor(250, 200, 60) : QColor(240, 170, 40));
    const double a = i * M_PI / 8;
    p.drawEllipse(r + QPointF(std::cos(a), std::sin(a)) * 42, 16, 16);
  }
  p.setBrush(QColor(250, 215, 90));
  // The petals reach out to 58 pixels, so this disc of 44 leaves a rim of 14 showing.
  p.drawEllipse(r, 44, 44);
  Star(p, r, 30, QColor(255, 240, 150));
  return img;
}
}  // namespace mkcourse
