#include "gui_line.h"

#include <algorithm>

#include "epd_gui.h"
#include "gui_codes.h"
#include "gui_dots.h"
#include "gui_fill.h"

namespace gui {
namespace {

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

// Rectangles of pixels a line at a time, consecutive lines that cover the same
// cross range merged into one fill.
class LineBlocks {
 public:
  LineBlocks(bool alongX, uint16_t color, uint32_t width)
      : alongX_(alongX), color_(color), width_(width) {}
  ~LineBlocks() { flush(); }
  LineBlocks(const LineBlocks &) = delete;
  LineBlocks &operator=(const LineBlocks &) = delete;

  // Pixel line `along` (unwrapped) covered by the dots centred from
  // crossFirst to crossLast across it.
  void add(int32_t along, int32_t crossFirst, int32_t crossLast) {
    if (count_ > 0 && crossFirst == crossFirst_ && crossLast == crossLast_ &&
        (along == low_ - 1 || along == low_ + count_)) {
      low_ = std::min(low_, along);
      ++count_;
      return;
    }
    flush();
    low_ = along;
    count_ = 1;
    crossFirst_ = crossFirst;
    crossLast_ = crossLast;
  }

 private:
  void flush() {
    if (count_ == 0) return;
    const Run along{static_cast<uint16_t>(low_), static_cast<uint64_t>(count_)};
    const Run across = centredDotsCover(crossFirst_, crossLast_, width_);
    if (alongX_) {
      fillRuns(along, across, color_);
    } else {
      fillRuns(across, along, color_);
    }
    count_ = 0;
  }

  bool alongX_;
  uint16_t color_;
  uint32_t width_;
  int32_t low_ = 0;
  int32_t count_ = 0;
  int32_t crossFirst_ = 0;
  int32_t crossLast_ = 0;
};

// A line of dots of size 2 or more, one pixel line at a time across the walk
// (columns where a column is a buffer row). The dots covering a pixel line
// have their centres within the dot's reach along the walk, a stretch of
// consecutive dots; their extents overlap, so together they cover one range,
// from the first one's to the last one's. Two cursors keep that stretch.
void sweepThickLine(const LineWalk &walk, bool dotted, uint16_t color, uint32_t width) {
  DotCentres lead(walk, dotted);
  if (!lead.more()) return;
  if (2ull * width - 1 >= kCoordinateRange) {
    // Every dot covers every coordinate: one is all of them.
    drawDots(single(static_cast<uint16_t>(lead.x())), single(static_cast<uint16_t>(lead.y())),
             color, width, kCentredDot);
    return;
  }
  const bool alongX = columnsAreBufferRows();
  const int direction = alongX ? walk.sx() : walk.sy();
  // Position along the sweep, growing as the walk goes on.
  auto progress = [&](const DotCentres &c) { return direction * (alongX ? c.x() : c.y()); };
  auto across = [&](const DotCentres &c) { return alongX ? c.y() : c.x(); };
  // A dot centred at c covers c - width ... c + width - 2.
  const int32_t reach = static_cast<int32_t>(width);
  const int32_t behind = direction > 0 ? reach - 2 : reach;
  const int32_t ahead = direction > 0 ? reach : reach - 2;

  LineBlocks blocks(alongX, color, width);
  DotCentres trail = lead;
  DotCentres newest = lead;
  int32_t line = progress(lead) - ahead;
  for (;;) {
    while (lead.more() && progress(lead) <= line + ahead) {
      newest = lead;
      lead.next();
    }
    while (trail.more() && trail.index() <= newest.index() && progress(trail) < line - behind) {
      trail.next();
    }
    if (!trail.more() || trail.index() > newest.index()) {
      if (!lead.more()) return;
      line = progress(lead) - ahead;
      continue;
    }
    const int32_t a = across(trail);
    const int32_t b = across(newest);
    blocks.add(direction * line, std::min(a, b), std::max(a, b));
    ++line;
  }
}

}  // namespace

void drawLine(uint16_t xStart, uint16_t yStart, uint16_t xEnd, uint16_t yEnd, uint16_t color,
              uint32_t width, uint32_t style) {
  // Another style walks the line and draws nothing; so does a size of 0.
  if ((style != kSolidLine && style != kDottedLine) || width == 0) return;
  const bool dotted = style == kDottedLine;
  if (!dotted && (xStart == xEnd || yStart == yEnd)) {
    drawDots(between(xStart, xEnd), between(yStart, yEnd), color, width, kCentredDot);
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
