#include "drawing/gui_line.h"

#include "drawing/gui_clip.h"
#include "drawing/gui_dots.h"
#include "drawing/gui_fill.h"

namespace drawing {
namespace {

constexpr int32_t kDottedLineSpacing = 3;

// Bresenham's walk from start to end, both visited, in closed form: step i
// moves the major axis (the longer one) i places and the minor axis
// floor((2 * minor * i + major) / (2 * major)) places, as the walk with its
// error term does. It stays inside the box of its end points, so its
// coordinates never wrap.
class LineWalk {
 public:
  LineWalk(uint16_t xStart, uint16_t yStart, uint16_t xEnd, uint16_t yEnd)
      : xStart_(xStart), yStart_(yStart) {
    const int64_t dx = xEnd > xStart ? xEnd - xStart : xStart - xEnd;
    const int64_t dy = yEnd > yStart ? yEnd - yStart : yStart - yEnd;
    sx_ = xStart > xEnd ? -1 : 1;
    sy_ = yStart > yEnd ? -1 : 1;
    xMajor_ = dx >= dy;
    major_ = xMajor_ ? dx : dy;
    minor_ = xMajor_ ? dy : dx;
  }

  int64_t lastStep() const { return major_; }

  // The steps whose x (or y) lands on the centres given.
  StepRuns stepsWhereX(const Range *centres, int count) const {
    return xMajor_ ? majorSteps(xStart_, sx_, centres, count)
                   : minorSteps(xStart_, sx_, centres, count);
  }
  StepRuns stepsWhereY(const Range *centres, int count) const {
    return xMajor_ ? minorSteps(yStart_, sy_, centres, count)
                   : majorSteps(yStart_, sy_, centres, count);
  }

  // Walks steps first ... last, calling at(x, y, i) at each.
  template <typename At>
  void walk(Range steps, At at) const {
    int64_t i = steps.first;
    int64_t minor = minorAt(i);
    // 2 * minor * i + major, less the whole multiples of 2 * major.
    int64_t remainder = 2 * minor_ * i + major_ - 2 * major_ * minor;
    int64_t majorPlace = i;
    for (;;) {
      const int64_t x = xStart_ + sx_ * (xMajor_ ? majorPlace : minor);
      const int64_t y = yStart_ + sy_ * (xMajor_ ? minor : majorPlace);
      at(x, y, i);
      if (i == steps.last) return;
      ++i;
      ++majorPlace;
      remainder += 2 * minor_;
      if (remainder >= 2 * major_) {
        remainder -= 2 * major_;
        ++minor;
      }
    }
  }

  // The same steps as places in the buffer, for pixels (dots of size 1):
  // at(place) at each. The steps' pixels must all be kept.
  template <typename At>
  void walkPlaces(const Painter &painter, Range steps, At at) const {
    const int64_t i0 = steps.first;
    const int64_t minor0 = minorAt(i0);
    const int64_t x0 = xStart_ + sx_ * (xMajor_ ? i0 : minor0);
    const int64_t y0 = yStart_ + sy_ * (xMajor_ ? minor0 : i0);
    int64_t place = painter.bitPlace(static_cast<uint16_t>(x0 - 1), static_cast<uint16_t>(y0 - 1));
    const int64_t xStep = sx_ * painter.xBitStep();
    const int64_t yStep = sy_ * painter.yBitStep();
    const int64_t majorStep = xMajor_ ? xStep : yStep;
    const int64_t minorStep = xMajor_ ? yStep : xStep;
    int64_t remainder = 2 * minor_ * i0 + major_ - 2 * major_ * minor0;
    const int64_t twiceMinor = 2 * minor_;
    const int64_t twiceMajor = 2 * major_;
    for (int64_t i = i0;; ++i) {
      at(place);
      if (i == steps.last) return;
      place += majorStep;
      remainder += twiceMinor;
      if (remainder >= twiceMajor) {
        remainder -= twiceMajor;
        place += minorStep;
      }
    }
  }

 private:
  int64_t minorAt(int64_t i) const {
    return major_ == 0 ? 0 : (2 * minor_ * i + major_) / (2 * major_);
  }

  // The steps whose coordinate start + sign * i lands on the centres.
  StepRuns majorSteps(int64_t start, int64_t sign, const Range *centres, int count) const {
    StepRuns steps;
    for (int k = 0; k < count; ++k) {
      if (sign > 0) {
        steps.add(centres[k].first - start, centres[k].last - start, major_);
      } else {
        steps.add(start - centres[k].last, start - centres[k].first, major_);
      }
    }
    steps.order();
    return steps;
  }

