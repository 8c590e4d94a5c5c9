// The rules mkcourse keeps for every sample exercise: override lines of the
// course table, the one word-picture list, the item clips in their exercise's
// range, one clip per number in a sound file, one claimant per exercise number,
// and no text that the ANSI code page lacks where the course holds its texts so.
#include "course_builder.h"
#include "course_table_source.h"
#include "core/program_settings.h"
#include "core/text_files.h"
#include "exercise_sources.h"
#include "menu_writers.h"
#include "picture_packages.h"
#include "sound_step.h"
#include "platform/ansi.h"
#include "platform/text_control.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonDocument>

#include <string>

namespace {

// A table of two template positions' worth of lines; the rest is filled in.
QString Table(const QString& extra) {
  QString text;
  for (int p = 1; p <= 20; ++p)
    text += QStringLiteral("malli | %1 | %2 | 1 | A | loppu %1\n").arg(p).arg(p == 3 ? u"Sanelu"_qs : u"Aukko"_qs);
  for (int c = 1; c <= 6; ++c)
    for (int s = 1; s <= 3; ++s) text += QStringLiteral("osio | %1 | %2 | Aihe %1.%2\n").arg(c).arg(s);
  return text + extra;
}

std::string Error_Of(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

}  // namespace

TEST(SampleRules, OverrideLinesGiveOneSectionsPositionAnotherSubType) {
  const CourseExerciseTable table = mkcourse::Course_Table_From_Source(
      Table(QStringLiteral("poikkeus | 1 | 2 | 3 | Sanelu | 3 | KE | lausesanelu kuullusta\n"
                           "poikkeus | 2 | 1 | 5 | Cloze | 2 | E | tarina\n")));
  const ExerciseEntry& changed = table(1, 2, 3);
  EXPECT_EQ(changed.Type_Name, QStringLiteral("Sanelu"));
  EXPECT_EQ(changed.Kind, 3);
  EXPECT_EQ(changed.Level_Letters, QStringLiteral("KE"));
  EXPECT_EQ(changed.Name, QStringLiteral("Aihe 1.2 – lausesanelu kuullusta"));
  EXPECT_EQ(changed.Number, 23);  // the number stays the running number
  EXPECT_EQ(table(2, 1, 5).Type_Name, QStringLiteral("Cloze"));
  // The same position of the other sections keeps the template.
  EXPECT_EQ(table(1, 1, 3).Kind, 1);
  EXPECT_EQ(table(1, 3, 3).Name, QStringLiteral("Aihe 1.3 – loppu 3"));
}

TEST(SampleRules, ACourseTableThatBreaksARuleIsRefusedWithItsLine) {
  const struct {
    const char* extra;
    const char* message;  // a part of the error
  } cases[] = {
      {"poikkeus | 1 | 2 | 3 | Sanelu | 2 | A | a\npoikkeus | 1 | 2 | 3 | Aukko | 2 | A | b\n",
       "line 40: course 1 section 2 position 3 is overridden already on line 39"},
      {"poikkeus | 1 | 2 | 3 | Sanelu | 1 | A | sama\n", "its template type and sub-type"},
      {"poikkeus | 7 | 1 | 3 | Sanelu | 2 | A | a\n", "number out of range: 7"},
      {"poikkeus | 1 | 4 | 3 | Sanelu | 2 | A | a\n", "number out of range: 4"},
      {"poikkeus | 1 | 1 | 21 | Sanelu | 2 | A | a\n", "number out of range: 21"},
      {"poikkeus | 1 | 1 | 3 | Tripla | 2 | A | a\n", "unknown type Tripla"},
      {"poikkeus | 1 | 1 | 3 | Sanelu | 2 | A\n", "not a template, section or override line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extra);
    const std::string error = Error_Of([&] { mkcourse::Course_Table_From_Source(Table(QString::fromUtf8(c.extra))); });
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  // A section without its topic line.
  QString text = Table({});
  text.remove(QStringLiteral("osio | 4 | 2 | Aihe 4.2\n"));
  EXPECT_NE(Error_Of([&] { mkcourse::Course_Table_From_Source(text); }).find("course 4 section 2 has no topic"),
            std::string::npos);
}

TEST(SampleRules, TheWordListGivesEveryNumberOnce) {
  const auto words = mkcourse::Sample_Words_From_Text(u"# kommentti\n1 | sol | aurinko\n17 | hund | koira\n"_qs);
  ASSERT_EQ(words.size(), 2);
  EXPECT_EQ(words[1].number, 17);
  EXPECT_EQ(words[1].finnish, QStringLiteral("koira"));
  for (const char* bad : {"1 | sol | aurinko\n1 | hund | koira\n", "0 | sol | aurinko\n", "7510 | sol | aurinko\n",
                          "2 | sol\n", "x | sol | aurinko\n"}) {
    SCOPED_TRACE(bad);
    EXPECT_NE(Error_Of([&] { mkcourse::Sample_Words_From_Text(QString::fromUtf8(bad)); }).find("sanakuvat.txt line"),
              std::string::npos);
  }
  // The sample's own list: a drawn figure for a drawn word, a card for the others, and the help view's picture.
  const auto sample = mkcourse::Sample_Words(mkcourse::Default_Sample_Dir());
  EXPECT_TRUE(std::any_of(sample.begin(), sample.end(), [](const auto& w) { return w.number == 7509; }));
  const mkcourse::Sample_Word cat{13, u"katt"_qs, u"kissa"_qs}, dog{17, u"hund"_qs, u"koira"_qs};
  EXPECT_NE(mkcourse::Sample_Word_Picture(cat), mkcourse::Sample_Word_Picture(dog));
  EXPECT_EQ(mkcourse::Sample_Word_Picture(mkcourse::Sample_Word{99, u"sol"_qs, u"x"_qs}),
            mkcourse::Sample_Word_Picture(mkcourse::Sample_Word{1, u"sol"_qs, u"aurinko"_qs}));
}

TEST(SampleRules, ItemClipsAndPicturesMustExist) {
  const QSet<int> clips = {401, 402, 1201};
  const QSet<int> pictures = {13, 17};
  auto source = [](const char* json) { return QJsonDocument::fromJson(QByteArray(json)).object(); };
  struct Case {
    const char* json;
    const char* message;  // "" when the source passes
  } cases[] = {
      {R"({"number": 4, "type": "Yhdistely", "items": [{"texts": ["Katten sover.", "", "", "401", ""], "value": 13}]})", ""},
      // A clip outside the exercise's own range would be another record of the item sound file:
      // the older numbering, which no sound file holds for it, is refused.
      {R"({"number": 4, "type": "Yhdistely", "items": [{"texts": ["a", "", "", "11", ""], "value": 17}]})",
       "the clip 11 of \"a\" lies outside the exercise's own numbers 401-499"},
      {R"({"number": 7, "type": "Piilosana", "items": [{"part": ["rosa", "", "", "48", ""]}]})", "the clip 48 of \"rosa\""},
      // The comprehension screen's clips go by a key of their own.
      {R"({"number": 8, "type": "L/K ymmärtäminen", "items": [{"part": ["a", "", "", "51", ""]}]})", ""},
      {R"({"number": 4, "type": "Yhdistely", "items": [{"texts": ["Hunden springer.", "", "", "403", ""]}]})",
       "the clip 403 of \"Hunden springer.\" is in no sound file"},
      {R"({"number": 12, "type": "Ristikko", "items": [{"part": ["katt", "", "", "1201", ""], "variants": [["kisse", 1215]]}]})",
       "the clip 1215 of \"kisse\""},
      {R"({"number": 12, "type": "Ristikko", "items": [{"part": ["pojke", "", "", "1201", ""], "value": 183}]})",
       "picture 183 is no word"},
      // A dialogue's value is its line flag, no picture.
      {R"({"number": 4, "type": "Dialogi", "items": [{"part": ["Hej!", "", "", "402", ""], "value": 1}]})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const std::string error =
        Error_Of([&] { mkcourse::Check_Exercise_Source(source(c.json), u"x.json"_qs, clips, pictures); });
    if (*c.message == 0) EXPECT_EQ(error, "");
    else EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(SampleRules, AClipNumberTwiceAndAnExerciseNumberClaimedTwiceAreRefused) {
  test_support::TempFolder dir;
  dir.Write(u"sample/sounds/_easy.txt"_qs, QByteArray("voice sv\n401 en katt\n402 en hund\n401 en fisk\n"));
  mkcourse::Course course(dir.Path() + u"sample"_qs, dir.Path() + u"out"_qs);
  const std::string clipError = Error_Of([&] { mkcourse::Write_Sample_Sounds(course); });
  EXPECT_NE(clipError.find("clip number 401 twice"), std::string::npos) << clipError;

  course.Claim_Exercise_Number(20, u"eat"_qs, u"exercises/020_dialogi.json"_qs);
  course.Claim_Exercise_Number(20, u"tht"_qs, u"the info flash"_qs);  // another file of the number
  const std::string claimError =
      Error_Of([&] { course.Claim_Exercise_Number(20, u"EAT"_qs, u"exercises/020_toinen.json"_qs); });
  EXPECT_NE(claimError.find("exercise number 20 (.EAT) is claimed twice: by exercises/020_dialogi.json and by "
                            "exercises/020_toinen.json"),
            std::string::npos)
      << claimError;
}

TEST(SampleRules, ATextTheCodePageLacksIsRefusedNotWrittenAsAQuestionMark) {
  test_support::TempFolder dir;
  const QByteArray hint = QString(u"en katt → monikko"_qs).toUtf8();
  // Deep in a record's source, in a source file of lines, in a written menu line.
  dir.Write(u"sample/exercises/010_muunnos.json"_qs,
            R"({"kind": "tht", "number": 10, "modes": [9], "text": ["En katt – två [katter]."],
                "gaps": [{"translation": "kissat", "extra_hint": ")" + hint + R"("}]})");
  dir.Write(u"sample/dictionary/sanasto.txt"_qs, "hund|en hund||koira|||3|0\n" + hint + "|||kissa|||4|0\n");
  mkcourse::Course course(dir.Path() + u"sample"_qs, dir.Path() + u"out"_qs);
  struct Case { const char* what; std::function<void()> make; const char* where; const char* line; };
  const Case cases[] = {
      {"record source", [&] { mkcourse::Write_Sample_Exercises(course); }, "exercises/010_muunnos.json: ",
       "en katt → monikko"},
      {"source lines", [&] { course.Sample_Ansi_Text(u"dictionary/sanasto.txt"_qs); }, "dictionary/sanasto.txt: ",
       "en katt → monikko|||kissa|||4|0"},
      {"menu line", [&] { mkcourse::Menu_Text_File({u"Hej"_qs, u"en katt → monikko"_qs}); }, "", "en katt → monikko"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string error = Error_Of(c.make);
    EXPECT_EQ(error, std::string(c.where) + "U+2192 is outside the ANSI code page in: " + c.line);
  }
  EXPECT_FALSE(QFileInfo::exists(course.Exercise_Dir() + u"qal010.tht"_qs)) << "nothing written with a \"?\"";

  // Every character of the code page passes, and a reading text, being formatted text, takes any.
  EXPECT_NO_THROW(mkcourse::Require_Ansi(u"äöå ÄÖÅ é € – » … ß"_qs, u"x"_qs));
  dir.Write(u"sample/exercises/010_muunnos.json"_qs,
            R"({"kind": "sal", "number": 10, "text": [")" + hint + R"("]})");
  ASSERT_NO_THROW(mkcourse::Write_Sample_Exercises(course));
  const QString keptFolder = Exercise_Folder;
  Exercise_Folder = course.Exercise_Dir();
  QString rtf;
  const bool read = Read_Exercise_Extra_Text(10, rtf, u".sal"_qs);
  Exercise_Folder = keptFolder;
  ASSERT_TRUE(read);
  platform::TextControl shown;
  shown.Load(platform::Text_To_Ansi(rtf), 5);
  EXPECT_TRUE(shown.Text().contains(u"en katt → monikko"_qs)) << shown.Text().toStdString();
}
