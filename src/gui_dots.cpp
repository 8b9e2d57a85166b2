#include "gui_dots.h"

#include <algorithm>

#include "epd_gui.h"
#include "gui_fill.h"

namespace gui {
namespace {

// A run wraps at most once, so it meets [0, limit] in at most two spans.
struct Spans {
  Span span[2];
  int count;
};

Spans clipRun(Run run, uint16_t limit) {
  Spans out{};
  auto add = [&](uint32_t first, uint32_t last) {
    if (first <= limit) out.span[out.count++] = {first, std::min<uint32_t>(last, limit)};
  };
  if (run.length == 0) return out;
  if (run.length >= kCoordinateRange) {
    add(0, limit);
    return out;
  }
  const uint32_t end = run.start + static_cast<uint32_t>(run.length) - 1;
  if (end <= kLastCoordinate) {
    add(run.start, end);
  } else {
    add(run.start, kLastCoordinate);
    add(0, end - kCoordinateRange);
  }
  return out;
}

// The square dot of `size` around a centre c covers c - before, ... (extent of
// them), wrapped.
struct DotShape {
  uint64_t before;
  uint64_t extent;
};

DotShape dotShape(uint32_t size, uint32_t style) {
  if (style == EPD_DOT_CENTRED) return {size, 2ull * size - 1};
  return {1, size};
}

// The pixels of dots on centres that need no wrapping: every centre inside the
// area and every dot within 0 ... 65535. The common case, kept short.
bool withoutWrap(Run centres, uint16_t limit, DotShape shape, Span &pixels) {
  if (centres.length == 0 || centres.start < shape.before) return false;
  const uint64_t lastCentre = centres.start + centres.length - 1;
  const uint64_t last = lastCentre - shape.before + shape.extent - 1;
  if (lastCentre > limit || last > kLastCoordinate) return false;
  pixels = {static_cast<uint32_t>(centres.start - shape.before), static_cast<uint32_t>(last)};
  return true;
}

Run cover(Span centres, DotShape shape) {
  return {static_cast<uint16_t>(centres.first - shape.before),
          centres.last - centres.first + shape.extent};
}

}  // namespace

void fillRuns(Run xs, Run ys, uint16_t color) {
  const Spans px = clipRun(xs, Image.width);
  const Spans py = clipRun(ys, Image.height);
  for (int a = 0; a < px.count; ++a) {
    for (int b = 0; b < py.count; ++b) fillArea(px.span[a], py.span[b], color);
  }
}

// A dot whose centre lies outside the area draws nothing, so the centres are
// clipped first; the union of the other dots is then a few rectangles.
void drawDots(Run xCentres, Run yCentres, uint16_t color, uint32_t size, uint32_t style) {
  if (size == 0) return;
  const DotShape shape = dotShape(size, style);
  Span px;
  Span py;
  if (withoutWrap(xCentres, Image.width, shape, px) &&
      withoutWrap(yCentres, Image.height, shape, py)) {
    fillArea(px, py, color);
    return;
  }
  const Spans xs = clipRun(xCentres, Image.width);
  const Spans ys = clipRun(yCentres, Image.height);
  for (int i = 0; i < xs.count; ++i) {
    for (int j = 0; j < ys.count; ++j) {
      fillRuns(cover(xs.span[i], shape), cover(ys.span[j], shape), color);
    }
  }
}

void fillDotReach(Run centres, Run lines, bool linesAreColumns, uint16_t color, uint32_t size) {
  const DotShape shape = dotShape(size, EPD_DOT_CENTRED);
  Span reach;
  if (lines.start + lines.length <= kCoordinateRange &&
      withoutWrap(centres, linesAreColumns ? Image.height : Image.width, shape, reach)) {
    const Span along{lines.start, static_cast<uint32_t>(lines.start + lines.length - 1)};
    fillArea(linesAreColumns ? along : reach, linesAreColumns ? reach : along, color);
    return;
  }
  const Spans across = clipRun(centres, linesAreColumns ? Image.height : Image.width);
  for (int i = 0; i < across.count; ++i) {
    const Run covered = cover(across.span[i], shape);
    if (linesAreColumns) {
      fillRuns(lines, covered, color);
    } else {
      fillRuns(covered, lines, color);
    }
  }
}

Run centredDotsCover(int32_t first, int32_t last, uint32_t size) {
  return {static_cast<uint16_t>(first - static_cast<int64_t>(size)),
          static_cast<uint64_t>(last - first) + 2ull * size - 1};
}

}  // namespace gui
