// Square dots: a centred dot of size n on c covers c - n ... c + n - 2, a
// corner dot c - 1 ... c + n - 2, on each axis. A dot is drawn only where its
// centre passes the area test.
#pragma once

#include <stdint.h>

#include <algorithm>

#include "drawing/gui_fill.h"
#include "epd_gui_image.h"

namespace drawing {

inline bool insideArea(const GuiImage &target, uint16_t x, uint16_t y) {
  return x <= target.width && y <= target.height;
}

inline Range single(uint16_t c) { return {c, c}; }
inline Range between(uint16_t a, uint16_t b) { return a < b ? Range{a, b} : Range{b, a}; }

// Along one axis, the pixels that dots of `size` cover on those centres that
// land on 0 ... limit once wrapped; returns the number of parts.
inline int coverOfDots(Range centres, uint16_t limit, uint32_t size, uint32_t style,
                       Range cover[2]) {
  if (size == 0) return 0;
  const int64_t before = style == EPD_DOT_CENTRED ? size : 1;
  const int64_t extent = style == EPD_DOT_CENTRED ? 2 * int64_t{size} - 1 : size;
  const int count = keptParts(centres, limit, cover);
  for (int i = 0; i < count; ++i)
    cover[i] = {cover[i].first - before, cover[i].last - before + extent - 1};
  return count;
}

// A dot on every centre of xCentres x yCentres, as one rectangle (two
// where the centres cross the wrap).
inline void drawDots(const GuiImage &target, uint16_t color, Range xCentres, Range yCentres,
                     uint32_t size, uint32_t style) {
  const Painter painter(target, color);
  Range xs[2];
  Range ys[2];
  const int xCount = coverOfDots(xCentres, target.width, size, style, xs);
  const int yCount = coverOfDots(yCentres, target.height, size, style, ys);
  for (int i = 0; i < xCount; ++i) {
    for (int j = 0; j < yCount; ++j) painter.fill(xs[i], ys[j]);
  }
}

// A dot of size 1: the pixel up and left of its centre. Through a painter of
// the caller's own, which no call sees, so that it stays in registers.
inline void thinDot(const GuiImage &target, const Painter &pixels, int64_t x, int64_t y) {
  if (insideArea(target, static_cast<uint16_t>(x), static_cast<uint16_t>(y))) {
    pixels.pixel(static_cast<uint16_t>(x - 1), static_cast<uint16_t>(y - 1));
  }
}

// The part of `now` outside `before`, a range as long.
inline Range beyond(Range now, Range before) {
  if (now.first > before.first) return {std::max(now.first, before.last + 1), now.last};
  return {now.first, std::min(now.last, before.first - 1)};
}

// Centred dots of one size, one after another: each writes only
// the part of its square that the last one drawn did not, so a path of
// neighbouring centres (unwrapped) costs about the pixels it covers.
class DotTrail {
 public:
  DotTrail(const GuiImage &target, uint16_t color, uint32_t size)
      : painter_(target, color),
        target_(target),
        size_(size),
        wholeRange_(2 * int64_t{size} - 1 >= kCoordinateRange) {}

  void dot(int64_t x, int64_t y) {
    if ((drawn_ && wholeRange_) ||
        !insideArea(target_, static_cast<uint16_t>(x), static_cast<uint16_t>(y))) {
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

 private:
  const Painter painter_;
  const GuiImage &target_;
  int64_t size_;
  bool wholeRange_;  // one dot covers every coordinate
  bool drawn_ = false;
  Range lastXs_{};
  Range lastYs_{};
};

}  // namespace drawing
