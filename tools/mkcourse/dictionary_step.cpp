// The dictionary files of the data folder: the foreign-word entries in the order
// of their sort key, the index of the entries in Finnish order and the
// character-order table, from sample/dictionary/.
#include "course_builder.h"

#include "core/general_routines.h"
#include "core/program_settings.h"
#include "core/text_files.h"
#include "dictionary/dictionary_data.h"
#include "platform/ansi.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

QStringList Source_Lines(mkcourse::Course& course, const QString& path) {
  QStringList out;
  for (const QString& raw : course.Sample_Ansi_Text(path).split(QRegularExpression(QStringLiteral("\r?\n")))) {
    if (raw.trimmed().isEmpty() || raw.startsWith(u';')) continue;
    out << raw;
  }
  return out;
}

void Write_Dictionary(mkcourse::Course& course) {
  const QString code = course.Product_Code();
  const QStringList alphabet = Source_Lines(course, QStringLiteral("dictionary/aakkoset.txt"));
  course.Write(QStringLiteral("data/chr") + code + QStringLiteral(".brx"), Alphabet_File_Bytes(alphabet));

  // The sort key needs the tables the program will use: read the files just
  // written (the article list by the step before) with the program's loaders.
  const auto keptTable = Alphabet_Table;
  const QString keptWords = Excluded_Words, keptFolder = Data_Folder, keptCode = Product_Code;
  Data_Folder = course.Data_Dir();
  Product_Code = code;
  Alphabet_Table = {};
  Load_Alphabet();
  Load_Excluded_Words();
  QList<Dictionary_Entry> entries;
  for (const QString& line : Source_Lines(course, QStringLiteral("dictionary/sanasto.txt"))) {
    const QStringList f = line.split(u'|');
    if (f.size() != 8) throw std::runtime_error("dictionary/sanasto.txt: a line without eight fields: " + line.toStdString());
    entries.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7] == u"1"});
  }
  const Dictionary_Tables tables = Sorted_Dictionary_Tables(entries);
  Alphabet_Table = keptTable;
  Excluded_Words = keptWords;
  Data_Folder = keptFolder;
  Product_Code = keptCode;

  course.Write(QStringLiteral("data/") + code + QStringLiteral("sanastoVieras.vek"), Foreign_Words_File_Bytes(tables.Entries));
  course.Write(QStringLiteral("data/") + code + QStringLiteral("sanastoINDEX.vek"), Word_Index_File_Bytes(tables.Index));
}

mkcourse::Step_Registration step(22, "dictionary", Write_Dictionary);

}  // namespace
