// Thick dots along a path, a pixel line across it at a time.
#ifndef GUI_SWEEP_H
#define GUI_SWEEP_H

#include <stdint.h>

#include <algorithm>

#include "gui_dots.h"
#include "gui_fill.h"

namespace gui {

// Centred dots of `size` (2 or more) on the centres a cursor gives (more(),
// x(), y(), next()), unwrapped. Along the sweep's axis the centres move by
// `direction` or stay, at most three at a time; across it they move one way
// only. So the dots that cover one pixel line across the sweep are a run of
// consecutive centres, covering from the first one's reach to the last one's:
// a trailing copy of the cursor keeps the run's first centre. Leaves `lead`
// past its last centre.
template <typename Cursor>
void sweepDots(const Painter &painter, Cursor &lead, int direction, bool alongX, uint32_t size) {
  if (!lead.more()) return;
  const int64_t n = size;
  if (2 * n - 1 >= kCoordinateRange) {
    // One dot covers every coordinate.
    drawDots(painter, {lead.x(), lead.x()}, {lead.y(), lead.y()}, size, EPD_DOT_CENTRED);
    while (lead.more()) lead.next();
    return;
  }
  // In progress, direction x the coordinate along the sweep, a dot on p covers
  // the pixel lines p - behind ... p + ahead.
  const int64_t behind = direction > 0 ? n : n - 2;
  const int64_t ahead = direction > 0 ? n - 2 : n;
  auto progress = [&](const Cursor &c) { return direction * (alongX ? c.x() : c.y()); };
  auto across = [&](const Cursor &c) { return alongX ? c.y() : c.x(); };

  Cursor trail = lead;
  int64_t joined = 0;  // centres that have reached the current line
  int64_t left = 0;    // centres that have passed it
  int64_t newest = across(lead);
  for (int64_t line = progress(lead) - behind;; ++line) {
    while (lead.more() && progress(lead) - behind <= line) {
      newest = across(lead);
      lead.next();
      ++joined;
    }
    while (progress(trail) + ahead < line) {
      if (++left == joined) return;
      trail.next();
    }
    const int64_t a = direction * line;
    const Range covered{std::min(across(trail), newest) - n,
                        std::max(across(trail), newest) + n - 2};
    if (alongX) {
      painter.fill({a, a}, covered);
    } else {
      painter.fill(covered, {a, a});
    }
  }
}

}  // namespace gui

#endif
