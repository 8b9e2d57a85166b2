#include "gui_fill.h"

#include <string.h>

#include <algorithm>

namespace gui {

int keptWrappedParts(Range r, int32_t last, Range parts[2]) {
  if (r.last < r.first || last < 0) return 0;
  if (r.last - r.first + 1 >= kCoordinateRange) {
    parts[0] = {0, last};
    return 1;
  }
  const int64_t first = r.first & (kCoordinateRange - 1);
  const int64_t end = first + (r.last - r.first);
  int count = 0;
  if (first <= last) parts[count++] = {first, std::min<int64_t>(end, last)};
  if (end >= kCoordinateRange)
    parts[count++] = {0, std::min<int64_t>(end - kCoordinateRange, last)};
  return count;
}

void Painter::fillWrapped(Range xs, Range ys) const {
  Range xParts[2];
  Range yParts[2];
  const int xCount = keptWrappedParts(xs, lastX_, xParts);
  const int yCount = keptWrappedParts(ys, lastY_, yParts);
  for (int i = 0; i < xCount; ++i) {
    for (int j = 0; j < yCount; ++j) fillInside(xParts[i], yParts[j]);
  }
}

void Painter::fillInside(Range xs, Range ys) const {
  if (xs.first > lastX_ || ys.first > lastY_) return;
  // A rectangle stays a rectangle: its corners place it.
  const uint16_t x0 = static_cast<uint16_t>(xs.first);
  const uint16_t x1 = static_cast<uint16_t>(std::min<int64_t>(xs.last, lastX_));
  const uint16_t y0 = static_cast<uint16_t>(ys.first);
  const uint16_t y1 = static_cast<uint16_t>(std::min<int64_t>(ys.last, lastY_));
  const uint16_t c0 = place_.column(x0, y0), c1 = place_.column(x1, y1);
  const uint16_t r0 = place_.row(x0, y0), r1 = place_.row(x1, y1);
  fillBufferBlock(std::min(r0, r1), std::max(r0, r1), std::min(c0, c1), std::max(c0, c1));
}

// The most significant bit of a byte is the lowest buffer column. Locals, not
// the fields, in the loops: as far as the compiler knows, a byte written could
// be one of the fields.
void Painter::fillBufferBlock(uint32_t firstRow, uint32_t lastRow, uint32_t firstColumn,
                              uint32_t lastColumn) const {
  const size_t stride = stride_;
  const uint8_t ink = ink_;
  const size_t firstByte = firstColumn / 8;
  const size_t lastByte = lastColumn / 8;
  uint8_t *line = buffer_ + firstRow * stride;
  uint8_t *const end = buffer_ + (lastRow + size_t{1}) * stride;
  if (firstByte == lastByte) {
    // A few bits of one byte a row: a drawing row under rotation 90.
    const uint8_t bits =
        static_cast<uint8_t>((0xFF >> (firstColumn % 8)) & (0xFF << (7 - lastColumn % 8)));
    for (; line != end; line += stride) putBits(line[firstByte], bits, ink);
    return;
  }
  if (lastByte - firstByte < sizeof(uint64_t) && stride >= sizeof(uint64_t)) {
    // A short piece of each row: through one word-wide mask, placed where the
    // word stays inside the row.
    const size_t at = std::min(firstByte, stride - sizeof(uint64_t));
    const uint32_t first = firstColumn - static_cast<uint32_t>(at) * 8;
    const uint32_t last = lastColumn - static_cast<uint32_t>(at) * 8;
    const uint64_t mask = inMemoryOrder((~uint64_t{0} >> first) & (~uint64_t{0} << (63 - last)));
    const uint64_t inks = ink ? mask : 0;
    for (; line != end; line += stride) {
      uint64_t word;
      memcpy(&word, line + at, sizeof word);
      word = (word & ~mask) | inks;
      memcpy(line + at, &word, sizeof word);
    }
    return;
  }
  const uint8_t head = static_cast<uint8_t>(0xFF >> (firstColumn % 8));
  const uint8_t tail = static_cast<uint8_t>(0xFF << (7 - lastColumn % 8));
  for (; line != end; line += stride) {
    putBits(line[firstByte], head, ink);
    memset(line + firstByte + 1, ink, lastByte - firstByte - 1);
    putBits(line[lastByte], tail, ink);
  }
}

}  // namespace gui
