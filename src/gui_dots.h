// Square dots: a centred dot of size n on c covers c - n ... c + n - 2, a
// corner dot c - 1 ... c + n - 2, on each axis. A dot is drawn only where its
// centre passes the area test.
#ifndef GUI_DOTS_H
#define GUI_DOTS_H

#include <stdint.h>

#include "epd_gui.h"
#include "gui_fill.h"

namespace gui {

inline bool insideArea(uint16_t x, uint16_t y) { return x <= Image.width && y <= Image.height; }

inline Range single(uint16_t c) { return {c, c}; }
inline Range between(uint16_t a, uint16_t b) { return a < b ? Range{a, b} : Range{b, a}; }

// Along one axis, the pixels that dots of `size` cover on those centres that
// land on 0 ... limit once wrapped; returns the number of parts.
int coverOfDots(Range centres, uint16_t limit, uint32_t size, uint32_t style, Range cover[2]);

// A dot on every centre of xCentres x yCentres, as one rectangle (two
// where the centres cross the wrap).
void drawDots(const Painter &painter, Range xCentres, Range yCentres, uint32_t size,
              uint32_t style);

// Centred dots of one size (1 or more) on a path whose centres, unwrapped,
// come one after another: each writes only the part of its square that the
// last one drawn did not, so the path costs about the pixels it covers.
class DotTrail {
 public:
  DotTrail(const Painter &painter, uint32_t size)
      : painter_(painter), size_(size), wholeRange_(2 * int64_t{size} - 1 >= kCoordinateRange) {}

  void dot(int64_t x, int64_t y);

 private:
  const Painter &painter_;
  int64_t size_;
  bool wholeRange_;  // one dot covers every coordinate
  bool drawn_ = false;
  Range lastXs_{};
  Range lastYs_{};
};

}  // namespace gui

#endif
