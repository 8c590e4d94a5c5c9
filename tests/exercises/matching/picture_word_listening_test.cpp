// The listening phase on virtual time: hearings, replays, answers and the draw.
#include "content/sound_queue.h"
#include "exercises/matching/picture_word_data.h"
#include "exercises/matching/picture_word_listening.h"
#include "platform/vb_timer.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Runs the phase on a fake clock and timer. The phase writes the word it draws to asked, reports
// each hearing through Play and consults Drawable about the labels still open. Releasing the
// listen button starts a hearing; after that the tests advance time to the next tick or press a
// label. The phase does not fill found: a test inserts a solved word itself, before the next draw.
struct Listening : ::testing::Test {
  test_support::FakeClock clock;
  platform::VirtualTime time;
  platform::VbTimer timer;
  std::int16_t asked = 0;
  std::set<int> found;
  std::vector<int> played;
  int ticks = 0;
  // Declared after timer and asked because members are initialised in that order, and destroyed
  // before them.
  Picture_Word_Listening phase{timer, asked};

  void SetUp() override {
    Round_Size = 4;
    Sound_Queue = platform::VbArray<SoundQueueEntry>(0, 0);
    // With a round of four only labels below 4 pass, so the spare label is refused, as is a word
    // already in found.
    phase.Drawable = [this](int d) { return d < Round_Size && !found.count(d); };
    phase.Play = [this](int i) { played.push_back(i); };
    phase.After_Tick = [this] { ++ticks; };
  }
};

TEST_F(Listening, AWordIsHeardThreeTimesAtMost) {
  Sound_Queue = platform::VbArray<SoundQueueEntry>(0, 1);
  Sound_Queue[1].Delay = 700;  // the replays wait for the queue's first entry too
  phase.Kuuntelu_Näppäin_MouseReleased();
  ASSERT_EQ(played.size(), 1u);
  const int word = played[0];
  EXPECT_EQ(asked, word);
  // A replay is due after 5000 ms plus the entry's 700 ms, so at 5699 ms there is still one
  // hearing.
  time.Advance(5699);
  EXPECT_EQ(played.size(), 1u);
  time.Advance(1);
  time.Advance(5700);
  EXPECT_EQ(played, (std::vector<int>{word, word, word}));
  time.Advance(60000);
  EXPECT_EQ(played.size(), 3u);
  EXPECT_FALSE(timer.Enabled());
  // Two ticks for three hearings: the first came straight from the button.
  EXPECT_EQ(ticks, 2);
  // The listen button asks again.
  phase.Kuuntelu_Näppäin_MouseReleased();
  EXPECT_EQ(played.size(), 4u);
  EXPECT_TRUE(timer.Enabled());
}

TEST_F(Listening, AnswersBringTheNextWordThreeSecondsLater) {
  phase.Kuuntelu_Näppäin_MouseReleased();
  const int word = asked;
  // The modulo keeps the label in the round and different from word: 3 gives 0.
  const int other = (word + 1) % Round_Size;
  EXPECT_EQ(phase.Label_Pressed(other, false), Picture_Word_Listening::Press::Wrong);
  EXPECT_EQ(phase.Heard_Count, 0);
  EXPECT_EQ(phase.Last_Listened_Label, other);
  time.Advance(2999);
  EXPECT_EQ(played.size(), 1u);
  time.Advance(1);
  ASSERT_EQ(played.size(), 2u);  // a word drawn again (perhaps the same) and played
  EXPECT_EQ(played[1], asked);

  EXPECT_EQ(phase.Label_Pressed(asked, false), Picture_Word_Listening::Press::Right);
  EXPECT_EQ(phase.Heard_Count, 1);
  // Must come before the 3000 ms tick, whose draw looks in found.
  found.insert(asked);
  EXPECT_EQ(phase.Label_Pressed(*found.begin(), true), Picture_Word_Listening::Press::Found_Before);
  time.Advance(3000);
  ASSERT_EQ(played.size(), 3u);
  EXPECT_FALSE(found.count(played[2])) << "a found word is never asked again";
}

TEST_F(Listening, EveryWordIsHeardOnceEachUntilThePhaseEnds) {
  phase.Kuuntelu_Näppäin_MouseReleased();
  std::set<int> heard;
  for (int round = 0; round < Round_Size; ++round) {
    ASSERT_FALSE(phase.All_Heard());
    // The insert fails on a repeated word, so four passes prove four different words.
    ASSERT_TRUE(heard.insert(asked).second);
    phase.Label_Pressed(asked, false);
    found.insert(asked);
    // After the last answer nothing is left to draw, so time stands still.
    if (!phase.All_Heard()) time.Advance(3000);
  }
  EXPECT_TRUE(phase.All_Heard());
  // Drawable also accepts 0 as a label, so this result alone does not tell that the draw is over;
  // All_Heard does.
  EXPECT_EQ(phase.arvoSeuraavaTehtava(), 0);
  phase.Stop();
  EXPECT_FALSE(timer.Enabled());
}

TEST_F(Listening, DrawEndsWhenNoLabelIsLeft) {
  phase.Drawable = [](int) { return false; };
  EXPECT_EQ(phase.arvoSeuraavaTehtava(), 0);
  // Only the extra label has no caption: it is never drawn.
  phase.Drawable = [](int d) { return d == 2; };
  // Repeated because the draw is random and one hit could be luck.
  for (int k = 0; k < 20; ++k) EXPECT_EQ(phase.arvoSeuraavaTehtava(), 2);
}

}  // namespace
