#include "sound_fixture.h"
#include "core/display_settings.h"
#include "core/current_exercise.h"
#include "exercise/exercise_loaders.h"

#include <chrono>

namespace {

class ClipPlayerTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    Clip_Tables(0, 1) = Make_Table({{10, 0, 900, 1}, {20, 1000, 1900, 2}, {30, 2000, 2900, 3}, {40, 3000, 3900, 4}});
  }
  std::int32_t Play(QString clip, std::int32_t rangeEnd, std::int32_t kind = 0) {
    return Play_Sound_Clip(Window().MCISoitin, clip, rangeEnd, kind, 1);
  }
  QStringList Player_Plays() const {
    QStringList out;
    for (const QString& c : engine.calls)
      if (c.startsWith(u"play")) out << c;
    return out;
  }
  QList<std::array<int, 3>> Queue() const {  // (clip, delay, kind) of entries 1..n
    QList<std::array<int, 3>> out;
    for (int i = 1; i <= Sound_Queue.UBound(); ++i)
      out.append({Sound_Queue[i].Clip, Sound_Queue[i].Delay, Sound_Queue[i].Kind});
    return out;
  }
};

TEST_F(ClipPlayerTest, TextClipsOnThePlayerFindTheirRange) {
  struct Case {
    const char* clip;
    int rangeEnd;
    const char* played;  // "" when nothing is played
    int result;
  };
  const Case cases[] = {
      {"20", -2, "play 1000 1900", 900},
      {"25", -2, "", 0},                // a single clip must match exactly
      {"25", -1, "play 2000 3900", 0},  // moved on to the next clip, then to the end
      {"OK", -1, "play 0 3900", 0},
      {"20", 30, "play 1000 2900", 0},
      {"20", 35, "play 1000 1900", 0},  // no such Clip_Id: the found clip alone
      {"5", -1, "", 0},                 // below the first clip of the range
      {"20 sanaa", -2, "play 1000 1900", 900},
  };
  for (const auto& c : cases) {
    engine.calls.clear();
    EXPECT_EQ(Play(QString::fromUtf8(c.clip), c.rangeEnd), c.result) << c.clip << " " << c.rangeEnd;
    const QStringList expected = *c.played ? QStringList{QString::fromUtf8(c.played)} : QStringList{};
    EXPECT_EQ(Player_Plays(), expected) << c.clip << " " << c.rangeEnd;
    EXPECT_EQ(Mci_In_Use, u"True");
    EXPECT_FALSE(Sound_Queue_Busy());
  }
  Play(QStringLiteral("30"), -2);
  EXPECT_EQ(Clip_Start_Text, u"2000");
  EXPECT_EQ(Clip_End_Text, u"2900");
}

TEST_F(ClipPlayerTest, TheExerciseRangeLimitsTheSearch) {
  Clip_Tables(0, 1).Exercise_Ranges.ReDim(1, 2);
  Clip_Tables(0, 1).Exercise_Ranges[1] = ClipRange{2, 3};
  Clip_Tables(0, 1).Exercise_Ranges[2] = ClipRange{3, 0};  // 0: up to the last clip
  struct Case {
    int exercise;
    const char* clip;
    int rangeEnd;
    const char* played;
  };
  const Case cases[] = {
      {1, "OK", -1, "play 1000 2900"}, {1, "10", -2, ""},           {1, "40", -2, ""},
      {2, "OK", -1, "play 2000 3900"}, {3, "10", -1, "play 0 3900"},  // beyond the ranges: the whole table
  };
  for (const auto& c : cases) {
    Current_Exercise_Number = static_cast<std::int16_t>(c.exercise);
    engine.calls.clear();
    Play(QString::fromUtf8(c.clip), c.rangeEnd);
    const QStringList expected = *c.played ? QStringList{QString::fromUtf8(c.played)} : QStringList{};
    EXPECT_EQ(Player_Plays(), expected) << c.exercise << " " << c.clip;
  }
}

