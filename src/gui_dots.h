// Square dots and runs of them, in 16-bit drawing coordinates that wrap.
#ifndef GUI_DOTS_H
#define GUI_DOTS_H

#include <stdint.h>

#include "epd_gui.h"

namespace gui {

// Drawing coordinates are 16-bit: sums and differences wrap modulo this.
constexpr uint32_t kCoordinateRange = 65536;
constexpr uint16_t kLastCoordinate = 65535;

// A run of 16-bit coordinates: start, start + 1, ... (length of them), wrapping
// after 65535. 64 bits because a dot of size n spans 2n - 1 coordinates.
struct Run {
  uint16_t start;
  uint64_t length;
};

inline Run single(uint16_t coordinate) { return {coordinate, 1}; }

// The coordinates from the lower of a and b to the higher.
inline Run between(uint16_t a, uint16_t b) {
  return a < b ? Run{a, uint64_t{b} - a + 1} : Run{b, uint64_t{a} - b + 1};
}

// A dot is drawn only where its centre passes the area test.
inline bool insideArea(uint16_t x, uint16_t y) { return x <= Image.width && y <= Image.height; }

// Every pixel of xs x ys that passes the area test, set to `color`.
void fillRuns(Run xs, Run ys, uint16_t color);

// Every dot centred on a point of xCentres x yCentres, all in one colour: the
// same pixels as drawing the dots one by one, at the cost of filling them once.
void drawDots(Run xCentres, Run yCentres, uint16_t color, uint32_t size, uint32_t style);

// The pixels of pixel lines `lines` (columns, or rows) that centred dots of
// `size` on `centres` across them reach.
void fillDotReach(Run centres, Run lines, bool linesAreColumns, uint16_t color, uint32_t size);

// The pixels covered by centred dots of `size` whose centres span
// first ... last (unwrapped, first <= last).
Run centredDotsCover(int32_t first, int32_t last, uint32_t size);

}  // namespace gui

#endif
