// The speed game's rules without a window: step speed, ball keys, the draw of
// challenge words, the judging of answers, the best results and the allowance.
#include "exercises/wordgames/speed_game_rules.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// Calls the speed game's rules directly with fixed inputs and compares the results with literal
// values, so no window, timer or stored data takes part. Randomness and state come in from
// outside: the draw is a function passed to the challenge picker, and the speed, the best results
// and the allowance are values the test builds and hands over. Small helpers build word lists,
// stuck draws and score tables. Each test makes its own data, so the tests can run in any order.
TEST(SpeedGameSpeed, IntervalsFallAsTheBallsLightAndStopAt97) {
  Step_Speed s{0, 1000};
  std::vector<int> intervals;
  for (std::int16_t shown = 1; shown <= 120; ++shown) {
    // Each result is fed back as the next input, so the balls must be counted upwards without a
    // gap; starting again from 1000 would give other intervals.
    s = Next_Step_Speed(shown, s);
    intervals.push_back(s.Interval);
  }
  EXPECT_EQ((std::vector<int>{intervals[0], intervals[1], intervals[2], intervals[3]}),
            (std::vector<int>{951, 905, 862, 822}));
  EXPECT_EQ(intervals[48], 287);  // after the 49th lit ball
  EXPECT_EQ((std::vector<int>{intervals[49], intervals[50], intervals[51]}), (std::vector<int>{282, 277, 272}));
  // Index i holds the interval after ball i + 1: ball 86 is still above the floor, and ball 87 is
  // the first to reach 97.
  EXPECT_GT(intervals[85], 97);
  for (int i = 86; i < 120; ++i) EXPECT_EQ(intervals[i], 97) << "after lit ball " << i + 1;
}

TEST(SpeedGameKeys, OnlyTheLowerCaseLettersPressAndTheKeyCodesRelease) {
  const struct {
    int character, code, ball;
  } table[] = {{'h', 72, 0}, {'t', 84, 1}, {'r', 82, 2}, {'d', 68, 3}, {'v', 86, 4}};
  // The codes equal the upper case characters (72 is 'H', 104 is 'h'), so passing a code to the
  // character function tests a typed capital.
  for (const auto& row : table) {
    EXPECT_EQ(Ball_Of_Key_Character(row.character), row.ball);
    EXPECT_EQ(Ball_Of_Key_Character(row.code), -1) << "upper case presses nothing";
    EXPECT_EQ(Ball_Of_Key_Code(row.code), row.ball);
  }
  EXPECT_EQ(Ball_Of_Key_Character('a'), -1);
  EXPECT_EQ(Ball_Of_Key_Code(13), -1);
}

TEST(SpeedGameKeys, AClickOnTheBackgroundOrABallTakesTheKeysOnlyInASequence) {
  for (bool running : {true, false}) {
    // ClickFocus is compared as a whole mask because a policy may combine it with other focus
    // bits. Outside a sequence a click must not take the focus, or the answer box would lose the
    // keys during a challenge.
    EXPECT_EQ((Background_Focus_Policy(running) & Qt::ClickFocus) == Qt::ClickFocus, running) << running;
    EXPECT_EQ((Ball_Focus_Policy(running) & Qt::ClickFocus) == Qt::ClickFocus, running) << running;
    // The balls are never reached by Tab; the background keeps its place in the Tab order.
    EXPECT_FALSE(Ball_Focus_Policy(running) & Qt::TabFocus);
    EXPECT_TRUE(Background_Focus_Policy(running) & Qt::TabFocus);
  }
}

// Builds candidates whose word and sound differ even where the translation repeats: the second
// "koira" of a list is still its own entry. The number also advances on empty translations, so the
// third entry is "en ord3" with sound "103".
QVector<Challenge_Word> Words(std::initializer_list<const char*> translations) {
  QVector<Challenge_Word> out;
  int n = 0;
  for (const char* t : translations) {
    ++n;
    out.push_back({QString::fromUtf8(t), QStringLiteral("en ord%1").arg(n), QString::number(100 + n)});
  }
  return out;
}

// A draw that always gives the same number: the blind draw never finds another word.
std::function<double()> Stuck(double at) {
  // The number is captured by copy, since the returned function outlives the parameter.
  return [at] { return at; };
}

