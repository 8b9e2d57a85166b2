#include "gui_circle.h"

#include "epd_gui.h"
#include "gui_dots.h"
#include "gui_fill.h"
#include "gui_sweep.h"

namespace gui {
namespace {

// The midpoint algorithm's steps (x, y) while y > x. 32-bit, so that a radius
// near 65535 ends.
struct CircleSteps {
  explicit CircleSteps(uint16_t radius) : y(radius), d(1 - y) {}
  bool more() const { return y > x; }
  // d += 2x + 3 while d < 0; otherwise d += 2(x - y) + 5 and y steps down.
  // Without a branch, which would follow no pattern.
  void next() {
    const int32_t down = d >= 0;
    d += 2 * x + 3 + down * (2 - 2 * y);
    y -= down;
    ++x;
  }

  int32_t x = 0;
  int32_t y;
  int32_t d;
};

bool inside(int64_t x, int64_t y) {
  return insideArea(static_cast<uint16_t>(x), static_cast<uint16_t>(y));
}

// One eighth of the outline: the centres (xc + xSign * u, yc + ySign * v) of
// the steps, (u, v) being (x, y) or, swapped, (y, x). Both coordinates move
// one way only, so a stretch of centres that pass the area test is a run for
// the sweep; the cursor ends a stretch at the first centre outside.
class ArcCentres {
 public:
  ArcCentres(uint16_t xc, uint16_t yc, uint16_t radius, int xSign, int ySign, bool swapped)
      : steps_(radius), xc_(xc), yc_(yc), xSign_(xSign), ySign_(ySign), swapped_(swapped) {}

  bool more() const { return steps_.more() && inside(x(), y()); }
  int64_t x() const { return xc_ + xSign_ * (swapped_ ? steps_.y : steps_.x); }
  int64_t y() const { return yc_ + ySign_ * (swapped_ ? steps_.x : steps_.y); }
  void next() { steps_.next(); }

  // On to the next stretch; false when the steps are done.
  bool resume() {
    while (steps_.more() && !inside(x(), y())) steps_.next();
    return steps_.more();
  }

  // How the coordinate along x (or y) moves: with the steps' x, which grows,
  // or against their y, which shrinks.
  int direction(bool alongX) const {
    const bool followsStepX = alongX != swapped_;
    const int sign = alongX ? xSign_ : ySign_;
    return followsStepX ? sign : -sign;
  }

 private:
  CircleSteps steps_;
  int64_t xc_, yc_;
  int xSign_, ySign_;
  bool swapped_;
};

}  // namespace

void drawCircleOutline(uint16_t xc, uint16_t yc, uint16_t radius, uint16_t color, uint32_t width) {
  if (width == 0) return;
  if (width == 1) {
    // A dot of size 1 is the pixel up and left of its centre. A painter of
    // this loop's own, which no call sees, stays in registers.
    const Painter pixels(color);
    auto dot = [&](int32_t x, int32_t y) {
      if (inside(x, y)) pixels.pixel(static_cast<uint16_t>(x - 1), static_cast<uint16_t>(y - 1));
    };
    for (CircleSteps s(radius); s.more(); s.next()) {
      dot(xc + s.x, yc + s.y);
      dot(xc + s.y, yc + s.x);
      dot(xc - s.x, yc + s.y);
      dot(xc - s.y, yc + s.x);
      dot(xc - s.x, yc - s.y);
      dot(xc - s.y, yc - s.x);
      dot(xc + s.x, yc - s.y);
      dot(xc + s.y, yc - s.x);
    }
    return;
  }
  // The eight dots of each step, an eighth of the outline at a time.
  const Painter painter(color);
  const bool alongX = painter.columnsAreBufferRows();
  for (int xSign : {1, -1}) {
    for (int ySign : {1, -1}) {
      for (bool swapped : {false, true}) {
        ArcCentres arc(xc, yc, radius, xSign, ySign, swapped);
        while (arc.resume()) sweepDots(painter, arc, arc.direction(alongX), alongX, width);
      }
    }
  }
}

// Step k of the fill draws, for every s from k to y(k), dots at (+-k, +-s) and
// (+-s, +-k) from the centre. Together they are a disc of chords: the chord at
// offset k < K (the number of steps) reaches +-y(k); one at offset b >= K
// reaches +-k for the last step k with y(k) >= b. The disc is the same read
// by rows or by columns, so it is drawn by whichever are buffer rows.
void drawFilledCircle(uint16_t xc, uint16_t yc, uint16_t radius, uint16_t color, uint32_t width) {
  if (width == 0) return;
  const Painter painter(color);
  const bool byColumns = painter.columnsAreBufferRows();
  const int64_t centre = byColumns ? xc : yc;
  const int64_t middle = byColumns ? yc : xc;
  const uint16_t limit = byColumns ? Image.width : Image.height;
  const uint16_t acrossLimit = byColumns ? Image.height : Image.width;
  const int64_t n = width;
  auto drawn = [&](int64_t offset) {
    return static_cast<uint16_t>(centre + offset) <= limit;  // a dot's centre passes the area test
  };
  auto chordAt = [&](int64_t offset, int64_t reach) {
    // The chord next inside reaches at least as far across; where it is drawn
    // it covers all of this chord's pixel lines but the outermost.
    const int64_t at = centre + offset;
    const bool innerDrawn = offset != 0 && drawn(offset > 0 ? offset - 1 : offset + 1);
    const Range lines = !innerDrawn  ? Range{at - n, at + n - 2}
                        : offset > 0 ? Range{at + n - 2, at + n - 2}
                                     : Range{at - n, at - n};
    Range parts[2];
    const int count = wrappedParts({middle - reach, middle + reach}, parts);
    for (int i = 0; i < count; ++i) {
      if (!coverOfDots(parts[i], acrossLimit, width, EPD_DOT_CENTRED)) continue;
      if (byColumns) {
        painter.fill(lines, parts[i]);
      } else {
        painter.fill(parts[i], lines);
      }
    }
  };
  auto chordPair = [&](int64_t offset, int64_t reach) {
    if (drawn(offset)) chordAt(offset, reach);
    if (offset != 0 && drawn(-offset)) chordAt(-offset, reach);
  };
  for (CircleSteps s(radius); s.more();) {
    const int32_t k = s.x;
    const int32_t y = s.y;
    chordPair(k, y);
    s.next();
    // The offsets whose last reaching step is k, beyond every step's offset.
    const int32_t firstOuter = s.more() ? s.y + 1 : s.x;
    for (int32_t b = firstOuter; b <= y; ++b) chordPair(b, k);
  }
}

}  // namespace gui
