// The help view's templates.
#include "course_builder.h"
#include "image_bytes.h"
#include "help_templates.h"
#include "picture_packages.h"

#include "platform/cipher.h"
#include "platform/rtf.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace mkcourse {
namespace {

// A light bulb: the sign of help beside the title.
QImage Bulb(int side) {
  QImage img(side, side, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The outline scales with the side: at 28 pixels it is 1.75 pixels wide.
  p.setPen(QPen(QColor(120, 90, 20), side / 16.0));
  p.setBrush(QColor(255, 215, 60));
  p.drawEllipse(QRectF(side * 0.2, side * 0.08, side * 0.6, side * 0.6));
  p.setBrush(QColor(150, 150, 160));
  // The glass reaches down to 0.68 of the side and the base starts at 0.66, so the base has to be
  // drawn second to cover the join.
  p.drawRect(QRectF(side * 0.36, side * 0.66, side * 0.28, side * 0.24));
  return img;
}

// The default picture of the help view: a friendly question mark.
QImage Question_Picture() {
  QImage img(200, 200, QImage::Format_RGB32);
  img.fill(QColor(235, 245, 255));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(110, 190, 90));
  p.setPen(QPen(QColor(40, 90, 40), 6));
  p.drawEllipse(QRect(20, 20, 160, 160));
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setBold(true);
  f.setPixelSize(120);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRect(20, 20, 160, 160), Qt::AlignCenter, QStringLiteral("?"));
  return img;
}

QTextCharFormat Base_Format() {
  QTextCharFormat f;
  f.setFontFamilies({QStringLiteral("DejaVu Sans")});
  f.setFontPointSize(12);
  f.setForeground(QColor(0, 0, 0));
  return f;
}

// Help_Template_Rtf returns plain text; only the written file is enciphered. The file name keeps
// the name's own letters, so "YMMÄRTÄMINEN" keeps its Ä here although its source file has none.
void Write_Help_Templates(Course& course) {
  for (const QString& name : Help_Template_Names()) {
    QByteArray bytes = Help_Template_Rtf(course.Sample_Dir(), name);
    // This changes the bytes in place, so it must come before the write.
    platform::SalaaTeksti(bytes);
    course.Write(u"data/TXpohja"_qs + name + u".TX"_qs, bytes);
  }
}

Step_Registration step(31, "help view templates", Write_Help_Templates);

}  // namespace

QStringList Help_Template_Names() {
  return {u"RISTIKKO"_qs,     u"SANELU"_qs,  u"YHDISTELY"_qs, u"KUVASANA"_qs,     u"PIILOSANA"_qs,
          u"KUMMANKUULET"_qs, u"ISOKUVA"_qs, u"DIALOGI"_qs,   u"YMMÄRTÄMINEN"_qs, u"AUKKO"_qs};
}

// Builds a rich text document in memory, with a title line of icon and text and then one paragraph
// for each source line, and returns it as RTF. A source that can't be opened throws.
QByteArray Help_Template_Rtf(const QString& sampleDir, const QString& name) {
  // The sources have ASCII names: "YMMÄRTÄMINEN" is read from "YMMARTAMINEN.txt".
  QString source = name;
  // Only these capitals are mapped; a new name with another non-ASCII letter needs its own
  // replacement here.
  source.replace(u'Ä', u'A').replace(u'Ö', u'O').replace(u'Å', u'A');
  QFile file(sampleDir + u"/help/"_qs + source + u".txt"_qs);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("missing help template source");
  // A file that ends in a line break gives an empty last element. The loop below drops such blank
  // lines at the end, which would otherwise become empty paragraphs; blank lines in the middle
  // stay.
  QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
  while (!lines.isEmpty() && lines.back().trimmed().isEmpty()) lines.removeLast();

  QTextDocument doc;
  QTextCursor c(&doc);
  const QTextCharFormat base = Base_Format();
  QTextCharFormat title = base;
  title.setFontPointSize(16);
  title.setFontWeight(QFont::Bold);
  title.setForeground(QColor(30, 80, 160));
  QTextCharFormat heading = base;
  heading.setFontWeight(QFont::Bold);
  heading.setForeground(QColor(30, 80, 160));

  c.setBlockCharFormat(title);
  QTextImageFormat icon;
  // The icon takes over the title's font and colour, so the first paragraph has one character
  // format throughout.
  icon.merge(title);
  icon.setName(u"lumora-object:help-icon"_qs);
  icon.setWidth(28);
  icon.setHeight(28);
  icon.setProperty(platform::Object_Name, u"apukuva"_qs);
  icon.setProperty(platform::Object_Type, 2);
  icon.setProperty(platform::Object_Kind, 0);
  // The picture travels as PNG bytes in the format itself; nothing here registers the image name
  // as a resource of the document. The bulb is drawn at 28 pixels to match the width and height
  // above.
  icon.setProperty(platform::Picture_Bytes, Png(Bulb(28)));
  icon.setProperty(platform::Picture_Format, u"png"_qs);
  c.insertImage(icon);
  c.insertText(u" Apunäyttö"_qs, title);
  for (QString line : lines) {
    line.replace(u"{tab}"_qs, u"\t"_qs);
    // The new block comes before the text, which keeps the first source line out of the title's
    // paragraph.
    c.insertBlock();
    // Only the mark itself is cut off, so "# Ohje" keeps its leading space.
    if (line.startsWith(u'#')) c.insertText(line.mid(1), heading);
    else c.insertText(line, base);
  }
  return platform::Write_Rtf(doc);
}

QVector<std::optional<Package_Source_Entry>> Word_Picture_Slots(const QString& productCode) {
  // Every listed word at its own number; the numbers between stay empty.
  QVector<std::optional<Package_Source_Entry>> pictures(Help_Default_Picture);
  // The number is taken from the file name: "kuvat\sanat\12.jpg" gives "12" and so slot 11. Each
  // name must therefore be a number from 1 to 7509, and of two entries with the same number the
  // later one stays.
  for (const Sample_Package& package : Sample_Picture_Packages(productCode))
    if (package.file == u"PW.KIZ"_qs)
      for (const Package_Source_Entry& e : package.entries)
        pictures[e.path.section(u'\\', -1).section(u'.', 0, 0).toInt() - 1] = e;
  // Set after the loop, so it replaces a listed entry with the number 7509. This is the last slot
  // of the vector.
  pictures[Help_Default_Picture - 1] = Package_Source_Entry{u"kuvat\\sanat\\7509.jpg"_qs, Jpeg(Question_Picture())};
  return pictures;
}

}  // namespace mkcourse
