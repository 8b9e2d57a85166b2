#include "gui_circle.h"

#include "epd_gui.h"
#include "gui_codes.h"
#include "gui_dots.h"
#include "gui_fill.h"

namespace gui {
namespace {

// The midpoint algorithm's steps (x, y) while y > x. 32-bit, so that a radius
// near 65535 ends.
struct CircleSteps {
  explicit CircleSteps(uint16_t radius) : y(radius), d(1 - y) {}
  bool more() const { return y > x; }
  void next() {
    if (d < 0) {
      d += 2 * x + 3;
    } else {
      d += 2 * (x - y) + 5;
      --y;
    }
    ++x;
  }

  int32_t x = 0;
  int32_t y;
  int32_t d;
};

// The outline's dots: single pixels through one writer, or squares.
class OutlineDots {
 public:
  OutlineDots(uint16_t color, uint32_t width) : pixels_(color), color_(color), width_(width) {}

  void draw(int32_t x, int32_t y) const {
    const uint16_t cx = static_cast<uint16_t>(x);
    const uint16_t cy = static_cast<uint16_t>(y);
    if (width_ != 1) {
      drawDots(single(cx), single(cy), color_, width_, kCentredDot);
    } else if (insideArea(cx, cy)) {
      // A dot of size 1 is the pixel up and left of its centre.
      pixels_.set(static_cast<uint16_t>(cx - 1), static_cast<uint16_t>(cy - 1));
    }
  }

 private:
  PixelWriter pixels_;
  uint16_t color_;
  uint32_t width_;
};

}  // namespace

void drawCircleOutline(uint16_t xc, uint16_t yc, uint16_t radius, uint16_t color, uint32_t width) {
  if (width == 0) return;
  const OutlineDots dots(color, width);
  for (CircleSteps s(radius); s.more(); s.next()) {
    dots.draw(xc + s.x, yc + s.y);
    dots.draw(xc + s.y, yc + s.x);
    dots.draw(xc - s.x, yc + s.y);
    dots.draw(xc - s.y, yc + s.x);
    dots.draw(xc - s.x, yc - s.y);
    dots.draw(xc - s.y, yc - s.x);
    dots.draw(xc + s.x, yc - s.y);
    dots.draw(xc + s.y, yc - s.x);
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
