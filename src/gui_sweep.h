// Thick dots along a path, a pixel line at a time.
#ifndef GUI_SWEEP_H
#define GUI_SWEEP_H

#include <stdint.h>

#include <algorithm>

#include "gui_dots.h"

namespace gui {

// Rectangles of pixels a line at a time, consecutive lines that cover the same
// cross range merged into one fill.
class LineBlocks {
 public:
  LineBlocks(bool alongX, uint16_t color, uint32_t width)
      : alongX_(alongX), color_(color), width_(width) {}
  ~LineBlocks() { flush(); }
  LineBlocks(const LineBlocks &) = delete;
  LineBlocks &operator=(const LineBlocks &) = delete;

  // Pixel line `along` (unwrapped) covered by the dots centred from
  // crossFirst to crossLast across it.
  void add(int32_t along, int32_t crossFirst, int32_t crossLast);

 private:
  void flush();

  bool alongX_;
  uint16_t color_;
  uint32_t width_;
  int32_t low_ = 0;
  int32_t count_ = 0;
  int32_t crossFirst_ = 0;
  int32_t crossLast_ = 0;
};

// Centred dots of `width` on a run of centres that a cursor gives (more(),
// x(), y(), index(), next()), one pixel line at a time along x or y; the
// centres move by `direction` or not at all along the sweep at each step, and
// consecutive dots overlap across it. The dots covering a pixel line have
// their centres within the dot's reach of it, a stretch of consecutive dots
// that together cover one range across, from the first one's to the last
// one's. Two cursors keep that stretch. Leaves `lead` past the run.
template <typename Cursor>
void sweepDots(Cursor &lead, int direction, bool alongX, uint16_t color, uint32_t width) {
  if (!lead.more()) return;
  if (2ull * width - 1 >= kCoordinateRange) {
    // Every dot covers every coordinate: one is all of them.
    drawDots(single(static_cast<uint16_t>(lead.x())), single(static_cast<uint16_t>(lead.y())),
             color, width, EPD_DOT_CENTRED);
    return;
  }
  // Position along the sweep, growing as the walk goes on.
  auto progress = [&](const Cursor &c) { return direction * (alongX ? c.x() : c.y()); };
  auto across = [&](const Cursor &c) { return alongX ? c.y() : c.x(); };
  // A dot centred at c covers c - width ... c + width - 2.
  const int32_t reach = static_cast<int32_t>(width);
  const int32_t behind = direction > 0 ? reach - 2 : reach;
  const int32_t ahead = direction > 0 ? reach : reach - 2;

  LineBlocks blocks(alongX, color, width);
  Cursor trail = lead;
  Cursor newest = lead;
  int32_t line = progress(lead) - ahead;
  for (;;) {
    while (lead.more() && progress(lead) <= line + ahead) {
      newest = lead;
      lead.next();
    }
    while (trail.more() && trail.index() <= newest.index() && progress(trail) < line - behind) {
      trail.next();
    }
    if (!trail.more() || trail.index() > newest.index()) {
      if (!lead.more()) return;
      line = progress(lead) - ahead;
      continue;
    }
    const int32_t a = across(trail);
    const int32_t b = across(newest);
    blocks.add(direction * line, std::min(a, b), std::max(a, b));
    ++line;
  }
}

}  // namespace gui

#endif
