#include "core/learner_data_merge.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

template <class T>
T Value_At(const platform::VbArray<T>& array, long long index) {
  return array.In_Range(index) ? array[index] : T{};
}

// What the other machine added to a count since the base; a count that went
// down (a file put back from a copy) adds nothing.
long long Added(long long theirs, long long base) { return theirs > base ? theirs - base : 0; }

template <class T>
T Clamped(long long value) {
  return static_cast<T>(std::clamp<long long>(value, 0, std::numeric_limits<T>::max()));
}

// A results array as long as the longer of ours and theirs: a result of an
// exercise that only the other machine's course list has is kept too.
template <class T>
void Reach(platform::VbArray<T>& ours, const platform::VbArray<T>& theirs) {
  if (!theirs.Allocated() || theirs.LBound() != 1) return;
  if (!ours.Allocated()) ours.ReDim(1, theirs.UBound());
  else if (ours.LBound() == 1 && theirs.UBound() > ours.UBound()) ours.ReDim_Preserve(theirs.UBound());
}

long long Use_Minutes(const LearnerData& r) {
  return static_cast<long long>(r.Use_Days) * 1440 + static_cast<long long>(r.Use_Hours) * 60 + r.Use_Minutes;
}

// The other's best results that the base did not have, each placed among ours.
void Merge_Best_Results(platform::VbArray<HighScoreEntry>& ours, const platform::VbArray<HighScoreEntry>& base,
                        const platform::VbArray<HighScoreEntry>& theirs) {
  std::vector<HighScoreEntry> known(base.begin(), base.end());
  for (const HighScoreEntry& entry : theirs) {
    const auto same = std::find(known.begin(), known.end(), entry);
    if (same != known.end()) {
      known.erase(same);  // each one of the base stands for one of theirs
      continue;
    }
    if (entry.Score > 0) Insert_Best_Result(ours, entry.Score, entry.Date);
  }
}

}  // namespace

LearnerData Merge_Learner_Data(const LearnerData& ours, const LearnerData& base, const LearnerData& theirs) {
  LearnerData merged = ours;
  Reach(merged.Exercise_Scores, theirs.Exercise_Scores);
  Reach(merged.Exercise_Attempts, theirs.Exercise_Attempts);
  for (long long n = merged.Exercise_Scores.LBound(); n <= merged.Exercise_Scores.UBound(); ++n)
    merged.Exercise_Scores[n] = std::max(merged.Exercise_Scores[n], Value_At(theirs.Exercise_Scores, n));
  for (long long n = merged.Exercise_Attempts.LBound(); n <= merged.Exercise_Attempts.UBound(); ++n)
    merged.Exercise_Attempts[n] = Clamped<std::int32_t>(
        merged.Exercise_Attempts[n] + Added(Value_At(theirs.Exercise_Attempts, n), Value_At(base.Exercise_Attempts, n)));

  // A section's count of exercises done, counted again where either machine
  // changed it: section s holds the exercises (s - 1) x 20 + 1 to s x 20.
  for (long long s = merged.Section_Done_Counts.LBound(); s <= merged.Section_Done_Counts.UBound(); ++s) {
    const std::int32_t theirsDone = Value_At(theirs.Section_Done_Counts, s);
    if (merged.Section_Done_Counts[s] == Value_At(base.Section_Done_Counts, s) &&
        theirsDone == Value_At(base.Section_Done_Counts, s))
      continue;
    std::int32_t done = 0;
    for (long long n = (s - 1) * 20 + 1; n <= s * 20; ++n)
      if (Value_At(merged.Exercise_Attempts, n) > 0) ++done;
    merged.Section_Done_Counts[s] = std::max({done, merged.Section_Done_Counts[s], theirsDone});
  }

  merged.Session_Count = Clamped<std::int32_t>(merged.Session_Count + Added(theirs.Session_Count, base.Session_Count));
  merged.Help_Use_Count =
      Clamped<std::int32_t>(merged.Help_Use_Count + Added(theirs.Help_Use_Count, base.Help_Use_Count));
  merged.Dictionary_Use_Count = Clamped<std::int32_t>(merged.Dictionary_Use_Count +
                                                      Added(theirs.Dictionary_Use_Count, base.Dictionary_Use_Count));
  const long long minutes = Use_Minutes(ours) + Added(Use_Minutes(theirs), Use_Minutes(base));
  merged.Use_Minutes = static_cast<std::int16_t>(minutes % 60);
  merged.Use_Hours = static_cast<std::int16_t>(minutes / 60 % 24);
  merged.Use_Days = Clamped<std::int16_t>(minutes / 1440);

  Merge_Best_Results(merged.Speed_Game_Best_Results, base.Speed_Game_Best_Results, theirs.Speed_Game_Best_Results);
  // Games played on both machines take from both, never below none nor above
  // what either machine left.
  for (long long s = merged.Speed_Game_Allowance.LBound(); s <= merged.Speed_Game_Allowance.UBound(); ++s) {
    const long long mine = merged.Speed_Game_Allowance[s];
    const long long other = Value_At(theirs.Speed_Game_Allowance, s);
    const long long was = Value_At(base.Speed_Game_Allowance, s);
    merged.Speed_Game_Allowance[s] =
        static_cast<std::int16_t>(std::clamp(mine + other - was, 0LL, std::max(mine, other)));
  }
  return merged;
}
