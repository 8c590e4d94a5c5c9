#pragma once
// The speed game's rules without a window: the rising speed of the ball steps,
// the ball keys, the draw of a translation challenge's words, the judging of a
// typed word and the ten best results of a learner.
#include "core/learner_data.h"
#include "exercise/word_pairs.h"
#include "platform/vb_array.h"

#include <QString>
#include <Qt>
#include <QVector>

#include <cstdint>
#include <functional>

// A number as the game's labels show it: one blank, then the digits (" 0", " 25").
QString Points_Text(long long value);

// One step's new delay and interval after the step lit ball number `shown`
// (counted from 1): the first 49 steps shorten the interval by a falling share,
// later steps take 5 ms off until the delay is 100 ms or less.
struct Step_Speed {
  float Delay = 0;
  std::int16_t Interval = 1000;
};
Step_Speed Next_Step_Speed(std::int16_t shown, const Step_Speed& before);

// The ball pressed by a typed character ("h" "t" "r" "d" "v", lower case only)
// and the ball released by a key code (H T R D V); -1 for any other key.
int Ball_Of_Key_Character(int character);
int Ball_Of_Key_Code(int keyCode);

// Where a click may take the keys. While a sequence runs, a click on the
// background or a ball takes them for the ball keys; otherwise such a click
// leaves them where they are, in the answer box the child types in.
Qt::FocusPolicy Background_Focus_Policy(bool sequenceRunning);
Qt::FocusPolicy Ball_Focus_Policy(bool sequenceRunning);

// One word a challenge can ask: the Finnish translation, the Swedish word with
// its article, its clip number as decimal text.
struct Challenge_Word {
  QString Translation;
  QString Word;
  QString Sound;
  bool operator==(const Challenge_Word&) const = default;
};

// The candidates of the loaded pairs in pair order: of each pair its first word, then its second.
QVector<Challenge_Word> Challenge_Candidates(const platform::VbArray<WordPair>& pairs);

// Up to n words with different, non-empty translations, each drawn at random
// (draw() gives a number in [0, 1)). After 1000 draws for one row the next
// fitting candidate in list order is taken; when none fits, the challenge has
// only the rows filled so far.
QVector<Challenge_Word> Pick_Challenge_Words(const QVector<Challenge_Word>& candidates, int n,
                                             const std::function<double()>& draw);

// A typed answer is right when, without its leading and trailing blanks, it is
// exactly the expected word (case, accents and article counting).
bool Answer_Is_Right(const QString& typed, const QString& expected);
// Nothing to judge: only blanks typed.
bool Answer_Is_Empty(const QString& typed);

// The shown line of a filled entry; empty for a score below 1.
QString Best_Result_Line(const HighScoreEntry& entry);

// A game that gave points takes one speed game of the section, never below 0.
void Use_Speed_Game(platform::VbArray<std::int16_t>& allowance, std::int16_t section, std::int16_t points);
