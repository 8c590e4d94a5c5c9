/*
 * Fits a page to its text pane by stepping the zoom down one at a time, and turns a player
 * position into a slider value with whole-number arithmetic.
 */
#include "content/pane_follow.h"

#include "platform/twips.h"
#include "platform/vb.h"

#include <algorithm>

namespace {
constexpr int kTwips = platform::kTwipsPerPixel;
}

void Fit_Pane_Zoom(platform::TextControl& pane) {
  pane.SetZoomFactor(100);
  for (;;) {
    const long target = platform::CLng(pane.ZoomFactor() / 100.0 * platform::CLng(pane.PageWidth()));
    if (static_cast<long>(pane.width()) * kTwips >= target) return;
    pane.SetZoomFactor(pane.ZoomFactor() - 1);
    if (pane.ZoomFactor() <= 10) return;
  }
}

int Follow_Slider_Value(long long position, std::int32_t clipStart, std::int32_t clipEnd, int playStart, int maximum) {
  const long long steps = static_cast<long long>(maximum) - playStart;
  const long long span = static_cast<long long>(clipEnd) - clipStart;
  const long long per = steps != 0 ? span / steps : 0;
  long long value;
  if (per != 0) {
    value = (position - clipStart) / per + playStart;
  } else {
    // A range shorter than the steps left: spread the steps over it directly.
    value = span > 0 ? playStart + (position - clipStart) * steps / span : playStart;
  }
  // The step size is rounded down, so the value can run past the maximum: a range of 1000 over 300
  // steps gives 3 per step, and position 1000 then gives 333, cut here to 300.
  return static_cast<int>(std::clamp<long long>(value, 0, std::max(0, maximum)));
}