TEST(SpeedGameChallenge, RowsNeverRepeatATranslationNorTakeAnEmptyOne) {
  // Eight entries hold just four different translations that are not empty, so four rows must use
  // every one of them, and a single repeat or blank would show.
  const QVector<Challenge_Word> candidates = Words({"koira", "", "koira", "kissa", "lehmä", "", "kissa", "sika"});
  std::uint64_t state = 7;
  auto draw = [&state] {
    // A linear congruential step; the unsigned overflow wraps by definition. The fixed start makes
    // the test repeatable, while the state carried between rounds varies the draws.
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    // The top 53 bits divided by 2^53 give a double from 0 up to but not including 1.
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  };
  for (int round = 0; round < 50; ++round) {
    const QVector<Challenge_Word> rows = Pick_Challenge_Words(candidates, 4, draw);
    ASSERT_EQ(rows.size(), 4);
    QSet<QString> seen;
    for (const Challenge_Word& w : rows) {
      EXPECT_FALSE(w.Translation.isEmpty());
      EXPECT_FALSE(seen.contains(w.Translation)) << w.Translation.toStdString();
      seen.insert(w.Translation);
    }
  }
}

TEST(SpeedGameChallenge, TooFewWordsGiveAsManyRowsAsFitAndNoWordsNone) {
  // Three different translations for ten rows: the stuck draw falls back on list order.
  const QVector<Challenge_Word> three = Words({"koira", "koira", "kissa", "", "lehmä"});
  const QVector<Challenge_Word> rows = Pick_Challenge_Words(three, 10, Stuck(0.0));
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0].Translation, QStringLiteral("koira"));
  EXPECT_EQ(rows[1].Translation, QStringLiteral("kissa"));
  EXPECT_EQ(rows[2].Translation, QStringLiteral("lehmä"));
  // With nothing usable to draw, the picker must still return, with no rows, rather than go on
  // searching.
  EXPECT_TRUE(Pick_Challenge_Words({}, 5, Stuck(0.5)).isEmpty());
  EXPECT_TRUE(Pick_Challenge_Words(Words({"", ""}), 1, Stuck(0.5)).isEmpty());
}

TEST(SpeedGameChallenge, CandidatesComeInPairOrderWithTheirClips) {
  // Element 0 keeps its default value and must yield no candidate: the two filled pairs give
  // exactly four.
  platform::VbArray<WordPair> pairs(0, 2);
  pairs[1] = WordPair{1, {}, QStringLiteral("en hund"), {}, 1101, QStringLiteral("koira"), QStringLiteral("en katt"),
                      {}, 1102, QStringLiteral("kissa")};
  pairs[2] = WordPair{1, {}, QStringLiteral("ett bi"), {}, 0, QStringLiteral("mehiläinen"), QStringLiteral("en ko"),
                      {}, 1104, QStringLiteral("lehmä")};
  const QVector<Challenge_Word> c = Challenge_Candidates(pairs);
  ASSERT_EQ(c.size(), 4);
  EXPECT_EQ(c[0], (Challenge_Word{QStringLiteral("koira"), QStringLiteral("en hund"), QStringLiteral("1101")}));
  EXPECT_EQ(c[1].Word, QStringLiteral("en katt"));
  // A sound number of 0 stays as the text "0", and its word remains a candidate.
  EXPECT_EQ(c[2].Sound, QStringLiteral("0"));
  EXPECT_EQ(c[3].Translation, QStringLiteral("lehmä"));
}

TEST(SpeedGameChallenge, AnAnswerIsRightOnlyExactlyWithoutItsOuterBlanks) {
  const QString model = QStringLiteral("en älg");
  const struct {
    const char* typed;
    bool right;
  } table[] = {{"en älg", true},  {"  en älg  ", true}, {"En älg", false},
               {"en alg", false}, {"älg", false},       {"ett älg", false}};
  // Case, diacritics and the article all count; blanks are ignored only at the two ends.
  for (const auto& row : table) EXPECT_EQ(Answer_Is_Right(QString::fromUtf8(row.typed), model), row.right) << row.typed;
  EXPECT_TRUE(Answer_Is_Empty(QStringLiteral("   ")));
  EXPECT_FALSE(Answer_Is_Empty(QStringLiteral(" a ")));
}

