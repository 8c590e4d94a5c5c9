// The sample course's gap texts: every accepted and off-level form of every
// gap has its answer clip saying exactly that form, every context range its
// sentence clip, all inside the exercise's range of the answer recordings.
#include "course_builder.h"
#include "exercise_sources.h"
#include "exercises/gapfill/gapfill_rules.h"

#include <QDir>
#include <QJsonArray>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>

namespace {

struct Answer_Clips {
  std::map<long long, QString> text;                 // clip id -> spoken text
  std::map<int, std::pair<int, int>> range;          // exercise -> first, last record
  std::map<long long, int> record;                   // clip id -> record number
};

// Record numbers start at 1 and count clip lines alone, so they line up with the first and last
// numbers in the range lines. With "range 5 1 2" followed by "5001001 heter", the clip gets record
// 1 and exercise 5 owns records 1 to 2, both ends included.
Answer_Clips Read_Answer_Clips(const mkcourse::Course& course, const QString& file = QStringLiteral("sounds/_AU.txt")) {
  Answer_Clips clips;
  int record = 0;
  for (QString line : course.Sample_Text(file).split(u'\n')) {
    line = line.trimmed();
    // These lines must not advance the record count, or each later clip would shift against its
    // exercise's range.
    if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(QStringLiteral("voice"))) continue;
    const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
    if (words[0] == u"range") {
      clips.range[words[1].toInt()] = {words[2].toInt(), words[3].toInt()};
      continue;
    }
    ++record;
    const long long id = words[0].toLongLong();
    // The rest of the line is the spoken text, so an answer of several words keeps its inner
    // spaces. A repeated id keeps the last text and record read.
    clips.text[id] = line.mid(words[0].size()).trimmed();
    clips.record[id] = record;
  }
  return clips;
}

// The source's text as the control holds it: a line a paragraph, a picture
// ({...}) as the object character, a bracket of forms as its first form, the
// "^" marks left out.
QString Plain_Text(const QJsonObject& src) {
  QString plain;
  for (const QJsonValue& p : src.value(u"text").toArray()) {
    if (!plain.isEmpty()) plain += u'\n';
    // Each picture becomes exactly one character because the context and sentence offsets index
    // into this text. For example "Jag [heter|heten] ^Lisa" becomes "Jag heter Lisa".
    plain += p.toString().remove(u'^').replace(QRegularExpression(QStringLiteral("\\{[^}]*\\}")), QString(QChar::ObjectReplacementCharacter)).replace(QRegularExpression(QStringLiteral("\\[([^\\]|]*)[^\\]]*\\]")), QStringLiteral("\\1"));
  }
  return plain;
}

TEST(SampleGapTexts, EveryFormAndContextHasItsClip) {
  const mkcourse::Course course(mkcourse::Default_Sample_Dir(), QDir::tempPath() + QStringLiteral("/unused/"));
  const Answer_Clips clips = Read_Answer_Clips(course);
  int checked = 0;
  for (const QString& file : course.Sample_Files(QStringLiteral("exercises"), QStringLiteral("*.json"))) {
    const QJsonObject src = mkcourse::Parse_Source(course.Sample_Text(file).toUtf8(), file);
    // Only sources that are gap texts and list gaps have answer clips to check.
    if (src.value(u"kind").toString() != u"tht" || src.value(u"gaps").toArray().isEmpty()) continue;
    const Exercise_Record r = mkcourse::Gap_Text_Record(src);
    const int number = src.value(u"number").toInt();
    ASSERT_TRUE(clips.range.count(number)) << file.toStdString();
    const auto [first, last] = clips.range.at(number);
    const QString plain = Plain_Text(src);
    // Items count from 1 and their forms from 0, which is why the clip id below adds 1 to the form
    // alone.
    for (int i = 1; i <= r.Items.UBound(); ++i) {
      const Gap_Item& item = r.Items[i];
      for (int a = 0; a <= item.Alternatives.UBound(); ++a) {
        // The id packs base, item and form: base 19, item 2, first form gives 19002001. The cast
        // widens the product to 64 bits before it can overflow an int.
        const long long id = static_cast<long long>(r.Settings.Sound_Key_Base) * 1000000 + i * 1000 + a + 1;
        // Stops here on a missing id, since at() below would throw instead of naming the file and
        // item.
        ASSERT_TRUE(clips.text.count(id)) << file.toStdString() << " item " << i << " form " << a;
        EXPECT_EQ(clips.text.at(id), item.Alternatives[a].Answer);
        EXPECT_GE(clips.record.at(id), first);
        EXPECT_LE(clips.record.at(id), last);
        ++checked;
      }
      // Zero means the item has no context clip; the id is read from the first form.
      if (item.Alternatives[0].Context_Clip != 0) {
        ASSERT_TRUE(clips.text.count(item.Alternatives[0].Context_Clip)) << file.toStdString() << " item " << i;
        // A picture in the sentence is not spoken.
        EXPECT_EQ(clips.text.at(item.Alternatives[0].Context_Clip),
                  plain.mid(item.Context_Start, item.Context_Length).remove(QChar::ObjectReplacementCharacter));
        // The range must also cover the answer itself, which catches a clip and range that agree
        // on the wrong sentence.
        EXPECT_TRUE(plain.mid(item.Context_Start, item.Context_Length).contains(item.Alternatives[0].Answer));
      }
    }
  }
  // Keeps the test from passing when no source matched and nothing was compared.
  EXPECT_GT(checked, 20);
}

// Same check for whole sentences, against the separate list _TXT.txt, whose records are numbered
// on their own from 1.
TEST(SampleGapTexts, EverySentenceRangeHasItsClipSayingIt) {
  const mkcourse::Course course(mkcourse::Default_Sample_Dir(), QDir::tempPath() + QStringLiteral("/unused/"));
  const Answer_Clips clips = Read_Answer_Clips(course, QStringLiteral("sounds/_TXT.txt"));
  int sentences = 0;
  for (const QString& file : course.Sample_Files(QStringLiteral("exercises"), QStringLiteral("*.json"))) {
    const QJsonObject src = mkcourse::Parse_Source(course.Sample_Text(file).toUtf8(), file);
    if (src.value(u"clip_ranges").toString() != u"sentences") continue;
    const Exercise_Record r = mkcourse::Gap_Text_Record(src);
    const int number = src.value(u"number").toInt();
    ASSERT_TRUE(clips.range.count(number)) << file.toStdString();
    const auto [first, last] = clips.range.at(number);
    const QString plain = Plain_Text(src);
    const auto& ranges = r.Ranges.Clip_Ranges;
    for (int k = 1; k <= ranges.UBound(); ++k) {
      // Sentence ids leave four digits for the range number: base 19, range 3 gives 190003.
      const long long id = static_cast<long long>(r.Settings.Sound_Key_Base) * 10000 + k;
      ASSERT_TRUE(clips.text.count(id)) << file.toStdString() << " sentence " << k;
      EXPECT_EQ(clips.text.at(id),
                plain.mid(ranges[k].Start, ranges[k].End - ranges[k].Start).remove(QChar::ObjectReplacementCharacter).trimmed());
      EXPECT_GE(clips.record.at(id), first);
      EXPECT_LE(clips.record.at(id), last);
      // A sentence over two ranges says so on both.
      EXPECT_EQ(ranges[k].Continues_Next == -1, k < ranges.UBound() && ranges[k + 1].Continues_Previous != 0);
      ++sentences;
    }
  }
  // A floor on the count, so that sources dropping out of the filter above fail the test.
  EXPECT_GE(sentences, 41);
}

}  // namespace
