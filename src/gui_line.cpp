#include "gui_line.h"

#include "epd_gui.h"
#include "gui_dots.h"
#include "gui_fill.h"
#include "gui_sweep.h"

namespace gui {
namespace {

constexpr int32_t kDottedLineSpacing = 3;

// The centres where a line draws a dot: Bresenham's walk from start to end,
// both visited, keeping every point of a solid line and every third of a
// dotted one, where they pass the area test. The walk stays inside the box of
// its end points, so its coordinates never wrap, and the points that pass the
// area test are one stretch of it.
class LineDots {
 public:
  LineDots(uint16_t xStart, uint16_t yStart, uint16_t xEnd, uint16_t yEnd, bool dotted)
      : x_(xStart),
        y_(yStart),
        xEnd_(xEnd),
        yEnd_(yEnd),
        dx_(xEnd > xStart ? xEnd - xStart : xStart - xEnd),
        dy_(yEnd > yStart ? yEnd - yStart : yStart - yEnd),
        sx_(xStart > xEnd ? -1 : 1),
        sy_(yStart > yEnd ? -1 : 1),
        err_(dx_ - dy_),
        dotted_(dotted) {
    settle();
  }

  bool more() const { return more_; }
  int64_t x() const { return x_; }
  int64_t y() const { return y_; }
  int sx() const { return sx_; }
  int sy() const { return sy_; }
  void next() {
    step();
    settle();
  }

 private:
  bool drawsHere() const {
    return (!dotted_ || count_ % kDottedLineSpacing == 0) &&
           insideArea(static_cast<uint16_t>(x_), static_cast<uint16_t>(y_));
  }
  void step() {
    if (x_ == xEnd_ && y_ == yEnd_) {
      more_ = false;
      return;
    }
    ++count_;
    const int32_t e2 = 2 * err_;
    if (e2 >= -dy_) {
      err_ -= dy_;
      x_ += sx_;
    }
    if (e2 <= dx_) {
      err_ += dx_;
      y_ += sy_;
    }
  }
  void settle() {
    while (more_ && !drawsHere()) step();
  }

  int32_t x_, y_;
  int32_t xEnd_, yEnd_;
  int32_t dx_, dy_;
  int sx_, sy_;
  int32_t err_;
  bool dotted_;
  int32_t count_ = 1;  // 1 at the start point
  bool more_ = true;
};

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
  LineDots dots(xStart, yStart, xEnd, yEnd, dotted);
  if (width == 1) {
    // A dot of size 1 is the pixel up and left of its centre. A painter of
    // this loop's own, which no call sees, stays in registers.
    const Painter pixels(color);
    for (; dots.more(); dots.next()) {
      pixels.pixel(static_cast<uint16_t>(dots.x() - 1), static_cast<uint16_t>(dots.y() - 1));
    }
    return;
  }
  // A pixel line at a time across the walk: columns where they are buffer rows.
  const Painter painter(color);
  const bool alongX = painter.columnsAreBufferRows();
  sweepDots(painter, dots, alongX ? dots.sx() : dots.sy(), alongX, width);
}

}  // namespace gui