// Fills the places from 1 and leaves the rest of the ten at their default. A score of 0 gets no
// date, so it looks like an unused place.
platform::VbArray<HighScoreEntry> Best(std::initializer_list<int> scores) {
  platform::VbArray<HighScoreEntry> best(1, 10);
  int i = 1;
  for (int s : scores) best[i++] = {static_cast<std::int16_t>(s), s > 0 ? QStringLiteral("01.12.2026") : QString()};
  return best;
}

std::vector<int> Scores(const platform::VbArray<HighScoreEntry>& best) {
  std::vector<int> out;
  for (int i = 1; i <= 10; ++i) out.push_back(best[i].Score);
  return out;
}

TEST(SpeedGameBestResults, APointsGoBehindEqualScoresAndNeverPushOutWithoutBeatingOne) {
  auto best = Best({50, 30, 20});
  Insert_Best_Result(best, 30, QStringLiteral("27.12.2026"));
  EXPECT_EQ(Scores(best), (std::vector<int>{50, 30, 30, 20, 0, 0, 0, 0, 0, 0}));
  // The scores alone cannot tell the two 30s apart; the date shows that the new one went to place
  // 3, behind the old one.
  EXPECT_EQ(best[3].Date, QStringLiteral("27.12.2026"));

  auto full = Best({90, 80, 70, 60, 50, 40, 30, 30, 25, 20});
  // Behind its equal, this 20 would be eleventh, so the full list stays as it was.
  Insert_Best_Result(full, 20, QStringLiteral("27.12.2026"));
  EXPECT_EQ(Scores(full), (std::vector<int>{90, 80, 70, 60, 50, 40, 30, 30, 25, 20}));
  Insert_Best_Result(full, 100, QStringLiteral("27.12.2026"));
  EXPECT_EQ(Scores(full), (std::vector<int>{100, 90, 80, 70, 60, 50, 40, 30, 30, 25}));

  auto empty = Best({});
  Insert_Best_Result(empty, 0, QStringLiteral("27.12.2026"));
  EXPECT_EQ(Scores(empty), std::vector<int>(10, 0));
  // A stored gap (a 0 between filled entries) is taken by any game with points.
  auto gap = Best({50, 30, 0, 20});
  // The 5 takes the first place with a lower score, the 0 at place 3, although 20 stands further
  // down. The 0 and the 20 each move down one place; the list is not sorted again.
  Insert_Best_Result(gap, 5, QStringLiteral("27.12.2026"));
  EXPECT_EQ(Scores(gap), (std::vector<int>{50, 30, 5, 0, 20, 0, 0, 0, 0, 0}));
}

TEST(SpeedGameBestResults, ALineShowsTwoBlanksBeforeTheScoreAndEmptyEntriesNothing) {
  EXPECT_EQ(Best_Result_Line({25, QStringLiteral("03.01.2027")}), QStringLiteral("Pisteet:  25   (03.01.2027)"));
  EXPECT_EQ(Best_Result_Line({0, QStringLiteral("03.01.2027")}), QString());
  EXPECT_EQ(Best_Result_Line({-4, QString()}), QString());
  // Unlike a line of the best results, the points text does show a zero.
  EXPECT_EQ(Points_Text(0), QStringLiteral(" 0"));
}

TEST(SpeedGameAllowance, OnlyAGameWithPointsUsesOneAndNeverBelowZero) {
  const struct {
    std::int16_t before, points, after;
  } table[] = {{3, 5, 2}, {3, 0, 3}, {0, 5, 0}, {1, 1, 0}};
  for (const auto& row : table) {
    platform::VbArray<std::int16_t> allowance(1, 24);
    allowance[4] = row.before;
    // The rows cover a normal use (3 to 2), a game without points, an allowance already at 0, and
    // the last game (1 to 0).
    Use_Speed_Game(allowance, 4, row.points);
    EXPECT_EQ(allowance[4], row.after) << row.before << " " << row.points;
  }
  platform::VbArray<std::int16_t> allowance(1, 24);
  Use_Speed_Game(allowance, 25, 10);  // a section beyond the table changes nothing
  // Section 0 lies just below the first index, 1, and must be ignored in the same way.
  Use_Speed_Game(allowance, 0, 10);
}

}  // namespace
