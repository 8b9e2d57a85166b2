#include "gui_fill.h"

#include <string.h>

#include <algorithm>

#include "epd_gui.h"
#include "gui_codes.h"

namespace gui {
namespace {

constexpr int kBitsPerByte = 8;
constexpr uint8_t kAllBits = 0xFF;

// How Gui_SetPixel's rotation and mirror steps place a drawing pixel: each
// buffer axis takes one drawing axis, read forwards or backwards. Reading
// backwards twice is reading forwards, as 16-bit arithmetic makes it.
struct Placement {
  bool valid;
  bool xSelectsRow;  // drawing x picks the buffer row, drawing y the column
  bool reverseColumns;
  bool reverseRows;
};

Placement placement() {
  Placement p{true, false, false, false};
  switch (Image.rotate) {
    case kRotate0:
      break;
    case kRotate90:
      p.xSelectsRow = true;
      p.reverseColumns = true;
      break;
    case kRotate180:
      p.reverseColumns = true;
      p.reverseRows = true;
      break;
    case kRotate270:
      p.xSelectsRow = true;
      p.reverseRows = true;
      break;
    default:
      return {};
  }
  switch (Image.mirror) {
    case kMirrorNone:
      break;
    case kMirrorX:
      p.reverseColumns = !p.reverseColumns;
      break;
    case kMirrorY:
      p.reverseRows = !p.reverseRows;
      break;
    case kMirrorBoth:
      p.reverseColumns = !p.reverseColumns;
      p.reverseRows = !p.reverseRows;
      break;
    default:
      return {};
  }
  return p;
}

// Gui_SetPixel keeps a coordinate that passes the area test and whose buffer
// coordinate is below the buffer's extent; read backwards, extent - 1 - c is
// below the extent for exactly the same c, so the kept coordinates are
// 0 ... min(area limit, extent - 1). False when none is kept.
bool clip(Span &s, uint16_t areaLimit, uint16_t extent) {
  if (extent == 0) return false;
  s.last = std::min<uint32_t>({s.last, areaLimit, extent - 1u});
  return s.first <= s.last;
}

Span reversed(Span s, uint16_t extent) { return {extent - 1u - s.last, extent - 1u - s.first}; }

void apply(uint8_t &byte, uint8_t mask, bool black) {
  byte = static_cast<uint8_t>(black ? byte & ~mask : byte | mask);
}

}  // namespace

bool columnsAreBufferRows() { return placement().xSelectsRow; }

void fillArea(Span xs, Span ys, uint16_t color) {
  const Placement p = placement();
  if (Image.buffer == nullptr || !p.valid) return;
  const uint16_t columns = Image.memWidth;
  const uint16_t rows = Image.memHeight;
  if (!clip(xs, Image.width, p.xSelectsRow ? rows : columns) ||
      !clip(ys, Image.height, p.xSelectsRow ? columns : rows)) {
    return;
  }
  Span bitSpan = p.xSelectsRow ? ys : xs;
  Span rowSpan = p.xSelectsRow ? xs : ys;
  if (p.reverseColumns) bitSpan = reversed(bitSpan, columns);
  if (p.reverseRows) rowSpan = reversed(rowSpan, rows);

  const bool black = color == kBlack;
  const size_t firstByte = bitSpan.first / kBitsPerByte;
  const size_t lastByte = bitSpan.last / kBitsPerByte;
  // The most significant bit is the lowest buffer x.
  uint8_t leading = static_cast<uint8_t>(kAllBits >> (bitSpan.first % kBitsPerByte));
  const uint8_t trailing =
      static_cast<uint8_t>(kAllBits << (kBitsPerByte - 1 - bitSpan.last % kBitsPerByte));
  if (firstByte == lastByte) leading &= trailing;
  const size_t wholeBytes = lastByte > firstByte ? lastByte - firstByte - 1 : 0;
  for (uint32_t row = rowSpan.first; row <= rowSpan.last; ++row) {
    uint8_t *line = Image.buffer + static_cast<size_t>(row) * Image.bytesPerRow;
    apply(line[firstByte], leading, black);
    if (lastByte == firstByte) continue;
    memset(line + firstByte + 1, black ? 0 : kAllBits, wholeBytes);
    apply(line[lastByte], trailing, black);
  }
}

}  // namespace gui
