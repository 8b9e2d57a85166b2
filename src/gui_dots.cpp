/*
 * Turns dot centres into rectangles for the painter. Centres are clipped first and widened to
 * pixels afterwards, one axis at a time. A trail also keeps its last square, so the next dot
 * paints only what is new.
 */
#include "gui_dots.h"

#include <algorithm>

namespace gui {

int coverOfDots(Range centres, uint16_t limit, uint32_t size, uint32_t style, Range cover[2]) {
  if (size == 0) return 0;
  const int64_t before = style == EPD_DOT_CENTRED ? size : 1;
  // Size 3 centred on 10: before 3, extent 5, so 7 ... 11.
  const int64_t extent = style == EPD_DOT_CENTRED ? 2 * int64_t{size} - 1 : size;
  // The area test is on centres, so clipping must precede widening; a cover may then start below
  // 0, which fill() wraps.
  const int count = keptParts(centres, limit, cover);
  for (int i = 0; i < count; ++i)
    cover[i] = {cover[i].first - before, cover[i].last - before + extent - 1};
  return count;
}

namespace {

// The part of `now` outside `before`, a range as long.
Range beyond(Range now, Range before) {
  if (now.first > before.first) return {std::max(now.first, before.last + 1), now.last};
  // Equal ranges end here as an empty one, which fill() skips.
  return {now.first, std::min(now.last, before.first - 1)};
}

}  // namespace

void drawDots(const Painter &painter, Range xCentres, Range yCentres, uint32_t size,
              uint32_t style) {
  Range xs[2];
  Range ys[2];
  const int xCount = coverOfDots(xCentres, Image.width, size, style, xs);
  const int yCount = coverOfDots(yCentres, Image.height, size, style, ys);
  for (int i = 0; i < xCount; ++i) {
    for (int j = 0; j < yCount; ++j) painter.fill(xs[i], ys[j]);
  }
}

void DotTrail::dot(int64_t x, int64_t y) {
  // A rejected centre leaves the last square as it was, so the next difference is still taken from
  // pixels really painted.
  if ((drawn_ && wholeRange_) || !insideArea(static_cast<uint16_t>(x), static_cast<uint16_t>(y))) {
    return;
  }
  const Range xs{x - size_, x + size_ - 2};
  const Range ys{y - size_, y + size_ - 2};
  if (drawn_) {
    // Two squares of one size differ by a band of columns and one of rows.
    painter_.fill(beyond(xs, lastXs_), ys);
    painter_.fill(xs, beyond(ys, lastYs_));
  } else {
    painter_.fill(xs, ys);
  }
  drawn_ = true;
  lastXs_ = xs;
  lastYs_ = ys;
}

}  // namespace gui
