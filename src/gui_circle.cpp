#include "gui_circle.h"

#include "epd_gui.h"
#include "gui_dots.h"
#include "gui_fill.h"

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

constexpr int kEighths = 8;

}  // namespace

void drawCircleOutline(uint16_t xc, uint16_t yc, uint16_t radius, uint16_t color, uint32_t width) {
  if (width == 0) return;
  const Painter pixels(color);
  const DotTrail start(color, width);
  DotTrail trails[kEighths] = {start, start, start, start, start, start, start, start};
  for (CircleSteps s(radius); s.more(); s.next()) {
    // Unwrapped: along an eighth of the outline, each step's centre is next
    // to the last one's.
    const int32_t centres[kEighths][2] = {
        {xc + s.x, yc + s.y}, {xc + s.y, yc + s.x}, {xc - s.x, yc + s.y}, {xc - s.y, yc + s.x},
        {xc - s.x, yc - s.y}, {xc - s.y, yc - s.x}, {xc + s.x, yc - s.y}, {xc + s.y, yc - s.x}};
    for (int i = 0; i < kEighths; ++i) {
      if (width == 1) {
        thinDot(pixels, centres[i][0], centres[i][1]);
      } else {
        trails[i].dot(centres[i][0], centres[i][1]);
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
  auto chord = [&](int64_t offset, int64_t reach) {
    // The chord next inside reaches at least as far across; where it is drawn
    // it covers all of this chord's pixel lines but the outermost.
    const int64_t at = centre + offset;
    const bool innerDrawn = offset != 0 && drawn(offset > 0 ? offset - 1 : offset + 1);
    const Range lines = !innerDrawn  ? Range{at - n, at + n - 2}
                        : offset > 0 ? Range{at + n - 2, at + n - 2}
                                     : Range{at - n, at - n};
    Range across[2];
    const int count =
        coverOfDots({middle - reach, middle + reach}, acrossLimit, width, EPD_DOT_CENTRED, across);
    for (int i = 0; i < count; ++i) {
      if (byColumns) {
        painter.fill(lines, across[i]);
      } else {
        painter.fill(across[i], lines);
      }
    }
  };
  auto chordPair = [&](int64_t offset, int64_t reach) {
    if (drawn(offset)) chord(offset, reach);
    if (offset != 0 && drawn(-offset)) chord(-offset, reach);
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
