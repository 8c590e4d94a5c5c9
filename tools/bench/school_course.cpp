// mkschool: the parts of a school-sized course that the sample course lacks,
// written with the program's own writers:
//   mkschool --course DIR --learners DIR --from N --to N
//       learners "Oppilas X" (password "salasanaX", X the number N in three
//       letters: 1 is "AAB", 20 "ABA") N..N, each with results
//       for every exercise of the course, into the learner folder;
//   mkschool --course DIR --dictionary DIR --entries N
//       the two dictionary files with N entries: the sample's own and made-up
//       words after them, sorted as the program sorts them.
// Storing thousands of password forms takes minutes, so the bench runs the
// learners in slices, several at once.
#include "learner_step.h"

#include "core/general_routines.h"
#include "core/learner_data.h"
#include "core/program_settings.h"
#include "core/text_files.h"
#include "dictionary/dictionary_data.h"
#include "platform/services.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>
#include <stdexcept>

namespace {

QString Slashed(const QString& dir) { return dir.endsWith(u'/') ? dir : dir + u'/'; }

// Names take letters only: the number in three letters.
QString Letters(int n) {
  static const QString letters = QStringLiteral("ABDEGHIJKLMNOPRSTUVY");
  QString out;
  for (int i = 0; i < 3; ++i, n /= 20) out.prepend(letters[n % 20]);
  return out;
}

void Write_Learners(const QString& folder, int from, int to) {
  QDir().mkpath(folder);
  // Slices written at the same moment draw their data file names apart.
  platform::Generator().Seed(static_cast<std::uint64_t>(from));
  for (int n = from; n <= to; ++n) {
    const QString number = Letters(n);
    mkcourse::Write_Test_Learner(folder, {QStringLiteral("Oppilas ") + number, QStringLiteral("salasana") + number, 360,
                                          1 + n % 3, [n](LearnerData& d) {
                                            for (int e = 1; e <= 360; ++e) {
                                              if (d.Exercise_Scores.In_Range(e)) d.Exercise_Scores[e] = 40 + (n + e) % 61;
                                              if (d.Exercise_Attempts.In_Range(e)) d.Exercise_Attempts[e] = 1 + (n + e) % 3;
                                            }
                                            for (int s = 1; s <= 24; ++s) d.Section_Done_Counts[s] = 20;
                                          }});
  }
}

QStringList Sample_Lines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("missing " + path.toStdString());
  QStringList out;
  for (const QString& raw : QString::fromUtf8(f.readAll()).split(QRegularExpression(QStringLiteral("\r?\n"))))
    if (!raw.trimmed().isEmpty() && !raw.startsWith(u';')) out << raw;
  return out;
}

// A made-up word of Swedish letters and its Finnish counterpart, different for every number.
QString Made_Up_Word(int n, const char* const* syllables, int count) {
  QString word;
  do {
    word += QString::fromUtf8(syllables[n % count]);
    n /= count;
  } while (n > 0);
  return word;
}

void Write_Dictionary(const QString& course, const QString& out, int wanted) {
  static const char* const swedish[] = {"ka", "lo", "mö", "rä", "sti", "bå", "gen", "fy", "hus", "te", "vå", "nor"};
  static const char* const finnish[] = {"ta", "lu", "mä", "kö", "si", "po", "ner", "hy", "vat", "ja", "ke", "rui"};
  // The sort key needs the character table and the article list the program reads.
  Data_Folder = Slashed(course) + QStringLiteral("data/");
  Product_Code = QStringLiteral("qal");
  Load_Alphabet();
  Load_Excluded_Words();
  QList<Dictionary_Entry> entries;
  for (const QString& line : Sample_Lines(QStringLiteral(LUMORA_SAMPLE_DIR "/dictionary/sanasto.txt"))) {
    const QStringList f = line.split(u'|');
    if (f.size() == 8) entries.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7] == u"1"});
  }
  for (int n = 0; entries.size() < wanted; ++n) {
    const QString word = Made_Up_Word(n, swedish, 12);
    entries.push_back({QStringLiteral("en ") + word, QStringLiteral("en ") + word, QStringLiteral("-en -ar"),
                       Made_Up_Word(n, finnish, 12), {}, QStringLiteral("0"), QStringLiteral("0"), true});
  }
  const Dictionary_Tables tables = Sorted_Dictionary_Tables(entries);
  QDir().mkpath(out);
  const auto write = [&](const QString& name, const QByteArray& bytes) {
    QFile f(Slashed(out) + name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
      throw std::runtime_error("cannot write " + f.fileName().toStdString());
  };
  write(Product_Code + QStringLiteral("sanastoVieras.vek"), Foreign_Words_File_Bytes(tables.Entries));
  write(Product_Code + QStringLiteral("sanastoINDEX.vek"), Word_Index_File_Bytes(tables.Index));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QString course, learners, dictionary;
  int from = 1, to = 0, entries = 32767;
  const QStringList args = app.arguments();
  for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
    const QString& key = args[i];
    const QString& value = args[i + 1];
    if (key == u"--course") course = value;
    else if (key == u"--learners") learners = value;
    else if (key == u"--dictionary") dictionary = value;
    else if (key == u"--from") from = value.toInt();
    else if (key == u"--to") to = value.toInt();
    else if (key == u"--entries") entries = value.toInt();
  }
  if (course.isEmpty() || (learners.isEmpty() == dictionary.isEmpty()) || args.size() % 2 == 0) {
    std::fprintf(stderr, "usage: mkschool --course DIR (--learners DIR --from N --to N | --dictionary DIR --entries N)\n");
    return 2;
  }
  try {
    if (!learners.isEmpty()) Write_Learners(Slashed(learners), from, to);
    else Write_Dictionary(course, dictionary, std::min(entries, 32767));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mkschool: %s\n", e.what());
    return 1;
  }
  return 0;
}
