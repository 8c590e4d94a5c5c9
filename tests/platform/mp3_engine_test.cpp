/*
 * Speaks three short clips into a sound package once, then checks the sound path from the clip
 * table and MP3 decoder up to the playing engine and the MCI-style control. The package tests read
 * the joined recording by the millisecond ranges in the table and compare it with clips decoded
 * alone, with the bytes an output receives, or with the position the control reports. Other tests
 * feed damaged or missing input, drive the control against a fake engine, or check timer ticks.
 * Time-dependent tests step a virtual clock, so they do not wait for real playback.
 */
#include "content/clip_tables.h"
#include "content/package_clips.h"
#include "platform/mci_control.h"
#include "platform/sound/mp3_decoder.h"
#include "platform/sound/pcm_engine.h"
#include "platform/vb_timer.h"
#include "sound_step.h"
#include "support/fake_audio.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstdlib>
#include <memory>

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so callers must check
// what they make of the bytes.
QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Three clips spoken and joined once for the whole test program.
class SpokenPackage : public ::testing::Test {
 protected:
  // Runs once before the fixture's first test. The folder and table are shared by its tests, so a
  // test may add files of its own but must leave the package and table as they are.
  static void SetUpTestSuite() {
    folder = new test_support::TempFolder;
    // The clip ids 1, 2 and 5 have a gap on purpose: the table is indexed by position, so id 5 is
    // found at index 3. The last argument gives exercise 1 the clips 1 to 2.
    mkcourse::Write_Sound_Package(folder->Path(), QStringLiteral("koe"),
                                  {{1, QStringLiteral("sv"), QStringLiteral("Hej!")},
                                   {2, QStringLiteral("sv"), QStringLiteral("Jag heter Anna och bor i Sverige.")},
                                   {5, QStringLiteral("fi"), QStringLiteral("Hienoa!")}},
                                  {{1, 1, 2}});
    QString name = QStringLiteral("koe.in2");
    table = new ClipTableFile;
    QString full = folder->File(name);
    ASSERT_TRUE(platform::Read_Record(Read(full), *table) > 0);
  }
  static void TearDownTestSuite() {
    delete table;
    delete folder;
  }
  static QString Snd() { return folder->File(QStringLiteral("koe.snd")); }
  static inline test_support::TempFolder* folder = nullptr;
  static inline ClipTableFile* table = nullptr;
};

TEST_F(SpokenPackage, EveryClipDecodesToItsTableLength) {
  ASSERT_EQ(table->Clips.UBound(), 3);
  EXPECT_EQ(table->Clips[3].Clip_Id, 5);
  EXPECT_EQ(table->Exercise_Ranges[1].Last_Clip, 2);
  long long previousEnd = 0;
  for (int n = 1; n <= 3; ++n) {
    const ClipRecord& r = table->Clips[n];
    EXPECT_EQ(r.Package_Clip, n);
    // The clips must lie end to end from 0 with no gap, since each start is compared with the end
    // of the clip before it.
    EXPECT_EQ(r.Start, previousEnd) << n;
    previousEnd = r.End;
    QByteArray pcm;
    platform::Pcm_Format format;
    ASSERT_TRUE(platform::Decode_Mp3(Read_Package_Clip(Snd(), n), pcm, format)) << n;
    EXPECT_EQ(format.rate, 22050);
    EXPECT_EQ(format.channels, 1);
    // Within one sample of rounding to whole milliseconds.
    EXPECT_NEAR(platform::Pcm_Bytes_To_Ms(pcm.size(), format), r.End - r.Start, 1) << n;
    EXPECT_GT(r.End - r.Start, 300) << n;
  }
  EXPECT_GT(table->Clips[2].End - table->Clips[2].Start, table->Clips[1].End - table->Clips[1].Start);
}

