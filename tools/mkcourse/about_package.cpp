// The about package "Tietoja.KIZ" (its two pictures, drawn here, and its four
// enciphered texts from sample/about/) and the contents-page templates
// "rapinfo1.poh" ... "rapinfo6.poh".
#include "picture_packages.h"

#include "course_builder.h"
#include "image_bytes.h"
#include "menu/about_box.h"
#include "menu_writers.h"
#include "platform/ansi.h"
#include "platform/cipher.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRegularExpression>

#include <stdexcept>

namespace mkcourse {
namespace {

// Prepares two kinds of sample course data: the about package, whose two pictures are painted here
// and whose texts are read from the sample folder and enciphered, and the six RTF contents
// templates. Sample_About_Package only returns its entries and leaves the writing to its caller,
// while the templates are written by the step registered below. A missing sample text or a
// malformed template throws std::runtime_error, so neither is passed on half made.
const char* const Section_Captions[4] = {"Yhteystiedot", "Käyttöehdot", "Kuvat", "Tekijät"};

// The outline is 2 pixels wide and centred on its path, so the rectangle is drawn in by 1 to keep
// the stroke within r.
void Button(QPainter& p, const QRect& r, const QString& caption, bool lit) {
  p.setPen(QPen(lit ? QColor(200, 90, 20) : QColor(30, 70, 120), 2));
  p.setBrush(lit ? QColor(255, 205, 60) : QColor(120, 190, 240));
  p.drawRoundedRect(QRectF(r).adjusted(1, 1, -1, -1), 8, 8);
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setBold(true);
  f.setPixelSize(caption.size() > 2 ? 13 : 18);
  p.setFont(f);
  p.setPen(lit ? QColor(90, 30, 0) : QColor(10, 40, 80));
  p.drawText(r, Qt::AlignCenter, caption);
}

// The two pictures differ in nothing but the button colours, so a button cut from the lit one fits
// exactly over the plain one.
QImage About_Picture(bool lit) {
  QImage img(About_Width, About_Height, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, About_Height);
  sky.setColorAt(0, QColor(60, 120, 200));
  sky.setColorAt(1, QColor(150, 210, 250));
  p.fillRect(img.rect(), sky);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(110, 190, 90));
  // Both centres lie below the picture's lower edge, so at most the upper cap of each ellipse
  // shows, as a hill.
  p.drawEllipse(QPointF(About_Width * 0.25, About_Height * 1.08), About_Width * 0.5, 50);
  p.drawEllipse(QPointF(About_Width * 0.8, About_Height * 1.1), About_Width * 0.55, 52);
  p.setPen(QPen(QColor(255, 255, 255, 120), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(img.rect()).adjusted(1, 1, -2, -2), 6, 6);
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(12);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRect(10, About_Height - 24, About_Width - 20, 20), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Kivo-Lumora – Tietoja ohjelmasta"));
  // Captions and rectangles are paired by index; reordering one list without the other puts a
  // caption on the wrong button.
  for (int i = 0; i < 4; ++i) Button(p, About_Section_Buttons[i], QString::fromUtf8(Section_Captions[i]), lit);
  Button(p, About_Exit_Button, QStringLiteral("×"), lit);
  return img;
}

QByteArray Read_Sample(const QString& relativePath) {
  QFile file(QDir(Default_Sample_Dir()).filePath(relativePath));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("missing sample file " + relativePath.toStdString());
  return file.readAll();
}

QString Entry_Path(const char* name) { return QStringLiteral("kuvat\\tietoja\\") + QString::fromLatin1(name); }

// The template joins its lines without a separator: a control word at a line's
// end would swallow the next line's first letters.
void Check_Line_Ends(const QStringList& lines) {
  // Matches a backslash word, with or without a number, that runs to the end of the line: "\par"
  // is refused, "\par " and "\par}" pass.
  static const QRegularExpression open(QStringLiteral("\\\\[A-Za-z]+-?\\d*$"));
  for (const QString& line : lines)
    if (open.match(line).hasMatch()) throw std::runtime_error("rapinfo line ends in a control word: " + line.toStdString());
  // The outer group closes only at the very end.
  const QString text = lines.join(QString());
  int depth = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Skips the character after a backslash, so the escaped braces \{ and \} do not count as
    // groups.
    if (text[i] == u'\\') ++i;
    else if (text[i] == u'{') ++depth;
    else if (text[i] == u'}' && --depth == 0 && i != text.size() - 1)
      throw std::runtime_error("rapinfo template closes its outer group early");
  }
  if (depth != 0) throw std::runtime_error("rapinfo template has unbalanced braces");
}

// The six templates differ only in the course number. Placeholder names carry section and
// exercise: section 2, exercise 5 gives "<numero2_5>".
QStringList Contents_Template(int course) {
  // The brace opened here is closed by the last line added below. The colour table starts with an
  // empty entry, so \cf1 is the blue and \cf2 the green.
  QStringList lines{
      u"{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}}"_qs,
      u"{\\colortbl;\\red0\\green64\\blue128;\\red0\\green128\\blue0;}"_qs,
      QStringLiteral("\\pard\\qc\\cf1\\b Kivo-Lumora: kurssin %1 sis\\'e4lt\\'f6\\par ").arg(course),
      u"\\b0 <luokka1>\\par "_qs};
  for (int s = 1; s <= 3; ++s) {
    const QString S = QString::number(s);
    // Each paragraph has a group of its own, so its bold, italic or colour ends with it.
    lines << u"{\\pard\\ql\\par\\b\\cf1 "_qs + u"<jakso"_qs + S + u">\\par}"_qs;
    lines << u"{\\pard\\ql\\i <jaksoinfo"_qs + S + u">\\par}"_qs;
    lines << u"{\\pard\\ql\\par}"_qs;
    for (int e = 1; e <= 20; ++e) {
      // T already holds the closing ">" of the placeholder.
      const QString T = S + u'_' + QString::number(e) + u'>';
      lines << u"{\\pard\\ql{\\f1\\cf2 #,<numero"_qs + T + u" <juoksevanumero"_qs + T + u"}  <harjoitusnimi"_qs + T +
                   u"\\par}"_qs;
    }
  }
  lines << u"}"_qs;
  // Has to follow the closing brace, or the depth would end at 1 and the check would throw.
  Check_Line_Ends(lines);
  return lines;
}

void Write_Contents_Templates(Course& course) {
  for (int c = 1; c <= 6; ++c)
    course.Write(QStringLiteral("data/rapinfo%1.poh").arg(c), Menu_Text_File(Contents_Template(c)));
}

// Defining this object is what hands the function to the course builder; nothing else here calls
// it.
Step_Registration step(34, "contents page templates", Write_Contents_Templates);

}  // namespace

Sample_Package Sample_About_Package() {
  Sample_Package package{QString::fromLatin1(About_Package_Name), {}};
  package.entries.push_back({Entry_Path(About_Normal_Picture), Jpeg(About_Picture(false))});
  package.entries.push_back({Entry_Path(About_Highlight_Picture), Jpeg(About_Picture(true))});
  for (const char* name : About_Text_Files) {
    // The package entry keeps its ".sal" name, while the readable source beside the other samples
    // ends in ".rtf".
    const QString source = QString::fromLatin1(name).replace(QStringLiteral(".sal"), QStringLiteral(".rtf"));
    QByteArray text = Read_Sample(QStringLiteral("about/") + source);
    // Enciphers text in place, so it must run before the entry is added.
    platform::SalaaTeksti(text);
    package.entries.push_back({Entry_Path(name), text});
  }
  return package;
}

}  // namespace mkcourse
