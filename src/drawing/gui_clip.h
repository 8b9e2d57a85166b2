// Which steps of a walk draw anything, worked out before the walk: a dot sets
// a pixel only where its centre passes the area test and its square reaches a
// kept pixel, and a walk's centres move monotonically along each axis, so the
// steps that draw are a few runs whatever the coordinates or the radius.
#pragma once

#include <stdint.h>

#include "drawing/gui_fill.h"

namespace drawing {

// The centres 0 ... 65535 on one axis whose centred dot of `size` passes the
// area test (centre <= limit) and covers one of the kept pixels 0 ... last:
// none, one range, or two where dots near 65535 wrap round onto 0 ... last.
// Returns their number.
int visibleCentres(uint16_t limit, int32_t last, uint32_t size, Range out[2]);

// Step numbers of a walk, a few runs in order and apart. Runs are kept as
// they were added, never joined: each comes from one range of centres in one
// turn of the coordinates, so that along a run no coordinate wraps.
class StepRuns {
 public:
  static constexpr int kMost = 12;

  // Adds first ... last within 0 ... lastStep; the runs must then be put in
  // order before use.
  void add(int64_t first, int64_t last, int64_t lastStep);
  // Sorts the runs by their first steps.
  void order();
  // The steps in both, in order, of runs that do not overlap.
  StepRuns within(const StepRuns &other) const;

  int size() const { return count_; }
  const Range &operator[](int i) const { return runs_[i]; }

 private:
  Range runs_[kMost];
  int count_ = 0;
};

// The steps t = 0 ... lastStep at which `base + sign * t`, taken modulo
// 65536, lands on one of the centres given (ranges of 0 ... 65535). The
// coordinate may run from -65535 to 131070: up to three turns of the range.
StepRuns stepsLandingOn(int64_t base, int sign, int64_t lastStep, const Range *centres,
                        int centreCount);

// The largest n with n * n <= value, for value >= 0.
int64_t squareRootFloor(int64_t value);

}  // namespace drawing
