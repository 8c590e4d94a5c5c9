/*
 * Checks the stored layout of exercise records and the three ways of loading them: numbered
 * records, named files and book-series ".EAT" files. Most tests build a record, write it into a
 * temporary folder that serves as the exercise folder, call a loader and compare the global
 * records with what was written. A loader returns false on failure and must then leave the
 * previous record as it was. The damaged-file tests rely on this by planting a known text before
 * each load. The last tests use the sample course and its source parser.
 */
#include "exercise/exercise_loaders.h"
#include "exercise/score_items.h"

#include "core/current_exercise.h"
#include "core/program_settings.h"
#include "core/text_files.h"
#include "exercise/exercise_fixtures.h"
#include "exercise_sources.h"
#include "exercise_writers.h"
#include "platform/cipher.h"
#include "platform/record_io.h"
#include "support/temp_folder.h"

#include "support/found_inputs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QtEndian>

#include <random>

using namespace exercise_fixtures;
using platform::Read_Record;
using platform::Write_Record;

namespace {


// The loaders work on global state, so each test starts from empty records and an exercise folder
// of its own.
class ExerciseLoaders : public ::testing::Test {
 protected:
  void SetUp() override {
    Exercise_Folder = temp.Path();
    Product_Code = QStringLiteral("qal");
    Current_Exercise_Record = Exercise_Record();
    Current_Exercise_Header = Exercise_Header();
    Exercise_Source_Kind = 0;
    Eat_File_Loaded = 0;
    // The ".EAT" loader takes its file number from here, so 2 makes it look for names ending in
    // 002. The title below is what it puts into the loaded header.
    Current_Exercise_Number = 2;
    Current_Exercise_Title = QStringLiteral("2. Valikon nimi");
    // An unallocated table lets a test see whether a load has built one.
    Score_Items.Erase();
  }

