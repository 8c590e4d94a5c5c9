// The dictionary files of the data folder: the foreign-word entries in the order
// of their sort key, the index of the entries in Finnish order and the
// character-order table, from sample/dictionary/.
#include "course_builder.h"

#include "dictionary/dictionary_data.h"
#include "platform/ansi.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

QStringList Source_Lines(mkcourse::Course& course, const QString& path) {
  QStringList out;
  for (const QString& raw : course.Sample_Text(path).split(QRegularExpression(QStringLiteral("\r?\n")))) {
    if (raw.trimmed().isEmpty() || raw.startsWith(u';')) continue;
    out << raw;
  }
  return out;
}

// The foreign sort key: lower case without the article, letters in Swedish order.
QString Sort_Key(const QString& word) {
  QString w = word.toLower();
  for (const QString& article : {QStringLiteral("en "), QStringLiteral("ett "), QStringLiteral("att ")})
    if (w.startsWith(article)) w = w.mid(article.size());
  return Collation_Key(w).toLower();
}

void Write_Dictionary(mkcourse::Course& course) {
  const QString code = course.Product_Code();
  const QStringList alphabet = Source_Lines(course, QStringLiteral("dictionary/aakkoset.txt"));
  course.Write(QStringLiteral("data/chr") + code + QStringLiteral(".brx"), Alphabet_File_Bytes(alphabet));

  // The sort key needs the table the program will use.
  const auto keptTable = Alphabet_Table;
  for (const QString& line : alphabet) {
    const int n = platform::Ansi_Code(line.at(0));
    Alphabet_Table[n] = {-1, line.mid(2)};
  }
  QList<Dictionary_Entry> entries;
  for (const QString& line : Source_Lines(course, QStringLiteral("dictionary/sanasto.txt"))) {
    const QStringList f = line.split(u'|');
    if (f.size() != 8) throw std::runtime_error("dictionary/sanasto.txt: a line without eight fields: " + line.toStdString());
    entries.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7] == u"1"});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Dictionary_Entry& a, const Dictionary_Entry& b) {
    return Sort_Key(a.Foreign_Word) < Sort_Key(b.Foreign_Word);
  });
  Alphabet_Table = keptTable;

  platform::VbArray<Dictionary_Entry> stored(0, static_cast<int>(entries.size()));
  for (int i = 0; i < entries.size(); ++i) stored[i + 1] = entries[i];
  QList<std::int16_t> order;
  for (int i = 1; i <= entries.size(); ++i) order << static_cast<std::int16_t>(i);
  std::stable_sort(order.begin(), order.end(), [&](std::int16_t a, std::int16_t b) {
    return stored[a].Finnish_Word.toLower() < stored[b].Finnish_Word.toLower();
  });
  platform::VbArray<std::int16_t> index(0, static_cast<int>(order.size()));
  for (int i = 0; i < order.size(); ++i) index[i + 1] = order[i];

  course.Write(QStringLiteral("data/") + code + QStringLiteral("sanastoVieras.vek"), Foreign_Words_File_Bytes(stored));
  course.Write(QStringLiteral("data/") + code + QStringLiteral("sanastoINDEX.vek"), Word_Index_File_Bytes(index));
}

mkcourse::Step_Registration step(22, "dictionary", Write_Dictionary);

}  // namespace