  // The steps whose coordinate start + sign * minorAt(i) lands on the
  // centres: minorAt only grows with i.
  StepRuns minorSteps(int64_t start, int64_t sign, const Range *centres, int count) const {
    StepRuns steps;
    for (int k = 0; k < count; ++k) {
      int64_t low = sign > 0 ? centres[k].first - start : start - centres[k].last;
      int64_t high = sign > 0 ? centres[k].last - start : start - centres[k].first;
      if (low < 0) low = 0;
      if (high > minor_) high = minor_;
      if (low > high) continue;
      steps.add(firstStepReaching(low), lastStepWithin(high), major_);
    }
    steps.order();
    return steps;
  }
  // The first step whose minor place is at least m, and the last at most m.
  int64_t firstStepReaching(int64_t m) const {
    if (m == 0) return 0;
    const int64_t numerator = 2 * major_ * m - major_;
    return (numerator + 2 * minor_ - 1) / (2 * minor_);
  }
  int64_t lastStepWithin(int64_t m) const {
    if (minor_ == 0) return major_;
    const int64_t numerator = 2 * major_ * m + major_;
    return (numerator + 2 * minor_ - 1) / (2 * minor_) - 1;
  }

  int64_t xStart_;
  int64_t yStart_;
  int64_t sx_;
  int64_t sy_;
  bool xMajor_;
  int64_t major_;
  int64_t minor_;
};

bool drawsAt(bool dotted, int64_t step) {
  return !dotted || (step + 1) % kDottedLineSpacing == 0;  // the start point is the first
}

}  // namespace

void drawLine(const GuiImage &target, LineEnds ends, uint16_t color, uint32_t width,
              uint32_t style) {
  const uint16_t xStart = ends.xStart, yStart = ends.yStart, xEnd = ends.xEnd, yEnd = ends.yEnd;
  // Another style walks the line and draws nothing; so does a size of 0.
  if ((style != EPD_LINE_SOLID && style != EPD_LINE_DOTTED) || width == 0) return;
  const bool dotted = style == EPD_LINE_DOTTED;
  if (!dotted && (xStart == xEnd || yStart == yEnd)) {
    drawDots(target, color, between(xStart, xEnd), between(yStart, yEnd), width, EPD_DOT_CENTRED);
    return;
  }
  const Painter painter(target, color);
  Range xCentres[2];
  Range yCentres[2];
  const int xCount = visibleCentres(target.width, painter.lastX(), width, xCentres);
  const int yCount = visibleCentres(target.height, painter.lastY(), width, yCentres);
  if (xCount == 0 || yCount == 0) return;
  const LineWalk line(xStart, yStart, xEnd, yEnd);
  StepRuns runs;
  const Range xs = between(xStart, xEnd);
  const Range ys = between(yStart, yEnd);
  if (xs.first >= xCentres[0].first && xs.last <= xCentres[0].last &&
      ys.first >= yCentres[0].first && ys.last <= yCentres[0].last) {
    // Every dot of the line draws: the usual case, without the search.
    runs.add(0, line.lastStep(), line.lastStep());
  } else {
    runs = line.stepsWhereX(xCentres, xCount).within(line.stepsWhereY(yCentres, yCount));
  }
  for (int r = 0; r < runs.size(); ++r) {
    if (width == 1) {
      // A walk of its own for each style, each with no test it does not need.
      const Painter::BitWriter pixels = painter.bitWriter();
      if (dotted) {
        // The steps drawsAt keeps, counted down rather than divided out.
        int64_t wait = kDottedLineSpacing - 1 - runs[r].first % kDottedLineSpacing;
        line.walkPlaces(painter, runs[r], [&](int64_t place) {
          if (wait == 0) {
            pixels.put(place);
            wait = kDottedLineSpacing - 1;
          } else {
            --wait;
          }
        });
      } else {
        line.walkPlaces(painter, runs[r], [&](int64_t place) { pixels.put(place); });
      }
    } else {
      DotTrail trail(target, color, width);
      line.walk(runs[r], [&](int64_t x, int64_t y, int64_t step) {
        if (drawsAt(dotted, step)) trail.dot(x, y);
      });
    }
  }
}

}  // namespace drawing
