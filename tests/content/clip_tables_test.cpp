#include "sound_fixture.h"

#include "platform/ahead_pool.h"

#include <QThread>

namespace {

QByteArray Le16(qint16 v) {
  char raw[2];
  qToLittleEndian(v, raw);
  return QByteArray(raw, 2);
}

class ClipTableTest : public SoundTest {};

TEST_F(ClipTableTest, ReadsTheStoredLayout) {
  // Ranges: one record at index 3; clips: two records from index 1.
  const QByteArray bytes = Le16(1) + Offsets({1, 3, 2, 5}) + Le16(1) + Offsets({2, 1}) +
                           Offsets({7, 0, 900, 1}) + Offsets({8, 950, 1800, 2});
  dir.Write(QStringLiteral("taulu.in2"), bytes);
  QString name = QStringLiteral("taulu.in2");
  ClipTableFile table;
  ASSERT_TRUE(Read_Record_File(name, table));
  EXPECT_EQ(name, dir.File(QStringLiteral("taulu.in2")));
  EXPECT_EQ(table.Exercise_Ranges.LBound(), 3);
  EXPECT_EQ(table.Exercise_Ranges[3].First_Clip, 2);
  EXPECT_EQ(table.Exercise_Ranges[3].Last_Clip, 5);
  ASSERT_EQ(table.Clips.UBound(), 2);
  EXPECT_EQ(table.Clips[2].Clip_Id, 8);
  EXPECT_EQ(table.Clips[2].End, 1800);
  EXPECT_EQ(platform::Write_Record(table), bytes);

  // With no ranges the clips follow at offset 10.
  const QByteArray noRanges = Le16(1) + Offsets({0, 1}) + Le16(1) + Offsets({1, 1}) + Offsets({7, 0, 900, 1});
  dir.Write(QStringLiteral("taulu.in2"), noRanges);
  name = QStringLiteral("taulu.in2");
  ASSERT_TRUE(Read_Record_File(name, table));
  EXPECT_EQ(table.Exercise_Ranges.Count(), 0);
  EXPECT_EQ(table.Clips[1].Clip_Id, 7);
}

TEST_F(ClipTableTest, DamagedTablesAreEmptyNotRead) {
  const QByteArray good = platform::Write_Record(*std::make_unique<ClipTableFile>(Make_Table({{1, 0, 5, 1}, {2, 5, 9, 2}}, {{1, 2}})));
  struct Case {
    const char* what;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"empty", QByteArray()},
      {"cut in the clips", good.left(good.size() - 3)},
      {"count beyond the file", Le16(1) + Offsets({100000, 1})},
      {"negative count", Le16(1) + Offsets({-1, 1})},
      {"two dimensions", Le16(2) + Offsets({1, 1, 1, 1})},
  };
  for (const auto& c : cases) {
    dir.Write(QStringLiteral("rikki.in2"), c.bytes);
    QString name = QStringLiteral("rikki.in2");
    ClipTableFile table = Make_Table({{9, 9, 9, 9}});
    EXPECT_FALSE(Read_Record_File(name, table)) << c.what;
    EXPECT_EQ(table.Clips.Count(), 0) << c.what;
  }
}

TEST_F(ClipTableTest, LoadingFillsEveryKindAndTheSharedTextTable) {
  dir.Write(QStringLiteral("qal_TXT.in2"), platform::Write_Record(*std::make_unique<ClipTableFile>(Make_Table({{1, 0, 5, 1}}))));
  for (const char* s : {"_AU", "_easy", "_sk", "_pal"})
    dir.Write(QStringLiteral("qal%1.in2").arg(s),
              platform::Write_Record(*std::make_unique<ClipTableFile>(Make_Table({{2, 0, 5, 1}, {3, 5, 9, 2}}))));
  Clip_Tables = {};
  Sound_Stem_Folder.clear();  // taken from the ini sound folder
  Load_Sound_Clip_Tables(1);
  EXPECT_EQ(Sound_Stem_Folder, dir.Path());
  for (int k : {0, 2, 3}) EXPECT_EQ(Clip_Tables(k, 1).Clips.UBound(), 1) << k;
  for (int k : {1, 4, 5, 6}) EXPECT_EQ(Clip_Tables(k, 1).Clips.UBound(), 2) << k;
  EXPECT_EQ(Clip_Tables.UBound(1), 20);
  EXPECT_TRUE(dialogs.Shown_Boxes().empty());
}