TEST_F(SpokenPackage, TheJoinedFilePlaysRangesInMilliseconds) {
  platform::Mp3Stream stream;
  ASSERT_TRUE(stream.Open_File(Snd()));
  EXPECT_NEAR(stream.Length_Ms(), table->Clips[3].End, 2);
  // Clip 2 read out of the whole recording is clip 2 read from the package.
  const ClipRecord& r = table->Clips[2];
  // Table times are whole milliseconds, so the seek can land slightly before the clip's true first
  // sample. The comparison below allows for that.
  ASSERT_TRUE(stream.Seek_Ms(r.Start));
  QByteArray range(static_cast<qsizetype>(platform::Ms_To_Pcm_Bytes(r.End - r.Start, stream.Format())), '\0');
  ASSERT_EQ(stream.Read(range.data(), range.size()), range.size());
  EXPECT_NEAR(stream.Position_Ms(), r.End, 1);
  QByteArray alone;
  platform::Pcm_Format format;
  ASSERT_TRUE(platform::Decode_Mp3(Read_Package_Clip(Snd(), 2), alone, format));
  // Millisecond positions land within one millisecond (22 samples) of the joint.
  const auto* a = reinterpret_cast<const qint16*>(range.constData());
  const auto* b = reinterpret_cast<const qint16*>(alone.constData());
  // Bytes become 16-bit samples. The 64 taken off keep a[i + shift] inside the buffer, as the
  // shift reaches 30 at most.
  const qsizetype n = std::min(range.size(), alone.size()) / 2 - 64;
  long long best = -1, energy = 0;
  // At 22050 samples a second one millisecond is about 22 samples, so shifts 0 to 30 cover it with
  // some to spare. The best match counts.
  for (int shift = 0; shift <= 30; ++shift) {
    long long diff = 0;
    // Starts again for each shift, so that it stays the sum of one pass and can be compared with
    // the difference of one pass.
    energy = 0;
    for (qsizetype i = 1000; i < n; ++i) {
      diff += std::abs(a[i + shift] - b[i]);
      energy += std::abs(b[i]);
    }
    if (best < 0 || diff < best) best = diff;
  }
  EXPECT_GT(energy, 0);
  // At the best shift the summed difference must be under one hundredth of the clip's own summed
  // loudness.
  EXPECT_LT(best * 100, energy);
}

// An output that takes the range the way a sound device does, now and then
// asking for nothing (the device has room for less than one frame).
class Taking_Output : public platform::Pcm_Output {
 public:
  // Holds only a reference, so the byte array must outlive the output; the test declares it before
  // the engine.
  explicit Taking_Output(QByteArray& taken) : taken_(taken) {}
  // Drains the whole source before returning. Request sizes vary from 1 to 4096 bytes: 1, 998,
  // 1995 and so on, so reads also end in the middle of a 16-bit sample.
  bool Start(platform::Pcm_Format, QIODevice* source) override {
    char buf[4096];
    for (int k = 0;; ++k) {
      // The answer to an empty request is ignored: it must neither end the range nor lose bytes.
      // Only a request for at least one byte can end the loop.
      if (k % 3 == 0) source->read(buf, 0);
      const qint64 got = source->read(buf, 1 + (k * 997) % sizeof buf);
      if (got <= 0) break;
      taken_.append(buf, got);
    }
    return true;
  }
  void Stop() override {}
  bool Playing() const override { return false; }
  long long Played_Ms() const override { return 0; }

 private:
  QByteArray& taken_;
};

TEST_F(SpokenPackage, ARangeIsHandedWholeThoughTheDeviceAsksForNothingBetween) {
  QByteArray taken;
  std::unique_ptr<platform::AudioEngine> engine(platform::New_Pcm_Engine(
      {[&](int) { return std::unique_ptr<platform::Pcm_Output>(new Taking_Output(taken)); }, [] { return 1; }}));
  ASSERT_EQ(engine->Open(Snd()), 0);
  const ClipRecord& r = table->Clips[2];
  ASSERT_EQ(engine->Play(r.Start, r.End), 0);
  platform::Mp3Stream stream;
  ASSERT_TRUE(stream.Open_File(Snd()));
  ASSERT_TRUE(stream.Seek_Ms(r.Start));
  QByteArray whole(static_cast<qsizetype>(platform::Ms_To_Pcm_Bytes(r.End - r.Start, stream.Format())), '\0');
  // Cut to what was really read, so that the comparison does not include the zero filling.
  whole.resize(static_cast<qsizetype>(stream.Read(whole.data(), whole.size())));
  EXPECT_EQ(taken.size(), whole.size());
  EXPECT_TRUE(taken == whole);
}

