/*
 * Checks how the exercise table file becomes the flat list Exercise_List. A test writes bytes to
 * qal.KT in a temporary folder and calls Load, which runs Load_Exercise_List and turns an ending
 * of the program into its exit code. The file is read into Course_Exercise_Array, whose storage
 * order differs from the order of the list, and the two are compared entry by entry. Short or cut
 * files must load quietly, whereas a missing file ends the program after one error box.
 */
#include "core/exercise_list.h"
#include "core/program_settings.h"
#include "support/fakes.h"
#include "support/process_end.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QFile>

#include <optional>

using platform::MsgIcon;
using platform::MsgResult;
using test_support::CatchProcessEnd;
using test_support::Process_Ended;
using test_support::ScriptedDialogs;
using test_support::TempFolder;

namespace {

// A table whose every exercise carries its running number, with a name that tells where it sits.
CourseExerciseTable Numbered_Table() {
  // The number is also the index the exercise should get in Exercise_List: course 2, section 1,
  // exercise 1 gives 60 + 0 + 1 = 61, and the last one gives 300 + 40 + 20 = 360.
  CourseExerciseTable table;
  for (int c = 1; c <= 6; ++c)
    for (int s = 1; s <= 3; ++s)
      for (int e = 1; e <= 20; ++e) {
        ExerciseEntry& x = table(c, s, e);
        x.Number = static_cast<std::int16_t>((c - 1) * 60 + (s - 1) * 20 + e);
        x.Name = QStringLiteral("K%1 O%2 H%3").arg(c).arg(s).arg(e);
        x.Type_Name = QStringLiteral("Aukko");
      }
  return table;
}

class ExerciseListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The two globals together name the file to read: qal.KT inside the temporary folder.
    Data_Folder = tmp.Path();
    Product_Code = QStringLiteral("qal");
  }
  // Returns nothing when loading finishes and the exit code when the program would have ended, so
  // a test can go on after a fatal error.
  std::optional<int> Load() {
    try {
      Load_Exercise_List();
    } catch (const Process_Ended& e) {
      return e.code;
    }
    return std::nullopt;
  }

  TempFolder tmp;
  ScriptedDialogs dialogs;
  CatchProcessEnd ends;
};

TEST_F(ExerciseListTest, RecordLayoutByteForByte) {
  ExerciseEntry e;
  e.Type_Text = QStringLiteral("Cloze");
  e.Name = QStringLiteral("Pä");
  e.Number = -2;
  e.Level_Letters = QStringLiteral("AK");
  e.Type_Name = QStringLiteral("Cloze");
  e.Kind = 2;
  // These bytes follow the kind in the record and begin with 02 00, which is 2 with the low byte
  // first, the value expected from Number_After_Kind.
  e.Reserved = QByteArray("\x02\x00\x07\x08\x09\x0A", 6);
  e.Third_Text = QStringLiteral("A");
  // The length 37 has to be given because the data contains zero bytes, where a plain C string
  // would end. The literals are split after the escapes because a hex escape swallows following
  // hex digits: the C of Cloze would become part of the number.
  const QByteArray expected("\x05\x00" "Cloze"  // type text
                            "\x00\x00"          // an empty text is two zero bytes
                            "\x02\x00" "P\xE4"  // ä is one ANSI byte
                            "\xFE\xFF"          // number
                            "\x02\x00" "AK"
                            "\x05\x00" "Cloze"
                            "\x02\x00"          // kind
                            "\x02\x00\x07\x08\x09\x0A"
                            "\x01\x00" "A",
                            37);
  EXPECT_EQ(platform::Write_Record(e), expected);
  ExerciseEntry back;
  // Reading returns the number of bytes used, so equality with the full size shows that no byte is
  // left over.
  EXPECT_EQ(platform::Read_Record(expected, back), expected.size());
  EXPECT_EQ(back, e);
  EXPECT_EQ(back.Number_After_Kind(), 2);
}

TEST_F(ExerciseListTest, TableIsStoredCourseFastestAndListedExerciseInnermost) {
  tmp.Write(QStringLiteral("qal.KT"), Exercise_Table_Bytes(Numbered_Table()));
  ASSERT_EQ(Load(), std::nullopt);
  EXPECT_EQ(Exercise_List_Count, 360);
  EXPECT_EQ(Exercise_List.LBound(), 0);
  EXPECT_EQ(Exercise_List.UBound(), 505);
  struct Case { int c, s, e, record, entry; };
  // The record index is (c-1) + 6(s-1) + 18(e-1), the list index 60(c-1) + 20(s-1) + e. For course
  // 1, section 2, exercise 1 this gives record 6 and entry 21.
  const Case cases[] = {{2, 1, 1, 1, 61}, {1, 2, 1, 6, 21}, {1, 1, 2, 18, 2}, {1, 1, 1, 0, 1}, {6, 3, 20, 359, 360}};
  for (const Case& k : cases) {
    const QString name = QStringLiteral("K%1 O%2 H%3").arg(k.c).arg(k.s).arg(k.e);
    EXPECT_EQ(Course_Exercise_Array.Stored(k.record).Name, name);
    EXPECT_EQ(Course_Exercise_Array(k.c, k.s, k.e).Name, name);
    EXPECT_EQ(Exercise_List[k.entry].Name, name);
    EXPECT_EQ(Exercise_List[k.entry].Number, k.entry);
  }
  // The list has more slots than exercises. Slot 0 and the slots after 360 must stay empty.
  for (int i : {0, 361, 505}) EXPECT_EQ(Exercise_List[i], ExerciseEntry{}) << i;
  EXPECT_THROW(Course_Exercise_Array(7, 1, 1), platform::VbError);
  EXPECT_TRUE(dialogs.Shown_Boxes().empty());
}