TEST_F(ClipPlayerTest, WithoutThePlayerTextClipsAreQueuedForTheClipPlayer) {
  engine.open_error = platform::Mci_Err_Invalid_File;
  QString clip = QStringLiteral("20");
  EXPECT_EQ(Play_Sound_Clip(Window().MCISoitin, clip, 35, 0, 1), 0);
  EXPECT_EQ(Mci_In_Use, u"False");
  EXPECT_EQ(Window().MCISoitin.FileName(), QString());
  // Clips 20 and 30 do not exceed 35; the clip text ends as the last package number.
  EXPECT_EQ(Queue(), (QList<std::array<int, 3>>{{2, 900, 0}, {3, 900, 0}}));
  EXPECT_EQ(clip, u"3");
  EXPECT_TRUE(Queue_Timer().Enabled());
  EXPECT_EQ(Queue_Timer().Interval(), 1);

  // A new text request throws the old queue away.
  EXPECT_EQ(Play(QStringLiteral("40"), -2), 900);
  EXPECT_EQ(Queue(), (QList<std::array<int, 3>>{{4, 900, 0}}));
  Play(QStringLiteral("25"), -1);
  EXPECT_EQ(Queue(), (QList<std::array<int, 3>>{{3, 900, 0}, {4, 900, 0}}));
  // Nothing matches: an empty queue, which the first tick ends.
  Play(QStringLiteral("5"), -2);
  EXPECT_FALSE(Sound_Queue_Busy());
  EXPECT_TRUE(Queue_Timer().Enabled());
  EXPECT_TRUE(engine.Plays().filter(u"play").isEmpty());
}

TEST_F(ClipPlayerTest, KindsSharingAFileDoNotReopenIt) {
  Clip_Tables(2, 1) = Clip_Tables(0, 1);
  Play(QStringLiteral("10"), -2, 0);
  Play(QStringLiteral("10"), -2, 2);
  Play(QStringLiteral("10"), -2, 3);
  EXPECT_EQ(engine.calls.filter(u"open").size(), 1);
  Play(QStringLiteral("10"), -2, 1);  // "_AU" is another file
  EXPECT_EQ(engine.calls.filter(u"open").size(), 2);
}

TEST_F(ClipPlayerTest, SoundsOffOrNoClipChangeNothing) {
  const DisplaySettings saved = Display_Settings;
  Display_Settings.Sound_Settings.Sounds_On = 0;  // the learner's switch
  EXPECT_EQ(Play(QStringLiteral("20"), -2), 0);
  EXPECT_EQ(Play(QStringLiteral("1"), -2, 4), 0);
  Display_Settings = saved;
  Ini_Sound = 0;  // "Ääni=0": the course has no sound
  EXPECT_EQ(Play(QStringLiteral("20"), -2), 0);
  Ini_Sound = 1;
  EXPECT_EQ(Play(QString(), -2), 0);
  EXPECT_TRUE(engine.calls.isEmpty());
  EXPECT_EQ(Mci_In_Use, u"False");
  EXPECT_FALSE(Sound_Queue.Allocated());
}

// A damaged table's clip may run from the first int to the last: its length
// is held within 32 bits, for the player, the queue and an item clip alike.
TEST_F(ClipPlayerTest, AClipLongerThan32BitsHoldsItsLengthAtTheLimit) {
  Clip_Tables(0, 1) = Make_Table({{10, INT32_MIN, 768, 1}, {20, INT32_MAX, -5, 2}});
  Clip_Tables(4, 1) = Clip_Tables(0, 1);
  EXPECT_EQ(Play(QStringLiteral("10"), -2), INT32_MAX);
  EXPECT_EQ(Play(QStringLiteral("20"), -2), INT32_MIN);
  QString item = QStringLiteral("1");
  Play_Sound_Clip(Window().MCISoitin, item, -2, 4, 0);
  EXPECT_EQ(Last_Clip_Length, INT32_MAX);
}

// A damaged table's exercise range may name every int: the walk keeps to the
// table's clips and ends at once.
TEST_F(ClipPlayerTest, AnExerciseRangeOverEveryIntWalksOnlyTheTable) {
  Clip_Tables(0, 1).Exercise_Ranges.ReDim(1, 1);
  Clip_Tables(0, 1).Exercise_Ranges[1] = ClipRange{INT32_MIN, INT32_MAX};
  Current_Exercise_Number = 1;
  const auto began = std::chrono::steady_clock::now();
  EXPECT_EQ(Play(QStringLiteral("30"), -2), 900);
  EXPECT_EQ(Play(QStringLiteral("OK"), -1), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(1));
  EXPECT_EQ(Player_Plays().back(), QStringLiteral("play 0 3900"));
}

