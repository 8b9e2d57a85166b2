#include "drawing/gui_fill.h"

#include <string.h>

#include <algorithm>

namespace drawing {

// The record starts zero, with no buffer.
RecordPlacement::Kept RecordPlacement::kept_{{}, Placement(Placement::NoBuffer{})};

void RecordPlacement::refresh(const GuiImage &target) {
  memset(kept_.key, 0, sizeof kept_.key);
  memcpy(kept_.key, &target, kKeyBytes);
  kept_.placement = Placement(target);
}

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
  const int xCount = keptWrappedParts(xs, place_.lastX(), xParts);
  const int yCount = keptWrappedParts(ys, place_.lastY(), yParts);
  for (int i = 0; i < xCount; ++i) {
    for (int j = 0; j < yCount; ++j) fillInside(xParts[i], yParts[j]);
  }
}

// A rectangle's border stays a rectangle's border: its first and last buffer
// rows whole, and two bits of each row between.
void Painter::outline(Range xs, Range ys) const {
  const uint16_t c0 =
      place_.column(static_cast<uint16_t>(xs.first), static_cast<uint16_t>(ys.first));
  const uint16_t c1 = place_.column(static_cast<uint16_t>(xs.last), static_cast<uint16_t>(ys.last));
  const uint16_t r0 = place_.row(static_cast<uint16_t>(xs.first), static_cast<uint16_t>(ys.first));
  const uint16_t r1 = place_.row(static_cast<uint16_t>(xs.last), static_cast<uint16_t>(ys.last));
  const uint32_t firstRow = std::min(r0, r1), lastRow = std::max(r0, r1);
  const uint32_t firstColumn = std::min(c0, c1), lastColumn = std::max(c0, c1);
  fillBufferBlock(firstRow, firstRow, firstColumn, lastColumn);
  if (lastRow == firstRow) return;
  fillBufferBlock(lastRow, lastRow, firstColumn, lastColumn);
  const size_t stride = place_.stride();
  const uint8_t ink = ink_;
  const size_t firstByte = firstColumn / 8;
  const size_t lastByte = lastColumn / 8;
  const uint8_t firstBit = static_cast<uint8_t>(0x80 >> (firstColumn % 8));
  const uint8_t lastBit = static_cast<uint8_t>(0x80 >> (lastColumn % 8));
  uint8_t *const end = place_.buffer() + lastRow * stride;
  for (uint8_t *line = place_.buffer() + (firstRow + size_t{1}) * stride; line != end;
       line += stride) {
    putBits(line[firstByte], firstBit, ink);
    putBits(line[lastByte], lastBit, ink);
  }
}

void Painter::fillInside(Range xs, Range ys) const {
  if (xs.first > place_.lastX() || ys.first > place_.lastY()) return;
  // A rectangle stays a rectangle: its corners place it.
  const uint16_t x0 = static_cast<uint16_t>(xs.first);
  const uint16_t x1 = static_cast<uint16_t>(std::min<int64_t>(xs.last, place_.lastX()));
  const uint16_t y0 = static_cast<uint16_t>(ys.first);
  const uint16_t y1 = static_cast<uint16_t>(std::min<int64_t>(ys.last, place_.lastY()));
  const uint16_t c0 = place_.column(x0, y0), c1 = place_.column(x1, y1);
  const uint16_t r0 = place_.row(x0, y0), r1 = place_.row(x1, y1);
  fillBufferBlock(std::min(r0, r1), std::max(r0, r1), std::min(c0, c1), std::max(c0, c1));
}

// The most significant bit of a byte is the lowest buffer column. Locals, not
// the fields, in the loops: as far as the compiler knows, a byte written could
// be one of the fields.
void Painter::fillBufferBlock(uint32_t firstRow, uint32_t lastRow, uint32_t firstColumn,
                              uint32_t lastColumn) const {
  const size_t stride = place_.stride();
  const uint8_t ink = ink_;
  const size_t firstByte = firstColumn / 8;
  const size_t lastByte = lastColumn / 8;
  uint8_t *line = place_.buffer() + firstRow * stride;
  uint8_t *const end = place_.buffer() + (lastRow + size_t{1}) * stride;
  if (firstByte == lastByte) {
    // A few bits of one byte a row: a drawing row under rotation 90.
    const uint8_t bits =
        static_cast<uint8_t>((0xFF >> (firstColumn % 8)) & (0xFF << (7 - lastColumn % 8)));
    // Four rows a turn: the loop's own work would be most of it.
    uint8_t *byte = line + firstByte;
    const size_t rows = lastRow - firstRow + 1;
    for (size_t i = rows / 4; i > 0; --i, byte += 4 * stride) {
      putBits(byte[0], bits, ink);
      putBits(byte[stride], bits, ink);
      putBits(byte[2 * stride], bits, ink);
      putBits(byte[3 * stride], bits, ink);
    }
    for (size_t i = rows % 4; i > 0; --i, byte += stride) putBits(*byte, bits, ink);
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

}  // namespace drawing
