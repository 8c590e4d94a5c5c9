/*
 * Plays queued sounds on virtual time and checks which clip starts at which millisecond. Queue
 * fills Sound_Queue and starts the window's queue timer; each tick then handles one entry and
 * waits for that entry's delay before the next. New_Plays reads the fake engine's call list from
 * where the last look ended. The later tests add the delayed closing of an exercise, which has to
 * wait until the queue has ended.
 */
#include "sound_fixture.h"

#include "core/exercise_screens.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>

namespace {

class SoundQueueTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    // Three package clips of 10, 20 and 30 bytes in the "_AU" file.
    dir.Write(QStringLiteral("qal_AU.snd"), QByteArray(10, '1') + QByteArray(20, '2') + QByteArray(30, '3'));
    // The offsets count from 1, and each is the one before plus that clip's length: 1, 1 + 10 =
    // 11, 11 + 20 = 31.
    dir.Write(QStringLiteral("qal_AU.IND"), Offsets({1, 11, 31}));
    // The entries of kind 4 play from this table: item 1 runs from 100 to 1100 and item 2 from
    // 2000 to 2600.
    Clip_Tables(4, 1) = Make_Table({{1, 100, 1100, 1}, {2, 2000, 2600, 2}});
  }
  // In each entry the second value is the item, the third the delay in milliseconds and the fourth
  // the kind. Entries start at index 1, so an empty list leaves only index 0. The first tick comes
  // 1 ms after the call.
  void Queue(std::initializer_list<SoundQueueEntry> entries) {
    Sound_Queue.ReDim(0, static_cast<int>(entries.size()));
    int i = 1;
    for (const auto& e : entries) Sound_Queue[i++] = e;
    Queue_Timer().Tag.clear();
    Queue_Timer().Set_Enabled(false);
    Queue_Timer().Set_Interval(1);
    Queue_Timer().Set_Enabled(true);
  }
  // The plays since the last look.
  QStringList New_Plays() {
    QStringList out;
    for (qsizetype i = recorded; i < engine.calls.size(); ++i)
      if (engine.calls[i].startsWith(u"play") || engine.calls[i].startsWith(u"clip")) out << engine.calls[i];
    recorded = engine.calls.size();
    return out;
  }
  // An index into engine.calls. A test that clears that list after New_Plays has moved it must set
  // it back to 0, or later plays are passed over.
  qsizetype recorded = 0;
};

TEST_F(SoundQueueTest, PackageClipsFollowEachOtherByTheirDelays) {
  Queue({{0, 1, 700, 1}, {0, 3, 400, 1}});
  EXPECT_TRUE(New_Plays().isEmpty());
  Advance(1);
  // The first number is the clip's length in bytes, which tells the three clips apart.
  EXPECT_EQ(New_Plays(), QStringList{QStringLiteral("clip 10 1")});
  EXPECT_EQ(Queue_Timer().Tag, u"1");
  // The first clip starts at 1 ms and has a delay of 700, so the second is due at 701 and the
  // queue ends at 701 + 400 = 1101.
  Advance(699);
  EXPECT_TRUE(New_Plays().isEmpty());
  Advance(1);
  EXPECT_EQ(New_Plays(), QStringList{QStringLiteral("clip 30 1")});
  EXPECT_EQ(Sound_Queue_Position, 2);
  Advance(399);
  EXPECT_TRUE(Sound_Queue_Busy());
  Advance(1);  // one tick after the last delay the queue ends
  EXPECT_FALSE(Sound_Queue_Busy());
  EXPECT_FALSE(Queue_Timer().Enabled());
  EXPECT_EQ(Queue_Timer().Tag, QString());
  EXPECT_EQ(Sound_Queue_Position, 0);
  EXPECT_EQ(Sound_Queue.UBound(), 0);
}

