/*
 * Works out the speed game's numbers and choices by plain calculation and keeps no state between
 * calls. While the balls flash, the screen asks here for the next step's speed and for the ball
 * behind a key. Afterwards the loaded pairs pass through Challenge_Candidates and
 * Pick_Challenge_Words to become the rows of a challenge, and the typed answers are judged here
 * too. Random numbers come in through the draw argument.
 */
#include "exercises/wordgames/speed_game_rules.h"

#include "platform/vb.h"

namespace {

constexpr int Draws_Per_Row = 1000;

bool Fits(const Challenge_Word& c, const QVector<Challenge_Word>& taken) {
  if (c.Translation.isEmpty()) return false;
  for (const Challenge_Word& t : taken)
    if (t.Translation == c.Translation) return false;
  return true;
}

}  // namespace

QString Points_Text(long long value) { return QStringLiteral(" ") + QString::number(value); }

Step_Speed Next_Step_Speed(std::int16_t shown, const Step_Speed& before) {
  Step_Speed s = before;
  // Early steps scale the rounded Interval, later ones take from the unrounded Delay. With
  // Interval 1000, shown 1 gives (0.001 + 0.95) * 1000 = 951 ms; shown 49 multiplies by 0.999, so
  // the shortening fades out.
  if (shown < 50) {
    s.Delay = static_cast<float>((shown / 1000.0 + 0.95) * before.Interval);
  } else if (s.Delay > 100) {
    s.Delay -= 5;
  }
  s.Interval = static_cast<std::int16_t>(platform::Round(s.Delay));
  return s;
}

int Ball_Of_Key_Character(int character) {
  switch (character) {
    case 'h': return 0;
    case 't': return 1;
    case 'r': return 2;
    case 'd': return 3;
    case 'v': return 4;
    default: return -1;
  }
}

int Ball_Of_Key_Code(int keyCode) {
  switch (keyCode) {
    case 72: return 0;
    case 84: return 1;
    case 82: return 2;
    case 68: return 3;
    case 86: return 4;
    default: return -1;
  }
}

Qt::FocusPolicy Background_Focus_Policy(bool sequenceRunning) {
  return sequenceRunning ? Qt::StrongFocus : Qt::TabFocus;
}

Qt::FocusPolicy Ball_Focus_Policy(bool sequenceRunning) { return sequenceRunning ? Qt::ClickFocus : Qt::NoFocus; }

QVector<Challenge_Word> Challenge_Candidates(const platform::VbArray<WordPair>& pairs) {
  QVector<Challenge_Word> out;
  for (int p = 1; p <= pairs.UBound(); ++p) {
    if (!pairs.In_Range(p)) continue;
    const WordPair& w = pairs[p];
    out.push_back({w.TranslationA, w.WordA, QString::number(w.SoundA)});
    out.push_back({w.TranslationB, w.WordB, QString::number(w.SoundB)});
  }
  return out;
}

QVector<Challenge_Word> Pick_Challenge_Words(const QVector<Challenge_Word>& candidates, int n,
                                             const std::function<double()>& draw) {
  QVector<Challenge_Word> rows;
  const int count = static_cast<int>(candidates.size());
  if (count == 0) return rows;
  for (int j = 0; j < n; ++j) {
    int at = 0;
    bool found = false;
    for (int tries = 0; tries < Draws_Per_Row && !found; ++tries) {
      // A draw of 0.5 over 7 candidates gives Int(3.5) = 3; the min keeps the index inside the
      // list should draw() return 1.
      at = std::min(static_cast<int>(platform::Int(draw() * count)), count - 1);
      found = Fits(candidates[at], rows);
    }
    // Too few different translations for a blind draw: the next fitting one in the list.
    for (int k = 1; k < count && !found; ++k) {
      // Starts after the last drawn index, which has just failed, and wraps round, so count - 1
      // steps try each other candidate once.
      at = (at + 1) % count;
      found = Fits(candidates[at], rows);
    }
    // The taken rows only grow, so a candidate refused now would be refused for a later row too.
    if (!found) break;
    rows.push_back(candidates[at]);
  }
  return rows;
}

bool Answer_Is_Right(const QString& typed, const QString& expected) { return platform::Trim(typed) == expected; }

bool Answer_Is_Empty(const QString& typed) { return platform::Trim(typed).isEmpty(); }

QString Best_Result_Line(const HighScoreEntry& entry) {
  if (entry.Score < 1) return QString();
  return QStringLiteral("Pisteet: ") + Points_Text(entry.Score) + QStringLiteral("   (") + entry.Date +
         QStringLiteral(")");
}

void Use_Speed_Game(platform::VbArray<std::int16_t>& allowance, std::int16_t section, std::int16_t points) {
  if (points > 0 && allowance.In_Range(section) && allowance[section] > 0) allowance[section] -= 1;
}