TEST(Mp3Decoder, DamagedInputEndsQuietly) {
  test_support::TempFolder dir;
  QByteArray noise;
  // A fixed pattern rather than random bytes, so each run sees the same input: the values 0 to
  // 252, repeating every 253 bytes.
  for (int i = 0; i < 50000; ++i) noise.append(static_cast<char>((i * 7919) % 253));
  QByteArray pcm;
  platform::Pcm_Format format;
  EXPECT_FALSE(platform::Decode_Mp3(QByteArray(), pcm, format));
  EXPECT_FALSE(platform::Decode_Mp3(QByteArray("ID3"), pcm, format));
  platform::Decode_Mp3(noise, pcm, format);  // whatever it finds, it returns
  platform::Mp3Stream s;
  EXPECT_FALSE(s.Open_File(dir.File(QStringLiteral("ei.snd"))));
  dir.Write(QStringLiteral("kohina.snd"), noise);
  // Either answer to the opening is accepted; if it opens, reading must come to an end.
  if (s.Open_File(dir.File(QStringLiteral("kohina.snd")))) {
    char buf[4096];
    while (s.Read(buf, sizeof buf) > 0) {
    }
  }
}

TEST_F(SpokenPackage, ACutClipDecodesWhatIsThere) {
  const QByteArray clip = Read_Package_Clip(Snd(), 2);
  QByteArray whole, half;
  platform::Pcm_Format format;
  ASSERT_TRUE(platform::Decode_Mp3(clip, whole, format));
  ASSERT_TRUE(platform::Decode_Mp3(clip.left(clip.size() / 2), half, format));
  // The bounds are loose because half the bytes need not give exactly half the sound.
  EXPECT_GT(half.size(), whole.size() / 4);
  EXPECT_LT(half.size(), whole.size());
}

TEST_F(SpokenPackage, TheRealEngineOpensAndStaysSilentWithoutADevice) {
  platform::AudioEngine& engine = platform::Current_Audio_Engine();
  EXPECT_EQ(engine.Open(folder->File(QStringLiteral("ei.snd"))), platform::Mci_Err_File_Not_Found);
  folder->Write(QStringLiteral("teksti.snd"), "tavallinen teksti, ei ääntä");
  EXPECT_EQ(engine.Open(folder->File(QStringLiteral("teksti.snd"))), platform::Mci_Err_Invalid_File);
  EXPECT_FALSE(engine.Is_Open());
  ASSERT_EQ(engine.Open(Snd()), 0);
  EXPECT_NEAR(engine.Length_Ms(), table->Clips[3].End, 2);
  EXPECT_EQ(engine.Play(table->Clips[2].Start, table->Clips[2].End), 0);
  engine.Play_Clip(Read_Package_Clip(Snd(), 1), 1);
  engine.Play_Clip(QByteArray("rikki"), 1);
  // With a device present the sounds may really be playing, so silence is required only where
  // there is none.
  if (engine.Output_Device_Count() == 0) {
    EXPECT_FALSE(engine.Playing());
    EXPECT_FALSE(engine.Clip_Playing());
  }
  engine.Stop();
  engine.Stop_Clip();
  engine.Close();
  EXPECT_FALSE(engine.Is_Open());
}

