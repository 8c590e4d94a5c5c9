/*
 * Works out option order, arrow-key wrapping, the start sentence and the clip key from its
 * arguments; apart from the random generator it touches no shared state.
 */
#include "exercises/listening/comprehension_rules.h"

#include "platform/services.h"
#include "platform/vb.h"

#include <algorithm>
#include <vector>

platform::VbArray<std::int16_t> Shuffle_Options(int lastOption) {
  const int n = std::max(0, lastOption);
  platform::VbArray<std::int16_t> order(0, n);
  std::vector<int> taken{0};
  for (int i = 0; i <= n; ++i) {
    for (;;) {
      const float r = static_cast<float>(platform::Generator().Rnd());
      // With three options (n = 2) a value of 0.5 gives Int(1.5) + 1 = 2; a draw already taken is
      // repeated.
      const int draw = static_cast<int>(platform::Int(static_cast<double>(r) * (n + 1))) + 1;
      // A value that rounds up to 1 in single precision would draw past the last option.
      if (draw > n + 1 || std::find(taken.begin(), taken.end(), draw) != taken.end()) continue;
      order[i] = static_cast<std::int16_t>(draw);
      taken.push_back(draw);
      break;
    }
  }
  return order;
}

int Wrap_Step(int value, int step, int last) {
  if (last < 0) return 0;
  // With last 4, a step up from 4 gives 0 and a step down from 0 gives 4.
  int v = value + step;
  if (v < 0) v = last;
  if (v > last) v = 0;
  return v;
}

int Play_Start_Range(const platform::VbArray<Text_Range>& ranges, int sliderValue) {
  int start = sliderValue == 0 ? 1 : sliderValue;
  while (ranges.In_Range(start) && ranges[start].Continues_Previous != 0 && start >= 2) {
    --start;
    if (!ranges.In_Range(start) || ranges[start].Continues_Next != -1) break;
  }
  return start;
}

QString Recording_Clip_Key(std::int16_t soundBase, int sentence) {
  // Base 12 and sentence 7 give "0120007".
  return QStringLiteral("%1").arg(soundBase, 3, 10, QLatin1Char('0')) +
         QStringLiteral("%1").arg(sentence, 4, 10, QLatin1Char('0'));
}
