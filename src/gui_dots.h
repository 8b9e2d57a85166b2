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

// Along one axis, turns centres within 0 ... 65535 into the pixels that dots
// of `size` cover on those of them that pass the area test there (at most
// `limit`); false when none does.
inline bool coverOfDots(Range &centres, uint16_t limit, uint32_t size, uint32_t style) {
  if (size == 0 || centres.first > limit) return false;
  const int64_t before = style == EPD_DOT_CENTRED ? size : 1;
  const int64_t extent = style == EPD_DOT_CENTRED ? 2 * int64_t{size} - 1 : size;
  const int64_t lastCentre = centres.last < limit ? centres.last : limit;
  centres = {centres.first - before, lastCentre - before + extent - 1};
  return true;
}

// A dot on every centre of xCentres x yCentres, each pixel written once.
void drawDots(const Painter &painter, Range xCentres, Range yCentres, uint32_t size,
              uint32_t style);

}  // namespace gui

#endif
