#include "gui_fill.h"

#include <string.h>

#include <algorithm>

#include "epd_gui.h"

namespace gui {
namespace {

constexpr int kBitsPerByte = 8;
constexpr uint8_t kAllBits = 0xFF;
constexpr size_t kWordBytes = sizeof(uint64_t);
constexpr uint32_t kWordBits = 64;

// False when none of s is kept.
bool clip(Span &s, int32_t last) {
  if (last < 0 || s.first > static_cast<uint32_t>(last)) return false;
  s.last = std::min(s.last, static_cast<uint32_t>(last));
  return true;
}

Span reversed(Span s, uint16_t extent) { return {extent - 1u - s.last, extent - 1u - s.first}; }

// A rectangle of buffer bits: rows first ... first + count - 1 of the buffer,
// bits from firstBit to lastBit of each.
struct BitBlock {
  uint32_t firstRow;
  uint32_t rowCount;
  uint32_t firstBit;
  uint32_t lastBit;
};

template <bool kClear>
void apply(uint8_t &byte, uint8_t mask) {
  byte = static_cast<uint8_t>(kClear ? byte & ~mask : byte | mask);
}

// The most significant bit is the lowest buffer x.
uint8_t bitsFrom(uint32_t bit) { return static_cast<uint8_t>(kAllBits >> (bit % kBitsPerByte)); }
uint8_t bitsUpTo(uint32_t bit) {
  return static_cast<uint8_t>(kAllBits << (kBitsPerByte - 1 - bit % kBitsPerByte));
}

// A word whose most significant byte comes first, as memcpy sees it.
uint64_t inMemoryOrder(uint64_t word) {
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  return __builtin_bswap64(word);
#else
  return word;
#endif
}

template <bool kClear>
void fillBlock(const BitBlock &block) {
  const size_t stride = Image.bytesPerRow;
  const size_t firstByte = block.firstBit / kBitsPerByte;
  const size_t lastByte = block.lastBit / kBitsPerByte;
  uint8_t *line = Image.buffer + block.firstRow * stride;
  if (firstByte == lastByte) {
    // A few bits of one byte a row: a drawing row under rotation 90.
    const uint8_t mask = bitsFrom(block.firstBit) & bitsUpTo(block.lastBit);
    for (uint32_t i = 0; i < block.rowCount; ++i, line += stride)
      apply<kClear>(line[firstByte], mask);
    return;
  }
  if (lastByte - firstByte < kWordBytes && stride >= kWordBytes) {
    // Up to a word's worth of bytes a row, through one word-wide mask placed
    // where it stays inside the row. The buffer's bit order is the word's
    // read most significant byte first.
    const size_t at = std::min(firstByte, stride - kWordBytes);
    const uint32_t first = block.firstBit - static_cast<uint32_t>(at) * kBitsPerByte;
    const uint32_t last = block.lastBit - static_cast<uint32_t>(at) * kBitsPerByte;
    const uint64_t mask =
        inMemoryOrder((~uint64_t{0} >> first) & (~uint64_t{0} << (kWordBits - 1 - last)));
    for (uint32_t i = 0; i < block.rowCount; ++i, line += stride) {
      uint64_t word;
      memcpy(&word, line + at, kWordBytes);
      word = kClear ? word & ~mask : word | mask;
      memcpy(line + at, &word, kWordBytes);
    }
    return;
  }
  for (uint32_t i = 0; i < block.rowCount; ++i, line += stride) {
    apply<kClear>(line[firstByte], bitsFrom(block.firstBit));
    memset(line + firstByte + 1, kClear ? 0 : kAllBits, lastByte - firstByte - 1);
    apply<kClear>(line[lastByte], bitsUpTo(block.lastBit));
  }
}

}  // namespace

bool columnsAreBufferRows() { return frame().xSelectsRow; }

void fillArea(Span xs, Span ys, uint16_t color) {
  const Frame f = frame();
  if (!clip(xs, f.lastX) || !clip(ys, f.lastY)) return;
  Span bitSpan = f.xSelectsRow ? ys : xs;
  Span rowSpan = f.xSelectsRow ? xs : ys;
  if (f.reverseColumns) bitSpan = reversed(bitSpan, Image.memWidth);
  if (f.reverseRows) rowSpan = reversed(rowSpan, Image.memHeight);

  const BitBlock block{rowSpan.first, rowSpan.last - rowSpan.first + 1, bitSpan.first,
                       bitSpan.last};
  if (color == EPD_BLACK) {
    fillBlock<true>(block);
  } else {
    fillBlock<false>(block);
  }
}

}  // namespace gui