// The start-up's tables read ahead: the load takes what was read of the files
// that still stand as they were read, reads the rest itself, and ends with the
// tables it would have read without; the reading ahead asks for nothing.
TEST_F(ClipTableTest, TablesReadAheadAreTakenOnlyFromFilesThatStandAsTheyWereRead) {
  auto table = [](std::initializer_list<Clip_Row> clips) {
    return platform::Write_Record(*std::make_unique<ClipTableFile>(Make_Table(clips)));
  };
  const std::initializer_list<Clip_Row> many = {{2, 0, 5, 1}, {3, 5, 9, 2}, {4, 9, 12, 3}};
  dir.Write(QStringLiteral("qal_TXT.in2"), table({{1, 0, 5, 1}}));
  dir.Write(QStringLiteral("qal_AU.in2"), table({{5, 0, 5, 1}}));
  dir.Write(QStringLiteral("qal_easy.in2"), table(many));
  dir.Write(QStringLiteral("qal_sk.in2"), table(many).left(7));  // damaged
  // No feedback table: it is sought on the disc, which the learner declines.
  QThread::msleep(2100);  // at rest, as an installed course is
  Sound_Stem_Folder.clear();
  Read_Sound_Clip_Tables_Ahead();
  platform::Wait_For_Work_Ahead();
  EXPECT_TRUE(dialogs.Shown_Boxes().empty()) << "the reading ahead asks for no disc";
  dir.Write(QStringLiteral("qal_AU.in2"), table({{6, 0, 5, 1}, {7, 5, 9, 2}}));  // written anew since
  dialogs.Answer(platform::MsgResult::Cancel);
  Load_Sound_Clip_Tables(1);
  EXPECT_EQ(dialogs.Shown_Boxes().size(), 1u);
  EXPECT_EQ(Clip_Tables(1, 1).Clips.UBound(), 2) << "the table as it stands now";
  EXPECT_EQ(Clip_Tables(1, 1).Clips[1].Clip_Id, 6);
  for (int k : {0, 2, 3}) EXPECT_EQ(Clip_Tables(k, 1).Clips.UBound(), 1) << k;
  EXPECT_EQ(Clip_Tables(4, 1).Clips.UBound(), 3);
  EXPECT_EQ(Clip_Tables(5, 1).Clips.Count(), 0) << "a damaged table stays empty";
  EXPECT_EQ(Clip_Tables(6, 1).Clips.Count(), 0);
  // The same tables as a load without reading ahead.
  const auto loaded = Clip_Tables;
  Clip_Tables = {};
  Sound_Stem_Folder.clear();
  Load_Sound_Clip_Tables(1);
  for (int k = 0; k <= 6; ++k) {
    ClipTableFile now = Clip_Tables(k, 1), before = loaded(k, 1);
    EXPECT_EQ(platform::Write_Record(now), platform::Write_Record(before)) << k;
  }
}

TEST_F(ClipTableTest, AMissingTableIsSoughtOnTheCdAndACancelIsNotAskedAgain) {
  test_support::TempFolder cd;
  cd.Write(QStringLiteral("SAANTO/qal_pal.in2"),
           platform::Write_Record(*std::make_unique<ClipTableFile>(Make_Table({{1, 0, 5, 1}}))));
  cds = {cd.Path()};
  // Nothing but the feedback table exists, and it is only on the CD.
  dialogs.Answer(platform::MsgResult::Cancel);
  Load_Sound_Clip_Tables(1);
  EXPECT_EQ(dialogs.Shown_Boxes().size(), 1u);  // the first missing table asks once; the rest do not
  EXPECT_EQ(Clip_Tables(6, 1).Clips.UBound(), 1);
  EXPECT_EQ(Sound_Stem_Folder, cd.Path() + QStringLiteral("saanto/"));
  EXPECT_EQ(Clip_Tables(0, 1).Clips.Count(), 0);
}

}  // namespace
