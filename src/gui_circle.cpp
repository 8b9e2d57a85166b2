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

// One eighth of the outline: the centres (xc + xSign * u, yc + ySign * v) of
// the steps, (u, v) being (x, y) or, swapped, (y, x). A cursor for the sweep
// over each stretch of them inside the area: across the 16-bit wrap a stretch
// would jump, so each ends at the first centre outside.
class ArcCentres {
 public:
  ArcCentres(uint16_t xc, uint16_t yc, uint16_t radius, int xSign, int ySign, bool swapped)
      : steps_(radius), xc_(xc), yc_(yc), xSign_(xSign), ySign_(ySign), swapped_(swapped) {}

  bool more() const { return steps_.more() && inside(); }
  int32_t x() const { return xc_ + xSign_ * (swapped_ ? steps_.y : steps_.x); }
  int32_t y() const { return yc_ + ySign_ * (swapped_ ? steps_.x : steps_.y); }
  int32_t index() const { return steps_.x; }
  void next() { steps_.next(); }

  // On to the next centre inside the area; false when the steps are done.
  bool resume() {
    while (steps_.more() && !inside()) steps_.next();
    return steps_.more();
  }

  // How x (or y) moves from step to step: with the steps' x, which grows, or
  // against their y, which shrinks.
  int direction(bool alongX) const {
    const bool followsStepX = alongX != swapped_;
    const int sign = alongX ? xSign_ : ySign_;
    return followsStepX ? sign : -sign;
  }

 private:
  bool inside() const { return insideArea(static_cast<uint16_t>(x()), static_cast<uint16_t>(y())); }

  CircleSteps steps_;
  int32_t xc_, yc_;
  int xSign_, ySign_;
  bool swapped_;
};

// The outline's eight dots per step; a dot of size 1 is the pixel up and left
// of its centre.
void drawThinOutline(uint16_t xc, uint16_t yc, uint16_t radius, uint16_t color) {
  const PixelWriter pixels(color);
  auto dot = [&](int32_t x, int32_t y) {
    const uint16_t cx = static_cast<uint16_t>(x);
    const uint16_t cy = static_cast<uint16_t>(y);
    if (insideArea(cx, cy)) {
      pixels.set(static_cast<uint16_t>(cx - 1), static_cast<uint16_t>(cy - 1));
    }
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
}

}  // namespace

void drawCircleOutline(uint16_t xc, uint16_t yc, uint16_t radius, uint16_t color, uint32_t width) {
  if (width == 0) return;
  if (width == 1) {
    drawThinOutline(xc, yc, radius, color);
    return;
  }
  // The eighths of the steps' eight dots, each swept on its own.
  struct Eighth {
    int xSign, ySign;
    bool swapped;
  };
  static constexpr Eighth kEighths[] = {{1, 1, false},  {1, 1, true},    {-1, 1, false},
                                        {-1, 1, true},  {-1, -1, false}, {-1, -1, true},
                                        {1, -1, false}, {1, -1, true}};
  const bool alongX = columnsAreBufferRows();
  for (const Eighth &e : kEighths) {
    ArcCentres arc(xc, yc, radius, e.xSign, e.ySign, e.swapped);
    while (arc.resume()) sweepDots(arc, arc.direction(alongX), alongX, color, width);
  }
}

// Step k of the fill draws, for every s from k to y(k), dots at (+-k, +-s) and
// (+-s, +-k) from the centre. Together they are a disc of chords: the chord at
// offset k < K (the number of steps) reaches +-y(k); one at offset b >= K
// reaches +-k for the last step k with y(k) >= b. The disc is the same read
// by rows or by columns, so it is drawn by whichever are buffer rows, each
// pixel line once but near the middle.
void drawFilledCircle(uint16_t xc, uint16_t yc, uint16_t radius, uint16_t color, uint32_t width) {
  if (width == 0) return;
  const bool byColumns = columnsAreBufferRows();
  const uint16_t centre = byColumns ? xc : yc;
  const uint16_t middle = byColumns ? yc : xc;
  const uint16_t limit = byColumns ? Image.width : Image.height;
  const int64_t w = width;
  auto chordAt = [&](int32_t offset, int32_t reach) {
    const uint16_t at = static_cast<uint16_t>(centre + offset);
    if (at > limit) return;  // a dot centred outside the area draws nothing
    // The chord next inside reaches at least as far across; where it is drawn
    // it covers all of this chord's pixel lines but the outermost.
    const int32_t inward = offset > 0 ? -1 : 1;
    const bool innerDrawn = offset != 0 && static_cast<uint16_t>(at + inward) <= limit;
    const Run lines = innerDrawn ? single(static_cast<uint16_t>(offset > 0 ? at + w - 2 : at - w))
                                 : Run{static_cast<uint16_t>(at - w), 2ull * width - 1};
    const Run chord{static_cast<uint16_t>(middle - reach), 2ull * reach + 1};
    fillDotReach(chord, lines, byColumns, color, width);
  };
  auto chordPair = [&](int32_t offset, int32_t reach) {
    chordAt(offset, reach);
    if (offset != 0) chordAt(-offset, reach);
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
