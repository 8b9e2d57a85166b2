/*
 * Works out, one axis at a time, which dot centres leave visible pixels and which steps of a walk
 * land on them. Coordinates wrap at 65536, so one axis can have two separate visible ranges.
 * stepsLandingOn turns such ranges into StepRuns, and within intersects the runs of two axes.
 */
#include "drawing/gui_clip.h"

#include <math.h>

#include <algorithm>

namespace drawing {

int visibleCentres(uint16_t limit, int32_t last, uint32_t size, Range out[2]) {
  if (last < 0 || size == 0) return 0;
  const int64_t n = size;
  // A dot on c covers c - n ... c + n - 2, unwrapped.
  if (2 * n - 1 >= kCoordinateRange) {
    // The dot is as long as the whole coordinate range, so it touches a kept pixel from any
    // centre.
    out[0] = {0, limit};
    return 1;
  }
  // Its square meets 0 ... last without wrapping, or reaches past 65535 onto 0.
  const Range direct{std::max<int64_t>(0, 2 - n), std::min<int64_t>(limit, last + n)};
  // With size 3, a dot on 65535 covers up to 65536, which is pixel 0 again; this needs a limit
  // that high.
  const Range wrapped{std::max<int64_t>(0, kCoordinateRange + 2 - n), limit};
  int count = 0;
  if (direct.first <= direct.last) out[count++] = direct;
  if (wrapped.first <= wrapped.last) {
    if (count == 1 && wrapped.first <= direct.last + 1) {
      // Overlapping or touching ranges become one, so no centre is listed twice.
      out[0].last = wrapped.last;
    } else {
      out[count++] = wrapped;
    }
  }
  return count;
}

void StepRuns::add(int64_t first, int64_t last, int64_t lastStep) {
  first = std::max<int64_t>(first, 0);
  last = std::min(last, lastStep);
  if (first <= last) runs_[count_++] = {first, last};
}

void StepRuns::order() {
  std::sort(runs_, runs_ + count_,
            [](const Range &a, const Range &b) { return a.first < b.first; });
}

// Both lists must be in order. The run that ends first is dropped at each pass: 0-5 and 8-9 within
// 4-8 give 4-5 and 8-8.
StepRuns StepRuns::within(const StepRuns &other) const {
  StepRuns both;
  int i = 0;
  int j = 0;
  while (i < count_ && j < other.count_) {
    const int64_t first = std::max(runs_[i].first, other.runs_[j].first);
    const int64_t last = std::min(runs_[i].last, other.runs_[j].last);
    if (first <= last) both.runs_[both.count_++] = {first, last};
    if (runs_[i].last < other.runs_[j].last) {
      ++i;
    } else {
      ++j;
    }
  }
  return both;
}

StepRuns stepsLandingOn(int64_t base, int sign, int64_t lastStep, const Range *centres,
                        int centreCount) {
  StepRuns steps;
  // Solves base + sign * step = centre, also one turn of the range either way for wrapped
  // positions. With base 10, sign -1 and centres 1 to 5, the steps are 5 to 9.
  for (int64_t turn = -kCoordinateRange; turn <= kCoordinateRange; turn += kCoordinateRange) {
    for (int i = 0; i < centreCount; ++i) {
      const int64_t first = centres[i].first + turn - base;
      const int64_t last = centres[i].last + turn - base;
      if (sign > 0) {
        steps.add(first, last, lastStep);
      } else {
        steps.add(-last, -first, lastStep);
      }
    }
  }
  steps.order();
  return steps;
}

int64_t squareRootFloor(int64_t value) {
  // value must not be negative. A double cannot hold every large 64-bit value, so the root is only
  // an estimate that the loops correct.
  int64_t root = static_cast<int64_t>(sqrt(static_cast<double>(value)));
  while (root * root > value) --root;
  while ((root + 1) * (root + 1) <= value) ++root;
  return root;
}

}  // namespace drawing
