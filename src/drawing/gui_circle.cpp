#include "drawing/gui_circle.h"

#include <algorithm>
#include <optional>

#include "drawing/gui_clip.h"
#include "drawing/gui_dots.h"
#include "drawing/gui_fill.h"

namespace drawing {
namespace {

// The midpoint algorithm's steps (x, y) while y > x, in closed form: step k
// has the largest y with k^2 + y(y - 1) < r^2 (its error term d stays
// (k + 1)^2 + y^2 - y - r^2, and d < 0 keeps y), and the walk ends at the
// first k with 2k^2 + k >= r^2. 64-bit, so that a radius near 65535 ends.
class Circle {
 public:
  explicit Circle(uint16_t radius) : radius_(radius), squared_(int64_t{radius} * radius) {
    int64_t k = (squareRootFloor(8 * squared_ + 1) - 1) / 4;
    while (2 * k * k + k < squared_) ++k;
    while (k > 0 && 2 * (k - 1) * (k - 1) + (k - 1) >= squared_) --k;
    steps_ = k;
  }

  int64_t radius() const { return radius_; }
  int64_t steps() const { return steps_; }
  int64_t y(int64_t k) const { return (1 + squareRootFloor(4 * (squared_ - k * k) - 3)) / 2; }
  // The last step whose y is at least a, -1 for none.
  int64_t lastStepReaching(int64_t a) const {
    if (a <= 1) return steps_ - 1;
    const int64_t room = squared_ - a * (a - 1);
    if (room <= 0) return -1;
    return std::min(steps_ - 1, squareRootFloor(room - 1));
  }
  // The last chord offset whose reach is at least a (see drawFilledCircle),
  // -1 for none.
  int64_t lastOffsetReaching(int64_t a) const {
    if (a <= 0) return radius_;
    if (a < steps_) return y(a);
    return lastStepReaching(a);
  }
  // The steps whose y lies in the runs of values given.
  StepRuns stepsWithY(const StepRuns &values) const {
    StepRuns steps;
    for (int i = 0; i < values.size(); ++i) {
      steps.add(lastStepReaching(values[i].last + 1) + 1, lastStepReaching(values[i].first),
                steps_ - 1);
    }
    steps.order();
    return steps;
  }

 private:
  int64_t radius_;
  int64_t squared_;
  int64_t steps_;
};

// The midpoint walk from step k on, y and its error term carried along.
struct CircleSteps {
  explicit CircleSteps(uint16_t radius) : x(0), y(radius), d(1 - y) {}
  CircleSteps(const Circle &circle, int64_t k)
      : x(k),
        y(circle.y(k)),
        d((k + 1) * (k + 1) + y * y - y - circle.radius() * circle.radius()) {}
  bool more() const { return y > x; }
  // d += 2x + 3 while d < 0; otherwise d += 2(x - y) + 5 and y steps down.
  // Without a branch, which would follow no pattern.
  void next() {
    const int64_t down = d >= 0;
    d += 2 * x + 3 + down * (2 - 2 * y);
    y -= down;
    ++x;
  }

  int64_t x;
  int64_t y;
  int64_t d;
};

// One eighth of the outline: its centres are (xc + xSign * u, yc + ySign * v)
// where (u, v) is (k, y) or (y, k).
struct Eighth {
  bool xTakesK;
  int xSign;
  int ySign;
};

// In the order the rule lists a step's dots: (x, y), (y, x), (-x, y), (-y, x), (-x, -y),
// (-y, -x), (x, -y), (y, -x).
constexpr Eighth kEighths[] = {{true, 1, 1},   {false, 1, 1},   {true, -1, 1}, {false, -1, 1},
                               {true, -1, -1}, {false, -1, -1}, {true, 1, -1}, {false, 1, -1}};

// The visible centres of both axes for dots of one size.
struct CentreWindow {
  CentreWindow(const GuiImage &target, const Painter &painter, uint32_t size)
      : xCount(visibleCentres(target.width, painter.lastX(), size, xs)),
        yCount(visibleCentres(target.height, painter.lastY(), size, ys)) {}
  bool empty() const { return xCount == 0 || yCount == 0; }
  // Whether the square of centres c - reach ... c + reach on both axes lies in
  // the first range of each.
  bool holds(int64_t xc, int64_t yc, int64_t reach) const {
    return xc - reach >= xs[0].first && xc + reach <= xs[0].last && yc - reach >= ys[0].first &&
           yc + reach <= ys[0].last;
  }