TEST_F(SoundQueueTest, PlayerClipsWaitWhileThePlayerStillPlays) {
  Mci_In_Use = QStringLiteral("True");
  QString path = Sound_Stem_Folder + QStringLiteral("qal_easy.snd");
  Window().MCISoitin.Set_FileName(path);
  Window().MCISoitin.Set_Command(QStringLiteral("Open"));
  Queue({{0, 1, 1000, 4}, {0, 2, 600, 4}});
  Advance(1);
  // The player starts 3 before the table's start: 100 becomes 97 here, and 2000 becomes 1997 for
  // entry 2.
  EXPECT_EQ(engine.Plays().filter(u"play"), QStringList{QStringLiteral("play 97 1100")});
  EXPECT_EQ(Clip_Start_Text, u"97");
  engine.playing = true;  // the recording plays longer than its delay
  Advance(1000);
  // The tick at 1001 finds the player busy and tries again every 500 ms. The try at 1501 still
  // finds it playing, so entry 2 starts at 2001.
  EXPECT_EQ(Queue_Timer().Interval(), 500);
  Advance(500);
  EXPECT_EQ(engine.Plays().filter(u"play").size(), 1);
  engine.playing = false;
  Advance(499);
  EXPECT_EQ(engine.Plays().filter(u"play").size(), 1);
  Advance(1);  // the first poll after the stop starts entry 2
  EXPECT_EQ(engine.Plays().filter(u"play").last(), u"play 1997 2600");
}

TEST_F(SoundQueueTest, EntriesThatPlayNothingStillTakeTheirTime) {
  // Kind 7 and an item record outside the table play nothing; a zero delay does not stop the queue.
  Queue({{0, 1, 300, 7}, {0, 9, 200, 4}, {0, 2, 0, 1}, {0, 3, 100, 1}});
  Advance(1);
  Advance(300);
  Advance(200);
  EXPECT_EQ(New_Plays(), QStringList{QStringLiteral("clip 20 1")});
  // A zero delay still costs one tick: item 2 plays at 1 + 300 + 200 = 501 and item 3 at 502, not
  // both at once.
  Advance(1);
  EXPECT_EQ(New_Plays(), QStringList{QStringLiteral("clip 30 1")});
  Advance(100);
  EXPECT_FALSE(Sound_Queue_Busy());
}

TEST_F(SoundQueueTest, AnEmptyQueueEndsAtItsFirstTick) {
  Queue({});
  Advance(1);
  EXPECT_FALSE(Queue_Timer().Enabled());
  EXPECT_TRUE(New_Plays().isEmpty());
}

TEST_F(SoundQueueTest, StopPlaybackSilencesEverything) {
  Mci_In_Use = QStringLiteral("True");
  Window().MCISoitin.Set_FileName(Sound_Stem_Folder + QStringLiteral("qal_easy.snd"));
  Window().MCISoitin.Set_Command(QStringLiteral("Open"));
  Queue({{0, 1, 700, 1}, {0, 2, 700, 1}});
  Advance(1);
  // Cleared so that the comparison sees only the calls Stop_Playback makes.
  engine.calls.clear();
  EXPECT_EQ(Stop_Playback(), 1);
  EXPECT_EQ(engine.calls, (QStringList{QStringLiteral("stop"), QStringLiteral("stop clip")}));
  EXPECT_FALSE(Sound_Queue_Busy());
  // The second clip would have been due at 701, well within this time.
  Advance(5000);
  EXPECT_TRUE(New_Plays().filter(u"clip 20").isEmpty());
  EXPECT_FALSE(Package_Clip_Memory.isEmpty());  // kept for the next clip to free
}

