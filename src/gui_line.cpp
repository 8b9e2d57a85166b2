#include "gui_line.h"

#include "epd_gui.h"
#include "gui_dots.h"
#include "gui_fill.h"
#include "gui_sweep.h"

namespace gui {
namespace {

constexpr int32_t kDottedLineSpacing = 3;

// Bresenham's walk from start to end, both visited. The walk never leaves the
// box of its end points, so its coordinates never wrap.
class LineWalk {
 public:
  LineWalk(uint16_t xStart, uint16_t yStart, uint16_t xEnd, uint16_t yEnd)
      : x_(xStart),
        y_(yStart),
        xEnd_(xEnd),
        yEnd_(yEnd),
        dx_(xEnd > xStart ? xEnd - xStart : xStart - xEnd),
        dy_(yEnd > yStart ? yEnd - yStart : yStart - yEnd),
        sx_(xStart > xEnd ? -1 : 1),
        sy_(yStart > yEnd ? -1 : 1),
        err_(dx_ - dy_) {}

  int32_t x() const { return x_; }
  int32_t y() const { return y_; }
  int sx() const { return sx_; }
  int sy() const { return sy_; }
  int32_t count() const { return count_; }  // 1 at the start point
  bool atEnd() const { return x_ == xEnd_ && y_ == yEnd_; }

  void step() {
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

 private:
  int32_t x_, y_;
  int32_t xEnd_, yEnd_;
  int32_t dx_, dy_;
  int sx_, sy_;
  int32_t err_;
  int32_t count_ = 1;
};

// The points of a walk where the line draws a dot: every point of a solid
// line, every third of a dotted one, and only those inside the area.
class DotCentres {
 public:
  DotCentres(const LineWalk &walk, bool dotted) : walk_(walk), dotted_(dotted) { settle(); }

  bool more() const { return more_; }
  int32_t x() const { return walk_.x(); }
  int32_t y() const { return walk_.y(); }
  int32_t index() const { return walk_.count(); }
  void next() {
    if (!leave()) settle();
  }

 private:
  bool drawsHere() const {
    return (!dotted_ || walk_.count() % kDottedLineSpacing == 0) &&
           insideArea(static_cast<uint16_t>(x()), static_cast<uint16_t>(y()));
  }
  // Steps on; false when there was nowhere to step.
  bool leave() {
    if (walk_.atEnd()) {
      more_ = false;
      return true;
    }
    walk_.step();
    return false;
  }
  void settle() {
    while (!drawsHere()) {
      if (leave()) return;
    }
  }

  LineWalk walk_;
  bool dotted_;
  bool more_ = true;
};

// A line of dots of size 2 or more, one pixel line at a time across the walk
// (columns where a column is a buffer row).
void sweepThickLine(const LineWalk &walk, bool dotted, uint16_t color, uint32_t width) {
  DotCentres dots(walk, dotted);
  const bool alongX = columnsAreBufferRows();
  sweepDots(dots, alongX ? walk.sx() : walk.sy(), alongX, color, width);
}

}  // namespace

void drawLine(uint16_t xStart, uint16_t yStart, uint16_t xEnd, uint16_t yEnd, uint16_t color,
              uint32_t width, uint32_t style) {
  // Another style walks the line and draws nothing; so does a size of 0.
  if ((style != EPD_LINE_SOLID && style != EPD_LINE_DOTTED) || width == 0) return;
  const bool dotted = style == EPD_LINE_DOTTED;
  if (!dotted && (xStart == xEnd || yStart == yEnd)) {
    drawDots(between(xStart, xEnd), between(yStart, yEnd), color, width, EPD_DOT_CENTRED);
    return;
  }
  const LineWalk walk(xStart, yStart, xEnd, yEnd);
  if (width > 1) {
    sweepThickLine(walk, dotted, color, width);
    return;
  }
  // A dot of size 1 is the pixel up and left of its centre.
  const PixelWriter pixels(color);
  for (DotCentres c(walk, dotted); c.more(); c.next()) {
    pixels.set(static_cast<uint16_t>(c.x() - 1), static_cast<uint16_t>(c.y() - 1));
  }
}

}  // namespace gui
