#include "gui_line.h"

#include "epd_gui.h"
#include "gui_dots.h"
#include "gui_fill.h"

namespace gui {
namespace {

constexpr int32_t kDottedLineSpacing = 3;

}  // namespace

void drawLine(uint16_t xStart, uint16_t yStart, uint16_t xEnd, uint16_t yEnd, uint16_t color,
              uint32_t width, uint32_t style) {
  // Another style walks the line and draws nothing; so does a size of 0.
  if ((style != EPD_LINE_SOLID && style != EPD_LINE_DOTTED) || width == 0) return;
  const bool dotted = style == EPD_LINE_DOTTED;
  if (!dotted && (xStart == xEnd || yStart == yEnd)) {
    drawDots(Painter(color), between(xStart, xEnd), between(yStart, yEnd), width, EPD_DOT_CENTRED);
    return;
  }
  // Bresenham's walk from start to end, both visited. It stays inside the box
  // of its end points, so its coordinates never wrap.
  const Painter pixels(color);
  DotTrail trail(color, width);
  const int32_t dx = xEnd > xStart ? xEnd - xStart : xStart - xEnd;
  const int32_t dy = yEnd > yStart ? yEnd - yStart : yStart - yEnd;
  const int32_t sx = xStart > xEnd ? -1 : 1;
  const int32_t sy = yStart > yEnd ? -1 : 1;
  int32_t x = xStart, y = yStart, err = dx - dy;
  for (int32_t count = 1;; ++count) {  // 1 at the start point
    const bool drawsHere = !dotted || count % kDottedLineSpacing == 0;
    if (drawsHere && width == 1) {
      thinDot(pixels, x, y);
    } else if (drawsHere) {
      trail.dot(x, y);
    }
    if (x == xEnd && y == yEnd) return;
    const int32_t e2 = 2 * err;
    if (e2 >= -dy) {
      err -= dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

}  // namespace gui
