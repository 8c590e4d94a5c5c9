/*
 * Checks how single clips are cut out of a .snd file by the one-based start offsets in the .IND
 * file beside it, and which item file Play_Sound_Item plays from. The fixture writes a 400-byte
 * sound with three starts; Play runs Play_Package_Clip on it and returns the bytes the fake engine
 * got, so an empty result means silence. Tests that need other offsets overwrite the .IND file and
 * play again. The calls share Package_Clip_Busy, which has to be back at 0 after each clip.
 */
#include "sound_fixture.h"
#include "core/current_exercise.h"
#include "exercise/exercise_loaders.h"

namespace {

class PackageClipTest : public SoundTest {
 protected:
  QByteArray Snd() const {
    QByteArray b;
    // The values repeat only after 251 bytes, so a cut that is off by one gives different bytes.
    for (int i = 0; i < 400; ++i) b.append(static_cast<char>(i % 251));
    return b;
  }
  void SetUp() override {
    SoundTest::SetUp();
    dir.Write(QStringLiteral("kurssi.snd"), Snd());
    dir.Write(QStringLiteral("kurssi.IND"), Offsets({100, 0, 250}));
  }
  QByteArray Play(int n, QString path = {}) {
    if (path.isEmpty()) path = dir.File(QStringLiteral("kurssi.snd"));
    std::int32_t selector = 0, flag = 1;
    std::int16_t clip = static_cast<std::int16_t>(n);
    QString unused;
    engine.last_clip.clear();
    Play_Package_Clip(selector, clip, flag, unused, path);
    EXPECT_EQ(Package_Clip_Busy, 0);
    return engine.last_clip;
  }
};

TEST_F(PackageClipTest, ClipsRunToTheNextStartThatExists) {
  // Record 2 is 0 and is skipped, so clip 1 ends before record 3's start: 250 - 100 = 150 bytes,
  // from zero-based position 99.
  EXPECT_EQ(Play(1), Snd().mid(99, 150));  // bytes 100 to 249
  EXPECT_EQ(Play(3), Snd().mid(249));       // the last record runs to the end of the file
  // No start, no record, no clip number: silence, and the clip that played is stopped.
  for (int n : {2, 4, 0, -1}) {
    engine.calls.clear();
    EXPECT_TRUE(Play(n).isEmpty()) << n;
    EXPECT_EQ(engine.calls, QStringList{QStringLiteral("stop clip")}) << n;
    EXPECT_TRUE(Package_Clip_Memory.isEmpty());
  }
}

TEST_F(PackageClipTest, DamagedOrMissingFilesAreSilent) {
  struct Case {
    const char* what;
    QByteArray ind;
    int clip;
  };
  // Against 400 bytes of sound, a start of 500 and a next start of 900 both mean silence; the clip
  // is not shortened to fit.
  const Case cases[] = {
      {"start beyond the file", Offsets({1, 500}), 2},
      {"end beyond the file", Offsets({300, 900}), 1},
      {"negative start", Offsets({-5}), 1},
      {"short record at the end", Offsets({1}) + QByteArray("\x10\x00", 2), 2},
      {"empty offset file", QByteArray(), 1},
  };
  for (const auto& c : cases) {
    dir.Write(QStringLiteral("kurssi.IND"), c.ind);
    EXPECT_TRUE(Play(c.clip).isEmpty()) << c.what;
  }
  // A trailing record that is only partly there does not count.
  dir.Write(QStringLiteral("kurssi.IND"), Offsets({1}) + QByteArray("\x10\x00", 2));
  EXPECT_EQ(Play(1), Snd());
  EXPECT_TRUE(Play(1, dir.File(QStringLiteral("puuttuu.snd"))).isEmpty());
  QFile::remove(dir.File(QStringLiteral("kurssi.IND")));
  EXPECT_TRUE(Play(1).isEmpty());
  EXPECT_FALSE(QFile::exists(dir.File(QStringLiteral("kurssi.IND"))));  // never created
}

TEST_F(PackageClipTest, ACallWhileAnotherRunsDoesNothing) {
  Package_Clip_Busy = -1;
  std::int32_t selector = 0, flag = 1;
  std::int16_t clip = 1;
  QString unused, path = dir.File(QStringLiteral("kurssi.snd"));
  Play_Package_Clip(selector, clip, flag, unused, path);
  // The busy flag belongs to the call already running, so the refused one neither stops its clip
  // nor resets the flag.
  EXPECT_TRUE(engine.calls.isEmpty());
  EXPECT_EQ(Package_Clip_Busy, -1);
}

TEST_F(PackageClipTest, SelectorsNameTheItemFiles) {
  dir.Write(QStringLiteral("qal_sk.snd"), "abcdef");
  dir.Write(QStringLiteral("qal_sk.IND"), Offsets({4}));
  std::int32_t selector = 2, flag = 0;
  std::int16_t clip = 1;
  QString unused, path;
  Play_Package_Clip(selector, clip, flag, unused, path);
  // Start 4 is one-based: the clip is bytes 4 to 6 of "abcdef".
  EXPECT_EQ(engine.last_clip, QByteArray("def"));
}

TEST_F(PackageClipTest, ItemSoundsOfAnEatExercisePlayFromTheSecondItemFile) {
  Mci_Cmd_Play_Range.clear();
  Clip_Tables(4, 1) = Make_Table({{1, 0, 500, 1}});
  Clip_Tables(5, 1) = Make_Table({{1, 3000, 3400, 1}});
  Eat_File_Loaded = -1;
  std::int32_t kind = 1, flag = 1;
  std::int16_t clip = 1;
  Play_Sound_Item(kind, clip, flag);
  // With Eat_File_Loaded at -1, kind 1 becomes 2 in the caller's own variable, and table 5 gives
  // 3400 - 3000 = 400 where table 4 would give 500.
  EXPECT_EQ(kind, 2);
  EXPECT_FALSE(Mci_Cmd_Play_Range.isEmpty());
  ASSERT_TRUE(Sound_Queue_Busy());
  EXPECT_EQ(Sound_Queue[1].Kind, 5);
  EXPECT_EQ(Last_Clip_Length, 400);
  EXPECT_TRUE(engine.calls.contains(QStringLiteral("open ") + dir.File(QStringLiteral("qal_sk.snd"))));

  Stop_Playback();
  Eat_File_Loaded = 0;
  kind = 1;
  Play_Sound_Item(kind, clip, flag);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(Sound_Queue[1].Kind, 4);
  Stop_Playback();
  for (std::int32_t k : {3, 0}) {  // other item kinds and clip 0 play nothing
    kind = k;
    clip = k == 0 ? 1 : 0;
    Play_Sound_Item(kind, clip, flag);
    EXPECT_FALSE(Sound_Queue_Busy());
  }
}

}  // namespace
