// The section info page of the section menu: the page template "jksoinfo.poh"
// and each section's introduction "<course><section>.jku" in the data folder,
// stored as the program's enciphered text files.
#include "course_builder.h"
#include "menu_writers.h"

#include <QRegularExpression>

#include <map>
#include <stdexcept>

namespace mkcourse {
namespace {

// Takes both line endings and drops only the one empty piece after a final line break: "a\n" gives
// one line, "a\n\n" keeps a blank second one.
QStringList Lines_Of(const QString& text) {
  QStringList lines = text.split(QRegularExpression(QStringLiteral("\r?\n")));
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  return lines;
}

void Write_Section_Info(Course& course) {
  course.Write(u"data/jksoinfo.poh"_qs, Menu_Text_File(Lines_Of(course.Sample_Text(u"menu/jksoinfo.rtf"_qs))));

  std::map<QString, QStringList> texts;
  QString current;
  for (const QString& line : Lines_Of(course.Sample_Text(u"menu/jaksotekstit.txt"_qs))) {
    if (line.startsWith(u'#')) continue;
    if (line.startsWith(u"== "_qs)) {
      // "== 2 3" becomes the fields "2" and "3", and so the key "23", which later names the file.
      const QStringList f = line.mid(3).split(u' ', Qt::SkipEmptyParts);
      if (f.size() != 2) throw std::runtime_error("menu/jaksotekstit.txt: a section line needs course and section");
      current = f[0] + f[1];
      // Creates the entry even if no text follows, so a heading alone passes the check below and
      // gives an empty page. A repeated heading adds to the earlier text.
      texts[current];
      continue;
    }
    // Blank lines count as text, so one before the first heading stops the build too.
    if (current.isEmpty()) throw std::runtime_error("menu/jaksotekstit.txt: text before the first section line");
    texts[current] << line;
  }
  // All 18 pairs must be present before the first introduction is written.
  for (int c = 1; c <= 6; ++c)
    for (int s = 1; s <= 3; ++s)
      if (!texts.count(QStringLiteral("%1%2").arg(c).arg(s)))
        throw std::runtime_error("menu/jaksotekstit.txt: a section has no text");
  for (const auto& [name, lines] : texts) course.Write(u"data/"_qs + name + u".jku"_qs, Menu_Text_File(lines));
}

Step_Registration step(33, "section info page", Write_Section_Info);

}  // namespace
}  // namespace mkcourse