TEST_F(ExerciseListTest, ShortTableLeavesTheRestEmpty) {
  // The first 19 records end exactly at a record: the later exercises are empty entries.
  const CourseExerciseTable full = Numbered_Table();
  QByteArray bytes;
  for (int r = 0; r < 19; ++r) {
    ExerciseEntry e = full.Stored(r);
    bytes += platform::Write_Record(e);
  }
  tmp.Write(QStringLiteral("qal.KT"), bytes);
  ASSERT_EQ(Load(), std::nullopt);
  // Records 0 to 17 hold the first exercise of each course and section, so record 18 is the second
  // exercise of course 1 and the last one present. Record 19 would be the same exercise of course
  // 2, entry 62.
  EXPECT_EQ(Exercise_List[2].Number, 2);    // record 18
  EXPECT_EQ(Exercise_List[62].Number, 0);   // record 19
  EXPECT_EQ(Exercise_List[360].Number, 0);
  EXPECT_EQ(Exercise_List_Count, 360);
  EXPECT_TRUE(dialogs.Shown_Boxes().empty());

  // An empty file is a valid table without entries and must not be treated like a missing one.
  tmp.Write(QStringLiteral("qal.KT"), QByteArray());
  ASSERT_EQ(Load(), std::nullopt);
  EXPECT_EQ(Exercise_List[1], ExerciseEntry{});

  // Cut inside a record, in a text or in a number: the fields it still holds are
  // read and the rest are empty, as after a cut between records.
  ExerciseEntry first = full.Stored(0);
  const QByteArray record = platform::Write_Record(first);
  // This is the offset of the name's length field: two texts, each with 2 length bytes in front.
  // Both are empty here, so it is 4.
  const qsizetype beforeName = 2 + first.Type_Text.size() + 2 + first.Second_Text.size();
  struct Case { const char* what; QByteArray bytes; bool nameKept; };
  const Case cases[] = {
      {"inside the number", record.left(beforeName + 2 + first.Name.size() + 1), true},
      {"inside the name", record.left(beforeName + 3), false},
      {"a text longer than the file", QByteArray("\x00\x00\x00\x00\xFF\xFF" "abc", 9), false},
  };
  for (const Case& c : cases) {
    tmp.Write(QStringLiteral("qal.KT"), c.bytes);
    ASSERT_EQ(Load(), std::nullopt) << c.what;
    EXPECT_EQ(Exercise_List[1].Name, c.nameKept ? first.Name : QString()) << c.what;
    EXPECT_EQ(Exercise_List[1].Number, 0) << c.what;
    EXPECT_EQ(Exercise_List[2].Number, 0) << c.what;
    EXPECT_TRUE(dialogs.Shown_Boxes().empty()) << c.what;
  }
}

TEST_F(ExerciseListTest, MissingTableTakesTheFatalRoad) {
  const QString crlf = QStringLiteral("\r\n");
  const QString missing = QStringLiteral("Ohjelman avauksessa tapahtui virhe!") + crlf + crlf + QStringLiteral("Tietokoneesi kansiosta ") +
                          tmp.Path() + QStringLiteral(" puuttuu tiedosto: qal.KT.") + crlf + crlf + QStringLiteral("Ohjelman suoritus lopetetaan.");
  struct Case { const char* what; std::optional<QByteArray> bytes; QString text; };
  const Case cases[] = {
      {"missing", std::nullopt, missing},
  };
  dialogs.Answer_All(MsgResult::Ok);
  for (const Case& c : cases) {
    QFile::remove(tmp.File(QStringLiteral("qal.KT")));
    if (c.bytes) tmp.Write(QStringLiteral("qal.KT"), *c.bytes);
    // The counts are taken before loading, so the checks measure one further release and one
    // further box for this case alone.
    const int releases = ends.releases;
    const auto shown = dialogs.Shown_Boxes().size();
    EXPECT_EQ(Load(), 1) << c.what;
    ASSERT_EQ(dialogs.Shown_Boxes().size(), shown + 1) << c.what;
    EXPECT_EQ(dialogs.Shown_Boxes().back().text, c.text) << c.what;
    EXPECT_EQ(dialogs.Shown_Boxes().back().icon, MsgIcon::Critical);
    EXPECT_EQ(dialogs.Shown_Boxes().back().title, QStringLiteral("Virhe"));
    EXPECT_EQ(ends.releases, releases + 1) << c.what;
  }
}

}  // namespace