TEST(MciControl, CommandsDriveTheEngine) {
  test_support::TempFolder dir;
  dir.Write(QStringLiteral("Aanet/Qal_TXT.snd"), "x");
  // Nothing hands this engine to the control, yet the commands reach it, so it must exist before
  // the first command is given.
  test_support::FakeAudioEngine engine;
  platform::MciControl mci;
  EXPECT_EQ(mci.Mode(), platform::Mci_Mode_Not_Open);
  mci.Set_Command(QStringLiteral("Play"));
  EXPECT_NE(mci.Error(), 0);
  mci.Set_FileName(dir.Path() + QStringLiteral("aanet\\qal_txt.snd"));  // any letter case, either separator
  mci.Set_Command(QStringLiteral("Open"));
  EXPECT_EQ(mci.Error(), 0);
  EXPECT_EQ(engine.open_path, dir.File(QStringLiteral("Aanet/Qal_TXT.snd")));
  // Seek takes its target from To and uses it up: the play after it is recorded as "play 500 -1",
  // from 500 to the end, not up to 500.
  mci.Set_To(500);
  mci.Set_Command(QStringLiteral("Seek"));
  mci.Set_Command(QStringLiteral("play"));  // from the position, to the end
  mci.Set_From(700);
  mci.Set_To(1200);
  mci.Set_Command(QStringLiteral("PLAY"));
  // A start after the end is refused before it reaches the engine, which is why the list below
  // holds only two plays.
  mci.Set_From(900);
  mci.Set_To(800);
  mci.Set_Command(QStringLiteral("Play"));
  EXPECT_EQ(mci.Error(), platform::Mci_Err_Out_Of_Range);
  EXPECT_EQ(engine.Plays(), (QStringList{"open " + engine.open_path, "play 500 -1", "play 700 1200"}));
  engine.playing = true;
  EXPECT_EQ(mci.Mode(), platform::Mci_Mode_Play);
  mci.Set_Command(QStringLiteral("Close"));
  EXPECT_EQ(mci.Mode(), platform::Mci_Mode_Not_Open);
  // The file name outlives Close, so this Open gets as far as the engine, and the engine's error
  // is passed on.
  engine.open_error = platform::Mci_Err_Invalid_File;
  mci.Set_Command(QStringLiteral("Open"));
  EXPECT_EQ(mci.Error(), platform::Mci_Err_Invalid_File);
}

// The position after a stop is where the range had got to, so that a play
// from there goes on; a range that ended stands at its end.
TEST_F(SpokenPackage, AStoppedRangeKeepsThePositionItReached) {
  // The clock and the recording device are set up before the control opens the file, so the
  // playback runs on virtual time.
  platform::VirtualTime time;
  test_support::RecordingAudioDevice device;
  platform::MciControl mci;
  mci.Set_FileName(Snd());
  mci.Set_Command(QStringLiteral("Open"));
  ASSERT_EQ(mci.Error(), 0);
  const ClipRecord& first = table->Clips[1];
  const ClipRecord& last = table->Clips[3];
  mci.Set_From(first.Start);
  mci.Set_To(last.End);
  mci.Set_Command(QStringLiteral("Play"));
  time.Advance(400);
  EXPECT_EQ(mci.Mode(), platform::Mci_Mode_Play);
  mci.Set_Command(QStringLiteral("Stop"));
  EXPECT_EQ(mci.Mode(), platform::Mci_Mode_Stopped);
  EXPECT_NEAR(mci.Position(), first.Start + 400, 10);
  time.Advance(1000);
  EXPECT_NEAR(mci.Position(), first.Start + 400, 10) << "a stopped player stays put";

  // The earlier From and To no longer apply. This play opens a second stream, whose length should
  // be the whole recording less the 400 ms already played.
  mci.Set_Command(QStringLiteral("Play"));  // from where it stopped, to the end
  ASSERT_EQ(device.Streams().size(), 2u);
  const auto& second = *device.Streams()[1];
  // Longer than what is left to play, so the range ends by itself.
  time.Advance(last.End + 500);
  EXPECT_EQ(mci.Mode(), platform::Mci_Mode_Stopped);
  EXPECT_NEAR(mci.Position(), last.End, 2);
  EXPECT_NEAR(second.Length_Ms(), last.End - first.Start - 400, 12);
  mci.Set_Command(QStringLiteral("Stop"));  // after the end: stays at the end
  EXPECT_NEAR(mci.Position(), last.End, 2);
}

TEST(VbTimer, IntervalAndEnabledRestartTheCount) {
  platform::VirtualTime time;
  platform::VbTimer t;
  QList<long long> ticks;
  t.On_Timer = [&] { ticks << time.Now(); };
  t.Set_Interval(100);
  time.Advance(500);
  EXPECT_TRUE(ticks.isEmpty());  // off until switched on
  t.Set_Enabled(true);
  time.Advance(250);
  // Enabled at 500, the timer has ticked at 600 and 700. The 50 ms counted since then are dropped,
  // so the next ticks come at 790 and 830, and the one due at 870 is prevented at 850.
  t.Set_Interval(40);  // restarts at 750
  time.Advance(100);
  t.Set_Interval(0);   // no ticks without an interval
  time.Advance(1000);
  EXPECT_EQ(ticks, (QList<long long>{600, 700, 790, 830}));
}

}  // namespace