  test_support::TempFolder temp;
};

// Sizes of the records with every list empty, as the stored layout gives them.
TEST(ExerciseLayout, EmptyRecordsHaveTheStoredSizes) {
  // An unallocated list takes two bytes and so does an empty text: an empty part is five texts and
  // a value, 12 bytes.
  Exercise_Record record;
  Gap_Item gap;
  Exercise_Header header;
  Exercise_Item item;
  Exercise_Item_Part part;
  EXPECT_EQ(Write_Record(record).size(), 98);
  EXPECT_EQ(Write_Record(gap).size(), 102);
  EXPECT_EQ(Write_Record(header).size(), 28);
  EXPECT_EQ(Write_Record(item).size(), 24);
  EXPECT_EQ(Write_Record(part).size(), 12);
}

TEST(ExerciseLayout, ListsKeepTheirLowerBound) {
  Exercise_Item item;
  item.Variants.ReDim(1, 3);
  item.Variants[3] = {"tre", 3};
  const QByteArray bytes = Write_Record(item);
  // parts: an empty list is two zero bytes; the five texts follow; then the variants' header.
  EXPECT_EQ(bytes.left(2), QByteArray(2, '\0'));
  // A list header holds 1 dimension in two bytes, then the count 3 and the lower bound 1 in four
  // bytes each, low byte first. It starts at 12, after two bytes of parts and five empty texts of
  // two bytes.
  EXPECT_EQ(bytes.mid(12, 10), QByteArray("\x01\x00\x03\x00\x00\x00\x01\x00\x00\x00", 10));
  Exercise_Item back;
  Read_Record(bytes, back);
  EXPECT_EQ(back.Variants.LBound(), 1);
  EXPECT_EQ(back.Variants.UBound(), 3);
  EXPECT_EQ(back.Variants[3].Text, "tre");
  EXPECT_FALSE(back.Parts.Allocated());
}

TEST(ExerciseLayout, EveryRecordKindRoundTrips) {
  Exercise_Record record = Full_Exercise_Record();
  record.Items.ReDim_Preserve(2);
  Exercise_Record recordBack;
  const QByteArray recordBytes = Write_Record(record);
  Read_Record(recordBytes, recordBack);
  EXPECT_EQ(recordBack, record);
  // Writing the loaded record again and comparing bytes also catches a difference that the
  // comparison of the records might not look at.
  EXPECT_EQ(Write_Record(recordBack), recordBytes);

  Exercise_Header header = Full_Exercise_Header();
  Exercise_Header headerBack;
  const QByteArray headerBytes = Write_Record(header);
  Read_Record(headerBytes, headerBack);
  EXPECT_EQ(headerBack, header);
  EXPECT_EQ(Write_Record(headerBack), headerBytes);
}

TEST_F(ExerciseLoaders, WrittenFilesLoadBackAsTheirPlainRecords) {
  const Exercise_Record record = Full_Exercise_Record();
  // The number is filled up to three digits after the product code, so 7 is found as qal007.
  temp.Write("qal007.tht", mkcourse::Exercise_Record_File(record));
  ASSERT_TRUE(Load_Exercise_Record(7));
  EXPECT_EQ(Current_Exercise_Record, record);
  EXPECT_EQ(Exercise_Source_Kind, 1);
  EXPECT_FALSE(Score_Items.Allocated());  // a record load leaves the score table alone

  const Exercise_Header header = Full_Exercise_Header();
  temp.Write("qal002.eat", mkcourse::Exercise_Named_File(header));
  ASSERT_TRUE(Load_Exercise_File("002.eat"));
  EXPECT_EQ(Current_Exercise_Header, header);
  EXPECT_EQ(Exercise_Source_Kind, 2);
  EXPECT_EQ(Eat_File_Loaded, 0);
  EXPECT_EQ(Score_Items.UBound(), 2);  // item 2 is not scored

  temp.Write("KM002.EAT", mkcourse::Exercise_Eat_File(header));
  Score_Items.Erase();
  ASSERT_TRUE(Load_Eat_File(3));
  // The ".EAT" loader does not keep all of the stored header: the title and number come from the
  // current exercise, and the fixture's 4 and 5 in Number_A and Number_B become 0. The rest must
  // match.
  Exercise_Header expected = header;
  expected.Title = Current_Exercise_Title;
  expected.Exercise_Number = 2;
  expected.Number_A = 0;
  expected.Number_B = 0;
  EXPECT_EQ(Current_Exercise_Header, expected);
  EXPECT_EQ(Eat_File_Loaded, -1);
  EXPECT_EQ(Score_Items.UBound(), 3);  // every item counts
}

TEST_F(ExerciseLoaders, TextsAreStoredEnciphered) {
  Exercise_Header header = Full_Exercise_Header();
  const QByteArray named = mkcourse::Exercise_Named_File(header);
  const QByteArray eat = mkcourse::Exercise_Eat_File(header);
  EXPECT_FALSE(named.contains("Otsikko"));
  EXPECT_FALSE(named.contains("apq"));  // item pair, enciphered in named files
  // The two file kinds differ here: the ".EAT" form enciphers the title but not the header pairs,
  // so each needs its own loader.
  EXPECT_TRUE(eat.contains("otsake"));  // header pairs stay plain in ".EAT" files
  EXPECT_FALSE(eat.contains("Otsikko"));
  const QByteArray tht = mkcourse::Exercise_Record_File(Full_Exercise_Record());
  EXPECT_FALSE(tht.contains("rtf1"));
  EXPECT_TRUE(tht.contains("kielioppi"));  // range notes are not enciphered
}

// The series picks the first letters of the file name: 0 takes DT and falls back on KM, 1 takes
// FF, 2 takes KL, and 5 takes KM even when a DT file is there. Series 1 does not fall back on DT,
// and a file with another number is not taken.
TEST_F(ExerciseLoaders, EatFileFollowsTheBookSeries) {
  struct Case {
    std::int16_t series;
    std::vector<const char*> files;
    const char* loaded;  // title text of the file that must load; nullptr: no load
  };
  const std::vector<Case> cases = {
      {0, {"DT002.EAT", "KM002.EAT"}, "DT002.EAT"},
      {0, {"KM002.EAT"}, "KM002.EAT"},
      {1, {"FF002.EAT", "KM002.EAT"}, "FF002.EAT"},
      {2, {"KL002.EAT"}, "KL002.EAT"},
      {5, {"DT002.EAT", "KM002.EAT"}, "KM002.EAT"},
      {0, {"dt002.eat"}, "dt002.eat"},  // another letter case on disk
      {1, {"DT002.EAT", "qal002.eat"}, nullptr},
      {0, {"DT003.EAT"}, nullptr},
  };
  for (const Case& c : cases) {
    // Files of the previous case would otherwise still be there and could be loaded in place of
    // the expected one.
    QDir(temp.Path()).removeRecursively();
    QDir().mkpath(temp.Path());
    for (const char* f : c.files) {
      Exercise_Header h;
      // The file's name travels in Text_3 because the loader replaces the title, so after a load
      // this text tells which file was read.
      h.Text_3 = f;
      temp.Write(f, mkcourse::Exercise_Eat_File(h));
    }
    Current_Exercise_Header.Text_3 = "entinen";
    Eat_File_Loaded = 0;
    const bool ok = Load_Eat_File(c.series);
    EXPECT_EQ(ok, c.loaded != nullptr) << c.series << " " << c.files.front();
    EXPECT_EQ(Current_Exercise_Header.Text_3, c.loaded ? c.loaded : "entinen") << c.series;
    EXPECT_EQ(Eat_File_Loaded, c.loaded ? -1 : 0);
    EXPECT_EQ(Exercise_Source_Kind, 2);
  }
}

TEST_F(ExerciseLoaders, NamedFilePaths) {
  Exercise_Header h;
  h.Text_3 = "kansio";
  QDir().mkpath(temp.File("muu"));
  temp.Write("muu/oma.eat", mkcourse::Exercise_Named_File(h));
  h.Text_3 = "tehtävä";
  temp.Write("QAL002.EAT", mkcourse::Exercise_Named_File(h));

  ASSERT_TRUE(Load_Exercise_File("002.eat"));  // product code before the name, any letter case
  EXPECT_EQ(Current_Exercise_Header.Text_3, "tehtävä");
  // The folder part is a full path and only the last separator is a backslash, which the loader
  // must accept on any platform.
  QString windowsStyle = temp.File("muu\\oma.eat");
  ASSERT_TRUE(Load_Exercise_File(windowsStyle));  // a name with a separator is a whole path
  EXPECT_EQ(Current_Exercise_Header.Text_3, "kansio");
  // Letter case is ignored in the folder name as well as in the file name.
  ASSERT_TRUE(Load_Exercise_File(temp.File("MUU/OMA.EAT")));
  // The separator makes this a path of its own, so it is not looked up in the exercise folder
  // although muu/oma.eat exists there.
  EXPECT_FALSE(Load_Exercise_File("muu\\oma.eat"));  // not below the exercise folder
  EXPECT_FALSE(Load_Exercise_File("C:\\kurssi\\qal002.eat"));
  EXPECT_FALSE(Load_Exercise_File("003.eat"));
  // The three failed loads before this leave the header of the last good one.
  EXPECT_EQ(Current_Exercise_Header.Text_3, "kansio");
  EXPECT_EQ(Format_000(7), "007");
  // Three digits are the least, not the most: a longer number is not cut.
  EXPECT_EQ(Format_000(1234), "1234");
  EXPECT_EQ(Exercise_Record_Path(7), temp.Path() + "qal007.tht");
}

// The loaded records stay as they were after any failed load.
class DamagedFiles : public ExerciseLoaders {
 protected:
  // The planted text must outlive the failed load. A loader that read straight into the global
  // record would have overwritten it by the time it met the damage.
  void Expect_Record_Fails(const QByteArray& bytes, const std::string& what) {
    temp.Write("qal001.tht", bytes);
    Current_Exercise_Record.Settings.Text_A = "entinen";
    EXPECT_FALSE(Load_Exercise_Record(1)) << what;
    EXPECT_EQ(Current_Exercise_Record.Settings.Text_A, "entinen") << what;
  }
  void Expect_Header_Fails(const QByteArray& bytes, const std::string& what) {
    temp.Write("qal002.eat", bytes);
    // The same bytes go under both names, so that the named loader and the ".EAT" loader are each
    // tried with the damage.
    temp.Write("KM002.EAT", bytes);
    Current_Exercise_Header.Title = "entinen";
    Score_Items.Erase();
    Eat_File_Loaded = 0;
    EXPECT_FALSE(Load_Exercise_File("002.eat")) << what;
    EXPECT_FALSE(Load_Eat_File(3)) << what;
    EXPECT_EQ(Current_Exercise_Header.Title, "entinen") << what;
    EXPECT_FALSE(Score_Items.Allocated()) << what;
    EXPECT_EQ(Eat_File_Loaded, 0) << what;
  }
};

// Each possible cut is tried, from an empty file to one byte short, so a missing end is noticed in
// whichever field it falls.
TEST_F(DamagedFiles, EveryShortFileFails) {
  const QByteArray tht = mkcourse::Exercise_Record_File(Full_Exercise_Record());
  for (qsizetype n = 0; n < tht.size(); ++n) Expect_Record_Fails(tht.left(n), "tht cut at " + std::to_string(n));
  const QByteArray eat = mkcourse::Exercise_Named_File(Full_Exercise_Header());
  for (qsizetype n = 0; n < eat.size(); ++n) Expect_Header_Fails(eat.left(n), "eat cut at " + std::to_string(n));
  // Bytes after the record are ignored.
  temp.Write("qal001.tht", tht + QByteArray("roskaa"));
  EXPECT_TRUE(Load_Exercise_Record(1));
}

TEST_F(DamagedFiles, BadCountsAndBoundsFail) {
  // An item list header at the end of an otherwise empty header record.
  auto header_with_items = [](std::int16_t dims, std::int32_t count, std::int32_t lower, int elements) {
    Exercise_Header h;
    QByteArray bytes = Write_Record(h);
    // The item list is the last field of the header, and when empty it is two zero bytes. They are
    // taken off so that the ten-byte list header can stand in their place.
    bytes.chop(2);
    char raw[10];
    qToLittleEndian<std::int16_t>(dims, raw);
    qToLittleEndian<std::int32_t>(count, raw + 2);
    qToLittleEndian<std::int32_t>(lower, raw + 6);
    bytes.append(raw, 10);
    Exercise_Item item;
    for (int i = 0; i < elements; ++i) bytes += Write_Record(item);
    return bytes;
  };
  // The unharmed form, items 1 to 2, must load first. Otherwise the failures below could come from
  // the way the bytes are put together and not from the bad bounds.
  ASSERT_TRUE([&] {
    temp.Write("qal002.eat", header_with_items(1, 2, 1, 2));
    return Load_Exercise_File("002.eat");
  }());
  Expect_Header_Fails(header_with_items(1, 3, 1, 2), "count beyond the end");
  // Such a count has to be refused against the bytes left in the file, before room is made for two
  // thousand million items.
  Expect_Header_Fails(header_with_items(1, 0x7fffffff, 1, 2), "huge count");
  Expect_Header_Fails(header_with_items(1, -1, 1, 2), "negative count");
  // Lower bound 2 with two items gives 2 to 3, while the items are walked from 1.
  Expect_Header_Fails(header_with_items(1, 2, 2, 2), "items not reaching index 1");
  Expect_Header_Fails(header_with_items(1, 1, 0x7fffffff, 1), "bounds past 32 bits");
  // The upper bound is 0x7ffffffe + 2 - 1 = 0x7fffffff. A loop that runs while i <= UBound could
  // not end there, as i cannot go past the last int.
  Expect_Header_Fails(header_with_items(1, 2, 0x7ffffffe, 2), "an upper bound at the last int");
  // An empty list has its upper bound one below the lower, and here that lies below the first int.
  // The value is written as a subtraction because 0x80000000 would be an unsigned constant.
  Expect_Header_Fails(header_with_items(1, 0, -0x7fffffff - 1, 0), "a lower bound at the first int");
  Expect_Header_Fails(test_support::Found_Input(QStringLiteral("exercise_file"), QStringLiteral("exercise-lower-bound-max.eat")),
                      "the stored file with the lower bound 2147483647");
  Expect_Header_Fails(header_with_items(2, 2, 1, 2), "two dimensions");
  Expect_Header_Fails(header_with_items(-1, 2, 1, 2), "negative dimensions");

  Exercise_Record r;
  r.Items.ReDim(3, 3);
  Expect_Record_Fails(Write_Record(r), "gap items not reaching index 1");
  Exercise_Record text;
  QByteArray bytes = Write_Record(text);
  // One dimension, a count of 65535 and the lower bound 0. The length 10 has to be given, since
  // the text has zero bytes inside. It replaces the first two bytes of the record, the empty rich
  // text list.
  const char longRichText[] = "\x01\x00\xff\xff\x00\x00\x00\x00\x00\x00";
  Expect_Record_Fails(QByteArray(longRichText, 10) + bytes.mid(2), "rich text longer than the file");
}

TEST_F(DamagedFiles, EatListsMustStartAtZero) {
  Exercise_Header h = Full_Exercise_Header();
  // The record is written without enciphering, as only the bounds of the lists matter here. This
  // first load shows that lists starting at 0 are accepted.
  temp.Write("KM002.EAT", Write_Record(h));
  ASSERT_TRUE(Load_Eat_File(3));
  for (int lower : {1, -1}) {
    Exercise_Header shifted = h;
    Exercise_Item& item = shifted.Items[2];
    if (lower == 1) {
      item.Variants.ReDim(1, 1);
    } else {
      // Parts from -1 to 0 do contain index 0, yet the ".EAT" loader refuses them: the lower bound
      // must be 0 itself.
      item.Parts.ReDim(-1, 0);
    }
    temp.Write("KM002.EAT", Write_Record(shifted));
    Current_Exercise_Header.Title = "entinen";
    EXPECT_FALSE(Load_Eat_File(3)) << lower;
    EXPECT_EQ(Current_Exercise_Header.Title, "entinen");
    // A named file walks such lists from their first usable index.
    temp.Write("qal002.eat", Write_Record(shifted));
    EXPECT_TRUE(Load_Exercise_File("002.eat")) << lower;
  }
}

// Random damage to good files: each load either succeeds or fails, never crashes.
TEST_F(DamagedFiles, RandomDamageIsHandled) {
  const QByteArray files[] = {mkcourse::Exercise_Record_File(Full_Exercise_Record()),
                              mkcourse::Exercise_Named_File(Full_Exercise_Header())};
  // The fixed seed gives the same damage on each run, so a failure can be repeated.
  std::mt19937 random(1234);
  int loaded = 0, refused = 0;
  for (int round = 0; round < 400; ++round) {
    QByteArray bytes = files[round % 2];
    const int flips = 1 + static_cast<int>(random() % 6);
    for (int f = 0; f < flips; ++f) {
      const auto at = static_cast<qsizetype>(random() % bytes.size());
      // At least one changed byte in four becomes 0xff, which turns counts and lengths into very
      // large or negative numbers more often than chance would.
      bytes[at] = static_cast<char>(random() % 4 == 0 ? 0xff : random());
    }
    // Every seventh round also cuts the file, always by at least one byte.
    if (round % 7 == 0) bytes.truncate(static_cast<qsizetype>(random() % bytes.size()));
    bool ok = false;
    if (round % 2 == 0) {
      temp.Write("qal001.tht", bytes);
      ok = Load_Exercise_Record(1);
    } else {
      temp.Write("qal002.eat", bytes);
      temp.Write("KM002.EAT", bytes);
      ok = Load_Exercise_File("002.eat");
      // The call stands before ok, because after a successful first load the || would otherwise
      // skip it and the ".EAT" loader would go untested.
      ok = Load_Eat_File(3) || ok;
    }
    (ok ? loaded : refused)++;
  }
  // Which rounds load depends on where the damage falls, so only some refusals are asked for, not
  // a number.
  EXPECT_GT(refused, 0);
  EXPECT_EQ(loaded + refused, 400);
}

// Writes the sample exercises into a folder of their own and loads each by its kind: "tht" as a
// record, "sal" as an extra text, and the rest must be "eat". The parsed source is what the loaded
// header is compared with.
TEST_F(ExerciseLoaders, EverySampleExerciseLoads) {
  test_support::TempFolder out;
  const mkcourse::Course course(mkcourse::Default_Sample_Dir(), out.Path());
  const auto written = mkcourse::Write_Sample_Exercises(course);
  ASSERT_GE(written.size(), 10);
  Exercise_Folder = course.Exercise_Dir();
  QStringList types;
  for (const auto& e : written) {
    const QJsonObject src = mkcourse::Parse_Source(course.Sample_Text(e.Source).toUtf8(), e.Source);
    Current_Exercise_Number = static_cast<std::int16_t>(e.Number);
    if (e.Kind == "tht") {
      ASSERT_TRUE(Load_Exercise_Record(static_cast<std::int16_t>(e.Number))) << e.Source.toStdString();
      EXPECT_TRUE(Current_Exercise_Record.Rich_Text_Bytes().startsWith("{\\rtf1")) << e.Source.toStdString();
      for (int i = 1; i <= Current_Exercise_Record.Items.UBound(); ++i) {
        const Gap_Item& g = Current_Exercise_Record.Items[i];
        EXPECT_EQ(g.Leading_Value, 0);
        EXPECT_FALSE(g.Alternatives[0].Answer.isEmpty());
        EXPECT_FALSE(g.Translations[0].isEmpty());
      }
    } else if (e.Kind == "sal") {
      QString text;
      ASSERT_TRUE(Read_Exercise_Extra_Text(static_cast<std::int16_t>(e.Number), text, QStringLiteral(".sal")))
          << e.Source.toStdString();
      EXPECT_TRUE(text.startsWith(QStringLiteral("{\\rtf1"))) << e.Source.toStdString();
    } else {
      ASSERT_EQ(e.Kind, "eat");
      ASSERT_TRUE(Load_Exercise_File(Format_000(e.Number) + ".eat")) << e.Source.toStdString();
      EXPECT_EQ(Current_Exercise_Header.Title, src.value("title").toString());
      // Items start at 1, so the upper bound is also the number of items in the source.
      EXPECT_EQ(Current_Exercise_Header.Items.UBound(), src.value("items").toArray().size());
      for (int i = 1; i <= Current_Exercise_Header.Items.UBound(); ++i) {
        const Exercise_Item& item = Current_Exercise_Header.Items[i];
        ASSERT_GE(item.Parts.UBound(), 0) << e.Source.toStdString() << " item " << i;
        EXPECT_FALSE(item.Texts[5].isEmpty()) << e.Source.toStdString() << " item " << i;  // Finnish translation
      }
      types << Current_Exercise_Header.Type_Name;
    }
  }
  EXPECT_EQ(Exercise_Record_Path(5), course.Exercise_Dir() + "qal005.tht");
  // Only the "eat" files add to the list, and each of these types must occur at least once, so
  // that the sample course keeps an example of it.
  for (const char* type : {"Sanelu", "Yhdistely", "Ristikko", "Piilosana", "L/K ymmärtäminen", "Kumman kuulet",
                           "Isokuva", "Dialogi"})
    EXPECT_TRUE(types.contains(QString::fromUtf8(type))) << type;
}

// Square brackets mark a gap and the bar parts its accepted answers; the entries of "gaps" belong
// to the gaps in order. Positions count the finished text, with the first answer in the gap and
// one character for the paragraph break.
TEST(SampleSources, GapTextPositionsAndAnswers) {
  const QJsonObject src = mkcourse::Parse_Source(
      R"({"kind":"tht","number":1,"text":["Jag [heter|het] Åsa.","Vi [har] en hund."],
          "gaps":[{"translation":"nimeni on","near":["heta"],"modes":[2]}],"clip_ranges":"paragraphs"})",
      "test");
  const Exercise_Record r = mkcourse::Gap_Text_Record(src);
  ASSERT_EQ(r.Items.UBound(), 2);
  EXPECT_EQ(r.Items[1].Start, 4);
  EXPECT_EQ(r.Items[2].Start, 18);  // "Jag heter Åsa.", the paragraph break, "Vi "
  // Indexes 0 and 1 are "heter" and "het" from the brackets. The near word "heta" follows at 2,
  // and its Off_Level of 1 marks it as not quite right.
  ASSERT_EQ(r.Items[1].Alternatives.UBound(), 2);
  EXPECT_EQ(r.Items[1].Alternatives[1].Answer, "het");
  EXPECT_EQ(r.Items[1].Alternatives[2].Off_Level, 1);
  EXPECT_EQ(r.Items[1].Is_Gap_In_Mode[2], 1);
  EXPECT_EQ(r.Items[1].Is_Gap_In_Mode[0], 0);
  // The second gap has no entry in "gaps", so it is not limited to mode 2 as the first one is.
  EXPECT_EQ(r.Items[2].Is_Gap_In_Mode[0], 1);  // the default modes
  ASSERT_EQ(r.Ranges.Clip_Ranges.UBound(), 2);
  EXPECT_EQ(r.Ranges.Clip_Ranges[2].Start, 15);
  // "Jag heter Åsa." has 14 characters and the break is one, so the second paragraph starts at 15.
  // "Vi har en hund." has 15, which gives the end 30.
  EXPECT_EQ(r.Ranges.Clip_Ranges[2].End, 15 + 15);
  const QByteArray rtf = r.Rich_Text_Bytes();
  // A gap is stored as a link field that carries its number, with the first answer as the visible
  // text.
  EXPECT_TRUE(rtf.contains("{\\field{\\*\\fldinst{#1}\\lumid1 }{\\fldrslt heter}}"));
  // Letters outside ASCII are written as RTF hex escapes, and c5 is Å.
  EXPECT_TRUE(rtf.contains("\\'c5sa"));
}

}  // namespace
