/*
 * Turns menu data into lists of plain lines, one value or one delimited row to a line, and stores
 * such lists as enciphered text. The line builders do no checking of characters; that is left to
 * Menu_Text_File.
 */
#include "menu_writers.h"

#include "course_builder.h"

#include "platform/ansi.h"
#include "platform/cipher.h"

#include <stdexcept>

namespace mkcourse {

QByteArray Menu_Text_File(const QStringList& lines) {
  QString text;
  for (const QString& line : lines) {
    Require_Ansi(line, QString());
    text += line + QStringLiteral("\r\n");
  }
  QByteArray bytes = platform::Text_To_Ansi(text);
  platform::SalaaTeksti(bytes);
  return bytes;
}

QStringList Exercise_Types_Lines(const QList<ExerciseType>& rows) {
  // The first line is the highest index and not the count: three rows give 2, an empty list gives
  // -1.
  QStringList lines{QString::number(rows.size() - 1)};
  for (const ExerciseType& row : rows) lines << row.Listed_Name << row.Dispatch_Name << row.Symbol_Text;
  return lines;
}

QStringList Grade_Scale_Lines(const QString& name, const QList<std::pair<int, QString>>& grades) {
  QStringList lines{name, QString::number(grades.size())};
  for (const auto& [threshold, label] : grades) lines << QString::number(threshold) << label;
  return lines;
}

QStringList Course_Sections_Lines(const QList<Course_Lines>& courses) {
  QStringList lines;
  for (const Course_Lines& c : courses) {
    // The name is filled in last, so that a "%1" inside it is not taken for a place still to fill.
    lines << QStringLiteral("%1;%2;%3;%4").arg(c.number).arg(c.a).arg(c.b).arg(c.name);
    lines << c.sections;
  }
  return lines;
}

QStringList Menu_Look_Lines(int itemMax, const QList<QList<Look_Item>>& groups) {
  // Groups are headed by their highest index, items by their plain count.
  QStringList lines{QString::number(groups.size() - 1), QString::number(itemMax)};
  for (const QList<Look_Item>& group : groups) {
    lines << QString::number(group.size());
    for (const Look_Item& item : group)
      lines << item.text << QString::number(item.number) << (item.flag ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#"));
  }
  return lines;
}

}  // namespace mkcourse