class DeferredCloseTest : public SoundQueueTest {
 protected:
  void SetUp() override {
    SoundQueueTest::SetUp();
    // Notes the virtual time of the close in place of closing anything, so a test can check both
    // that it came and when.
    Current_Sound_Services().close_exercise = [this] {
      steps << QStringLiteral("close ") + QString::number(time->Now());
    };
    Register_Exercise_Screen(QStringLiteral("frmSanelu"), [] { return new QDialog; });
    // A window of the registry that is no exercise screen stays when the exercise closes.
    Register_Exercise_Screen(QStringLiteral("frmNopeuspeli"), [] { return new QDialog; });
    screen = static_cast<QDialog*>(Get_Exercise_Screen(QStringLiteral("frmSanelu")));
    other = static_cast<QDialog*>(Get_Exercise_Screen(QStringLiteral("frmNopeuspeli")));
  }
  void TearDown() override {
    // A QPointer turns null when its dialog is deleted elsewhere, and deleting null does nothing,
    // so this also fits a test that has lost its screen.
    delete other.data();
    delete screen.data();
    Unregister_Exercise_Screen(QStringLiteral("frmSanelu"));
    Unregister_Exercise_Screen(QStringLiteral("frmNopeuspeli"));
    SoundQueueTest::TearDown();
  }
  QStringList steps;
  QPointer<QDialog> screen;
  QPointer<QDialog> other;
};

TEST_F(DeferredCloseTest, ClosesAfterThreeSecondsAndUnloadsTheScreens) {
  ASSERT_EQ(Loaded_Exercise_Screen(QStringLiteral("frmSanelu")), screen.data());
  screen->show();
  Window().Lopetuskello.Set_Enabled(true);
  Advance(2999);
  EXPECT_TRUE(steps.isEmpty());
  Advance(1);
  EXPECT_EQ(steps, QStringList{QStringLiteral("close 3000")});
  EXPECT_FALSE(Window().Lopetuskello.Enabled());
  EXPECT_FALSE(screen->isVisible());
  // The screen is deleted through a posted event, and no event loop runs here to deliver it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(screen.isNull());
  EXPECT_FALSE(other.isNull());
  EXPECT_EQ(Loaded_Exercise_Screens(), QList<QWidget*>{other.data()});
}

TEST_F(DeferredCloseTest, WaitsForTheQueueToEnd) {
  Window().Lopetuskello.Set_Enabled(true);
  Advance(2000);
  Queue({{0, 1, 2500, 1}, {0, 2, 1500, 1}});
  Advance(1000);  // the close fires at 3000 and waits while both clips play
  // The queue started at 2000, so its clips play at 2001 and 4501 and it ends at 6001. The waiting
  // close lets virtual time run on, so Advance(1000) comes back later than 3000.
  EXPECT_EQ(steps, QStringList{QStringLiteral("close 6001")});
  EXPECT_EQ(New_Plays(), (QStringList{QStringLiteral("clip 10 1"), QStringLiteral("clip 20 1")}));
}

TEST_F(DeferredCloseTest, LeavingWhileTheLastSoundsPlayClosesOnce) {
  screen->show();
  Queue({{0, 1, 5000, 1}});
  // The close fires at 3000 and waits for the queue; at 4000 the learner goes back.
  platform::VbTimer back;
  back.On_Timer = [&] {
    // Switched off first, or the timer would fire again at 8000, within the time advanced below.
    back.Set_Enabled(false);
    screen->close();
    Stop_Playback();
  };
  back.Set_Interval(4000);
  back.Set_Enabled(true);
  Window().Lopetuskello.Set_Enabled(true);
  Advance(10000);
  // Stopping the playback ends the queue the close was waiting for, and with the screen already
  // closed close_exercise is not called at all.
  EXPECT_TRUE(steps.isEmpty());
}

TEST_F(DeferredCloseTest, ABackCommandBeforeTheCloseCancelsIt) {
  Window().Lopetuskello.Set_Enabled(true);
  Advance(1500);
  Window().Lopetuskello.Set_Enabled(false);
  Advance(10000);
  EXPECT_TRUE(steps.isEmpty());
  EXPECT_FALSE(screen.isNull());
}

}  // namespace