TEST_F(ClipPlayerTest, SuffixesByKind) {
  const char* expected[] = {"qal_TXT", "qal_AU", "qal_TXT", "qal_TXT", "qal_easy", "qal_sk", "qal_pal", "qal"};
  for (int k = 0; k <= 7; ++k) {
    std::int32_t out = -1;
    EXPECT_EQ(Sound_File_Suffix(out, k), QString::fromLatin1(expected[k])) << k;
    EXPECT_EQ(out, k);
    std::int32_t in = k;
    EXPECT_EQ(Sound_File_Suffix(in, -1), QString::fromLatin1(expected[k])) << k;
  }
}

class ItemClipTest : public ClipPlayerTest {
 protected:
  void SetUp() override {
    ClipPlayerTest::SetUp();
    Clip_Tables(4, 1) = Make_Table({{1, 2, 700, 1}, {2, 1000, 1500, 2}, {3, 2000, 2300, 3}});
  }
  void Item(int n, int flag) {
    QString clip = QString::number(n);
    EXPECT_EQ(Play_Sound_Clip(Window().MCISoitin, clip, -2, 4, flag), 0);
  }
  QList<int> Queued_Clips() const {
    QList<int> out;
    for (int i = 1; i <= Sound_Queue.UBound(); ++i) out << Sound_Queue[i].Clip;
    return out;
  }
};

TEST_F(ItemClipTest, ItemsJoinOrReplaceTheRunningQueue) {
  Item(1, 0);
  EXPECT_EQ(Last_Clip_Length, 698);
  Item(2, 0);  // no entry may be replaced: appended
  Item(3, 1);
  EXPECT_EQ(Queued_Clips(), (QList<int>{1, 2, 3}));
  // Before the first tick a later request replaces the waiting flag-1 entry, which is never heard.
  Item(2, 1);
  EXPECT_EQ(Queued_Clips(), (QList<int>{1, 2, 2}));
  Advance(1);  // entry 1 starts; its Start of 2 ms is played from 0, not from -1
  EXPECT_EQ(Sound_Queue_Position, 1);
  EXPECT_EQ(engine.Plays().filter(u"play"), QStringList{QStringLiteral("play 0 700")});
}

// An item asked for while a replaceable item sound plays takes the playing
// entry's place, and the queue ends after it: the new item is not heard.
TEST_F(ItemClipTest, APlayingFlagOneEntryIsOverwrittenAndTheQueueCut) {
  Item(1, 1);
  Advance(1);
  ASSERT_EQ(Sound_Queue_Position, 1);
  Item(2, 0);
  EXPECT_EQ(Queued_Clips(), QList<int>{2});  // the new item lies where the playing one was
  EXPECT_EQ(Sound_Queue_Position, 1);
  Advance(698);  // the playing clip's time is up: the queue ends without the new item
  EXPECT_FALSE(Sound_Queue_Busy());
  EXPECT_EQ(engine.Plays().filter(u"play"), QStringList{QStringLiteral("play 0 700")});
}

TEST_F(ItemClipTest, OutsideTheTableOrWithoutThePlayer) {
  // The player does not take the file: item clips go to the clip player at once.
  engine.open_error = platform::Mci_Err_Invalid_File;
  dir.Write(QStringLiteral("qal_easy.snd"), QByteArray(20, 'a') + QByteArray(10, 'b'));
  dir.Write(QStringLiteral("qal_easy.IND"), Offsets({1, 21}));
  Item(9, 1);
  Item(70000, 1);  // beyond 16 bits
  EXPECT_EQ(Last_Clip_Length, 0);
  EXPECT_TRUE(engine.Plays().filter(u"clip").isEmpty());
  Item(2, 0);
  EXPECT_FALSE(Sound_Queue_Busy());
  EXPECT_EQ(Last_Clip_Length, 500);
  EXPECT_EQ(engine.last_clip, QByteArray(10, 'b'));
  EXPECT_TRUE(engine.calls.contains(QStringLiteral("clip 10 0")));
}

}  // namespace
