#include "drawing/gui_line.h"

#include "drawing/gui_clip.h"
#include "drawing/gui_dots.h"
#include "drawing/gui_fill.h"

namespace drawing {
namespace {

// A walk draws the steps i with (i + 1) % every == 0: every step of a solid
// line, every third of a dotted one, whose start point is the first.
constexpr int64_t kSolid = 1;
constexpr int64_t kDottedLineSpacing = 3;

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

  // Walks the steps of `steps` that draw, calling at(x, y) at each.
  template <int64_t kEvery, typename At>
  void walk(Range steps, At at) const {
    const Stride<kEvery> stride(*this, steps);
    if (stride.count == 0) return;
    int64_t majorPlace = stride.first;
    int64_t minor = minorAt(stride.first);
    int64_t remainder = remainderAt(stride.first, minor);
    for (int64_t n = stride.count;;) {
      at(xStart_ + sx_ * (xMajor_ ? majorPlace : minor),
         yStart_ + sy_ * (xMajor_ ? minor : majorPlace));
      if (--n == 0) return;
      majorPlace += kEvery;
      minor += stride.minorMoves;
      remainder += stride.remainderMove;
      if (remainder >= 2 * major_) {
        remainder -= 2 * major_;
        ++minor;
      }
    }
  }

  // The same steps as places in the buffer, for pixels (dots of size 1):
  // at(place) at each. The steps' pixels must all be kept.
  template <int64_t kEvery, typename At>
  void walkPlaces(const Painter &painter, Range steps, At at) const {
    const Stride<kEvery> stride(*this, steps);
    if (stride.count == 0) return;
    const int64_t i0 = stride.first;
    const int64_t minor0 = minorAt(i0);
    const int64_t x0 = xStart_ + sx_ * (xMajor_ ? i0 : minor0);
    const int64_t y0 = yStart_ + sy_ * (xMajor_ ? minor0 : i0);
    int64_t place = painter.bitPlace(static_cast<uint16_t>(x0 - 1), static_cast<uint16_t>(y0 - 1));
    const int64_t xStep = sx_ * painter.xBitStep();
    const int64_t yStep = sy_ * painter.yBitStep();
    const int64_t minorStep = xMajor_ ? yStep : xStep;
    // From one kept step to the next: the major moves and the minor ones due
    // whatever the remainder, then one more where it carries.
    const int64_t jump = kEvery * (xMajor_ ? xStep : yStep) + stride.minorMoves * minorStep;
    const int64_t remainderMove = stride.remainderMove;
    const int64_t twiceMajor = 2 * major_;
    int64_t remainder = remainderAt(i0, minor0);
    for (int64_t n = stride.count;;) {
      at(place);
      if (--n == 0) return;
      place += jump;
      remainder += remainderMove;
      if (remainder >= twiceMajor) {
        remainder -= twiceMajor;
        place += minorStep;
      }
    }
  }

 private:
  // The steps of a run that draw, and what a move from one to the next adds
  // to the minor place and to the remainder: kEvery steps add 2 * minor each
  // to the remainder, whole multiples of 2 * major of it moving the minor
  // place.
  template <int64_t kEvery>
  struct Stride {
    Stride(const LineWalk &line, Range steps) {
      first = steps.first + kEvery - 1 - steps.first % kEvery;
      count = first > steps.last ? 0 : (steps.last - first) / kEvery + 1;
      remainderMove = 2 * line.minor_ * kEvery;
      // At most kEvery moves, as minor <= major: no division.
      while (remainderMove >= 2 * line.major_ && line.major_ > 0) {
        remainderMove -= 2 * line.major_;
        ++minorMoves;
      }
    }
    int64_t first;
    int64_t count;
    int64_t minorMoves = 0;
    int64_t remainderMove;
  };

  // The minor place at step i; step 0, where walks mostly start, without
  // the division.
  int64_t minorAt(int64_t i) const {
    return major_ == 0 || i == 0 ? 0 : (2 * minor_ * i + major_) / (2 * major_);
  }
  // 2 * minor * i + major, less the whole multiples of 2 * major.
  int64_t remainderAt(int64_t i, int64_t minor) const {
    return 2 * minor_ * i + major_ - 2 * major_ * minor;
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

}  // namespace

// On a cache line's start, so that where its tight walks fall within the
// lines does not move with the size of the code linked before it: that alone
// made thin slanted lines a quarter slower or faster from one build to the
// next.
[[gnu::aligned(64)]] void drawLine(const GuiImage &target, LineEnds ends, uint16_t color,
                                   uint32_t width, uint32_t style) {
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
      // A walk of its own for each style, each stepping from one pixel it
      // draws to the next.
      const Painter::BitWriter pixels = painter.bitWriter();
      const auto put = [&](int64_t place) { pixels.put(place); };
      if (dotted) {
        line.walkPlaces<kDottedLineSpacing>(painter, runs[r], put);
      } else {
        line.walkPlaces<kSolid>(painter, runs[r], put);
      }
    } else {
      DotTrail trail(target, color, width);
      const auto dot = [&](int64_t x, int64_t y) { trail.dot(x, y); };
      if (dotted) {
        line.walk<kDottedLineSpacing>(runs[r], dot);
      } else {
        line.walk<kSolid>(runs[r], dot);
      }
    }
  }
}

}  // namespace drawing