  Range xs[2];
  Range ys[2];
  int xCount;
  int yCount;
};

// The steps of an eighth whose dot draws: k and y(k) each land on the
// visible centres of their axis.
StepRuns visibleSteps(const Circle &circle, const CentreWindow &window, int64_t xc, int64_t yc,
                      const Eighth &e) {
  const int64_t lastStep = circle.steps() - 1;
  if (e.xTakesK) {
    return stepsLandingOn(xc, e.xSign, lastStep, window.xs, window.xCount)
        .within(circle.stepsWithY(
            stepsLandingOn(yc, e.ySign, circle.radius(), window.ys, window.yCount)));
  }
  return circle.stepsWithY(stepsLandingOn(xc, e.xSign, circle.radius(), window.xs, window.xCount))
      .within(stepsLandingOn(yc, e.ySign, lastStep, window.ys, window.yCount));
}

// Whether every dot of a thin outline draws and no coordinate wraps: its
// centres all land on the first visible range of each axis.
bool holdsThinOutline(const GuiImage &target, const Painter &painter, int32_t xc, int32_t yc,
                      int32_t radius) {
  return xc - radius >= 1 && xc + radius <= std::min<int32_t>(target.width, painter.lastX() + 1) &&
         yc - radius >= 1 && yc + radius <= std::min<int32_t>(target.height, painter.lastY() + 1);
}

// A buffer column as its byte in a row and its bit, stepped one column at a
// time without a branch.
struct ColumnBit {
  explicit ColumnBit(uint32_t column)
      : byte(column / 8), bit(static_cast<uint8_t>(0x80 >> (column % 8))) {}
  void right() {
    bit = static_cast<uint8_t>(bit >> 1 | bit << 7);
    byte += bit == 0x80;
  }
  void left() {
    bit = static_cast<uint8_t>(bit << 1 | bit >> 7);
    byte -= bit == 0x01;
  }

