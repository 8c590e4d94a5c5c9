// data/excl<product code>.khk: the leading words that the dictionary search drops,
// one a line, each line ending in CR LF (the last one too, or it could not match),
// stored with the position shift undone so that the program's shift gives them back.
#include "course_builder.h"

#include "platform/ansi.h"
#include "platform/position_shift.h"

#include <QRegularExpression>

namespace {

void Write_Excluded_Words(mkcourse::Course& course) {
  const QString source = QStringLiteral("words/excluded.txt");
  QString list;
  for (const QString& raw : course.Sample_Ansi_Text(source).split(QRegularExpression(QStringLiteral("\r?\n")))) {
    const QString entry = raw.trimmed().toLower();
    if (entry.isEmpty() || entry.startsWith(u';')) continue;
    list += entry + QStringLiteral("\r\n");
  }
  const QString stored = platform::Unscramble_Text(list);
  course.Write(QStringLiteral("data/excl") + course.Product_Code() + QStringLiteral(".khk"),
               platform::Text_To_Ansi(stored));
}

mkcourse::Step_Registration step(21, "excluded words", Write_Excluded_Words);

}  // namespace
