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

// The largest dots drawSmallDot draws: a centred dot of size 4 is 7 pixels
// a side, which from any bit of a byte reaches no further than the next byte.
constexpr uint32_t kSmallDotMost = 4;

// A single dot of at most kSmallDotMost whose square falls on kept pixels
// only, the usual case, without the ranges and the wrap: two bytes a buffer
// row. False, having drawn nothing, for another dot.
inline bool drawSmallDot(const GuiImage &target, uint16_t color, uint16_t x, uint16_t y,
                         uint32_t size, uint32_t style) {
  if (size == 0 || size > kSmallDotMost) return false;
  if (!insideArea(target, x, y)) return true;  // the centre fails the area test
  const Placement &place = recordPlacement(target);
  const int32_t before = style == EPD_DOT_CENTRED ? static_cast<int32_t>(size) : 1;
  const int32_t side =
      style == EPD_DOT_CENTRED ? 2 * static_cast<int32_t>(size) - 1 : static_cast<int32_t>(size);
  const int32_t x0 = x - before, y0 = y - before;
  if (x0 < 0 || y0 < 0 || x0 + side - 1 > place.lastX() || y0 + side - 1 > place.lastY()) {
    return false;
  }
  // A square stays a square in the buffer: its first place is that of the
  // corner whose buffer row and column are the lowest.
  const int64_t first =
      place.keptPlace(static_cast<uint32_t>(place.xStep() < 0 ? x0 + side - 1 : x0),
                      static_cast<uint32_t>(place.yStep() < 0 ? y0 + side - 1 : y0));
  const unsigned bits = (0xFFFFu << (16 - side) & 0xFFFFu) >> (first & 7);
  const uint8_t head = static_cast<uint8_t>(bits >> 8);
  // Only a kept column reaches the next byte, which is then in the row.
  const uint8_t tail = static_cast<uint8_t>(bits & 0xFF);
  const uint8_t ink = inkOf(color);
  const size_t stride = place.stride();
  uint8_t *line = place.buffer() + (first >> 3);
  for (int32_t row = 0; row < side; ++row, line += stride) {
    putBits(line[0], head, ink);
    if (tail != 0) putBits(line[1], tail, ink);
  }
  return true;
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