  size_t byte;
  uint8_t bit;
};

// Such an outline in the buffer's own terms: whatever the rotation and
// mirror, its pixels are (C +- k, R +- y) and (C +- y, R +- k) about the
// centre's pixel (C, R). Each is a byte of a row and its bit, all stepped
// along.
template <bool kWhite>
void drawWholeThinOutline(const Painter &painter, uint16_t radius, uint16_t xc, uint16_t yc) {
  const Placement &place = painter.placement();
  const uint16_t px = static_cast<uint16_t>(xc - 1);
  const uint16_t py = static_cast<uint16_t>(yc - 1);
  const uint32_t column = place.column(px, py);
  const size_t stride = place.stride();
  uint8_t *const middle = place.buffer() + place.row(px, py) * stride;
  auto put = [](uint8_t &byte, uint8_t bit) {
    if (kWhite) {
      byte = static_cast<uint8_t>(byte | bit);
    } else {
      byte = static_cast<uint8_t>(byte & ~bit);
    }
  };
  CircleSteps s(radius);
  ColumnBit plusK(column), minusK(column);
  ColumnBit plusY(column + radius), minusY(column - radius);
  uint8_t *below = middle + s.y * stride;  // rows R + y and R - y
  uint8_t *above = middle - s.y * stride;
  uint8_t *after = middle;  // rows R + k and R - k
  uint8_t *before = middle;
  while (s.more()) {
    put(below[plusK.byte], plusK.bit);
    put(below[minusK.byte], minusK.bit);
    put(above[plusK.byte], plusK.bit);
    put(above[minusK.byte], minusK.bit);
    put(after[plusY.byte], plusY.bit);
    put(after[minusY.byte], minusY.bit);
    put(before[plusY.byte], plusY.bit);
    put(before[minusY.byte], minusY.bit);
    const int64_t y = s.y;
    s.next();
    plusK.right();
    minusK.left();
    after += stride;
    before -= stride;
    if (s.y != y) {
      plusY.left();
      minusY.right();
      below -= stride;
      above += stride;
    }
  }
}

// One run of an eighth's steps of a thin outline, as places in the buffer.
void drawThinRun(const Painter &painter, const Circle &circle, int64_t xc, int64_t yc,
                 const Eighth &e, Range steps) {
  CircleSteps s(circle, steps.first);
  const int64_t u = e.xTakesK ? s.x : s.y;
  const int64_t v = e.xTakesK ? s.y : s.x;
  int64_t place = painter.bitPlace(static_cast<uint16_t>(xc + e.xSign * u - 1),
                                   static_cast<uint16_t>(yc + e.ySign * v - 1));
  const int64_t xStep = e.xSign * painter.xBitStep();
  const int64_t yStep = e.ySign * painter.yBitStep();
  const int64_t kStep = e.xTakesK ? xStep : yStep;
  const int64_t yDownStep = e.xTakesK ? -yStep : -xStep;
  const Painter::BitWriter pixels = painter.bitWriter();
  for (;;) {
    pixels.put(place);
    if (s.x == steps.last) return;
    const int64_t y = s.y;
    s.next();
    place += kStep;
    if (s.y != y) place += yDownStep;
  }
}

void drawThickRun(const GuiImage &target, uint16_t color, uint32_t width, const Circle &circle,
                  int64_t xc, int64_t yc, const Eighth &e, Range steps) {
  DotTrail trail(target, color, width);
  for (CircleSteps s(circle, steps.first);; s.next()) {
    const int64_t u = e.xTakesK ? s.x : s.y;
    const int64_t v = e.xTakesK ? s.y : s.x;
    trail.dot(xc + e.xSign * u, yc + e.ySign * v);
    if (s.x == steps.last) return;
  }
}

// Steps down by one that a chord's reach takes before it is found afresh.
constexpr int kFewSteps = 4;

// Whether centred dots on c - reach ... c + reach, those that pass the area
// test, cover every kept pixel 0 ... last of their axis.
bool coverAll(int64_t c, int64_t reach, uint16_t limit, int32_t last, uint32_t size) {
  Range cover[2];
  const int count = coverOfDots({c - reach, c + reach}, limit, size, EPD_DOT_CENTRED, cover);
  Range kept[4];
  int pieces = 0;
  for (int i = 0; i < count; ++i) pieces += keptWrappedParts(cover[i], last, kept + pieces);
  // Covered from 0 on up to `covered`: each pass takes in any piece that
  // starts by then, and a few pieces need as many passes.
  int64_t covered = -1;
  for (int pass = 0; pass < pieces; ++pass) {
    for (int i = 0; i < pieces; ++i) {
      if (kept[i].first <= covered + 1) covered = std::max(covered, kept[i].last);
    }
  }
  return covered >= last;
}

}  // namespace

void drawCircleOutline(const GuiImage &target, uint16_t xc, uint16_t yc, uint16_t radius,
                       uint16_t color, uint32_t width) {
  if (width == 0 || radius == 0) return;
  const Painter painter(target, color);
  if (width == 1 && holdsThinOutline(target, painter, xc, yc, radius)) {
    if (painter.ink()) {
      drawWholeThinOutline<true>(painter, radius, xc, yc);
    } else {
      drawWholeThinOutline<false>(painter, radius, xc, yc);
    }
    return;
  }
  const CentreWindow window(target, painter, width);
  if (window.empty()) return;
  const Circle circle(radius);
  const bool whole = window.holds(xc, yc, radius);
  for (const Eighth &e : kEighths) {
    StepRuns runs;
    if (whole) {
      runs.add(0, circle.steps() - 1, circle.steps() - 1);
    } else {
      runs = visibleSteps(circle, window, xc, yc, e);
    }
    for (int r = 0; r < runs.size(); ++r) {
      if (width == 1) {
        drawThinRun(painter, circle, xc, yc, e, runs[r]);
      } else {
        drawThickRun(target, color, width, circle, xc, yc, e, runs[r]);
      }
    }
  }
}

// Step k of the fill draws, for every s from k to y(k), dots at (+-k, +-s) and
// (+-s, +-k) from the centre. Together they are a disc of chords: the chord at
// offset b < K (the number of steps) reaches +-y(b); one at offset b >= K
// reaches +-k for the last step k with y(k) >= b. The disc is the same read
// by rows or by columns, so it is drawn by whichever are buffer rows, and only
// the chords whose dots draw are walked.
void drawFilledCircle(const GuiImage &target, uint16_t xc, uint16_t yc, uint16_t radius,
                      uint16_t color, uint32_t width) {
  if (width == 0 || radius == 0) return;
  const Painter painter(target, color);
  const bool byColumns = painter.columnsAreBufferRows();
  const int64_t centre = byColumns ? xc : yc;
  const int64_t middle = byColumns ? yc : xc;
  const uint16_t limit = byColumns ? target.width : target.height;
  const uint16_t acrossLimit = byColumns ? target.height : target.width;
  const int64_t n = width;
  Range lineCentres[2];
  const int lineCount =
      visibleCentres(limit, byColumns ? painter.lastX() : painter.lastY(), width, lineCentres);
  if (lineCount == 0) return;
  auto drawn = [&](int64_t offset) {
    return static_cast<uint16_t>(centre + offset) <= limit;  // a dot's centre passes the area test
  };
  auto chord = [&](int64_t offset, int64_t reach) {
    // The chord next inside reaches at least as far across; where it is drawn
    // it covers all of this chord's pixel lines but the outermost.
    const int64_t at = centre + offset;
    const bool innerDrawn = offset != 0 && drawn(offset > 0 ? offset - 1 : offset + 1);
    const Range lines = !innerDrawn  ? Range{at - n, at + n - 2}
                        : offset > 0 ? Range{at + n - 2, at + n - 2}
                                     : Range{at - n, at - n};
    Range across[2];
    const int count =
        coverOfDots({middle - reach, middle + reach}, acrossLimit, width, EPD_DOT_CENTRED, across);
    for (int i = 0; i < count; ++i) {
      if (byColumns) {
        painter.fill(lines, across[i]);
      } else {
        painter.fill(across[i], lines);
      }
    }
  };
  // Worked out only where a walk starts past the centre's chord.
  std::optional<Circle> knownCircle;
  auto circle = [&]() -> const Circle & {
    if (!knownCircle) knownCircle.emplace(radius);
    return *knownCircle;
  };
  // Chords reaching at least as far as the smallest reach that covers every
  // kept pixel across are whole lines of the kept area: the offsets up to
  // lastWhole, on either side, are drawn as one block each.
  const int32_t acrossLast = byColumns ? painter.lastY() : painter.lastX();
  int64_t lastWhole = -1;
  // A chord covers at most 2 * radius + 2 * width - 1 pixels across.
  const bool mayCover = 2 * (int64_t{radius} + n) - 1 > acrossLast;
  if (acrossLast >= 0 && mayCover && coverAll(middle, radius, acrossLimit, acrossLast, width)) {
    int64_t low = 0;
    int64_t high = radius;
    while (low < high) {
      const int64_t reach = (low + high) / 2;
      if (coverAll(middle, reach, acrossLimit, acrossLast, width)) {
        high = reach;
      } else {
        low = reach + 1;
      }
    }
    lastWhole = circle().lastOffsetReaching(low);
  }
  auto wholeLines = [&](int64_t offset, int64_t wholeEnd) {
    const int64_t at = centre + offset;
    const bool innerDrawn = offset != 0 && drawn(offset > 0 ? offset - 1 : offset + 1);
    const Range lines = offset >= 0
                            ? Range{innerDrawn ? at + n - 2 : at - n, centre + wholeEnd + n - 2}
                            : Range{centre - wholeEnd - n, innerDrawn ? at - n : at + n - 2};
    if (byColumns) {
      painter.fill(lines, {0, acrossLast});
    } else {
      painter.fill({0, acrossLast}, lines);
    }
  };
  // The offsets b >= 0 whose chord at +b or -b draws, those past lastWhole
  // chord by chord.
  StepRuns offsets;
  // Every chord draws, and none reaches across all: the usual case.
  const bool everyChord = lastWhole < 0 && centre - radius >= lineCentres[0].first &&
                          centre + radius <= lineCentres[0].last;
  if (everyChord) offsets.add(0, radius, radius);
  for (int side = 1; !everyChord && side >= -1; side -= 2) {
    const StepRuns runs = stepsLandingOn(centre, side, radius, lineCentres, lineCount);
    for (int i = 0; i < runs.size(); ++i) {
      // The centre's own chord is on the first side.
      const int64_t b = side > 0 ? runs[i].first : std::max<int64_t>(runs[i].first, 1);
      const int64_t wholeEnd = std::min(runs[i].last, lastWhole);
      if (b <= wholeEnd) wholeLines(side * b, wholeEnd);
      offsets.add(std::max(b, lastWhole + 1), runs[i].last, radius);
    }
  }
  offsets.order();
  int64_t nextOffset = 0;  // past the offsets drawn, so that +b and -b come once
  for (int i = 0; i < offsets.size(); ++i) {
    const int64_t first = std::max(offsets[i].first, nextOffset);
    const int64_t last = offsets[i].last;
    if (first > last) continue;
    nextOffset = last + 1;
    auto chordPair = [&](int64_t b, int64_t reach) {
      if (drawn(b)) chord(b, reach);
      if (b != 0 && drawn(-b)) chord(-b, reach);
    };
    // Inside the steps: y(b), walked along.
    int64_t b = first;
    bool pastTheSteps = false;
    if (b == 0 || b < circle().steps()) {
      CircleSteps s = b == 0 ? CircleSteps(radius) : CircleSteps(circle(), b);
      for (; b <= last && s.more(); ++b, s.next()) chordPair(b, s.y);
      pastTheSteps = !s.more();
    }
    // Past them: the last step reaching b, which falls as b grows; right
    // after the steps, the last step.
    int64_t k = pastTheSteps ? b - 1 : b <= last ? circle().lastStepReaching(b) : 0;
    for (; b <= last; ++b) {
      const int64_t room = int64_t{radius} * radius - b * (b - 1);
      int tries = 0;
      while (k * k >= room) {
        if (++tries > kFewSteps) {
          k = squareRootFloor(room - 1);
          break;
        }
        --k;
      }
      chordPair(b, k);
    }
  }
}

}  // namespace drawing
