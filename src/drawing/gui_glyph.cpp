#include "drawing/gui_glyph.h"

#include <string.h>

#include <algorithm>

#include "drawing/gui_fill.h"

namespace drawing {
namespace {

constexpr int kWordBits = 64;
constexpr int kByteBits = 8;
constexpr uint32_t kCoordinates = 65536;

// A glyph row as a word, its first pixel in the most significant bit.
uint64_t rowWord(const uint8_t *row, size_t rowBytes) {
  uint64_t word = 0;
  for (size_t i = 0; i < rowBytes; ++i)
    word |= uint64_t{row[i]} << (kWordBits - kByteBits * (i + 1));
  return word;
}

// The first `count` bits of a word, in the other order.
uint64_t reversed(uint64_t bits, int count) {
  uint64_t out = 0;
  for (int i = 0; i < count; ++i)
    out |= ((bits >> (kWordBits - 1 - i)) & 1) << (kWordBits - count + i);
  return out;
}

// An 8 x 8 block of bits turned about its diagonal: row i in byte i from the
// most significant, column j in bit 7 - j of it, comes out with column j in
// byte j. Three exchanges of ever larger sub-blocks.
constexpr uint64_t kSwapSingleBits = 0x00AA00AA00AA00AAull;
constexpr uint64_t kSwapBitPairs = 0x0000CCCC0000CCCCull;
constexpr uint64_t kSwapNibbles = 0x00000000F0F0F0F0ull;

uint64_t turnedBlock(uint64_t x) {
  uint64_t t = (x ^ (x >> 7)) & kSwapSingleBits;
  x ^= t ^ (t << 7);
  t = (x ^ (x >> 14)) & kSwapBitPairs;
  x ^= t ^ (t << 14);
  t = (x ^ (x >> 28)) & kSwapNibbles;
  return x ^ t ^ (t << 28);
}

uint64_t firstBits(int count) { return count == 0 ? 0 : ~uint64_t{0} << (kWordBits - count); }

// The 8 bits of `bits` from bit `at` on (counted from the most significant),
// where `at` may start before the word.
uint8_t byteAt(uint64_t bits, int at) {
  const uint64_t moved = at >= 0 ? bits << at : bits >> -at;
  return static_cast<uint8_t>(moved >> (kWordBits - kByteBits));
}

// Writes `count` buffer bits of one buffer row from bit `firstBit` on: those in
// `white` set, those in `black` cleared, the rest left; bit i of the run is
// word bit i counted from the most significant.
void writeRun(uint8_t *line, size_t stride, uint32_t firstBit, int count, uint64_t white,
              uint64_t black) {
  const size_t firstByte = firstBit / kByteBits;
  if (stride >= sizeof(uint64_t) && count <= kWordBits - (kByteBits - 1)) {
    // One word of the row, placed where it stays inside the row.
    const size_t at = std::min(firstByte, stride - sizeof(uint64_t));
    const uint32_t shift = firstBit - static_cast<uint32_t>(at) * kByteBits;
    uint64_t word;
    memcpy(&word, line + at, sizeof word);
    word = inMemoryOrder((inMemoryOrder(word) & ~(black >> shift)) | (white >> shift));
    memcpy(line + at, &word, sizeof word);
    return;
  }
  const int offset = static_cast<int>(firstBit % kByteBits);
  uint8_t *byte = line + firstByte;
  const int bytes = (offset + count + kByteBits - 1) / kByteBits;
  for (int j = 0; j < bytes; ++j) {
    const int at = j * kByteBits - offset;
    byte[j] = static_cast<uint8_t>((byte[j] & ~byteAt(black, at)) | byteAt(white, at));
  }
}

// One colour per pixel: ink in the foreground, paper in the background unless
// that is transparent.
struct Colours {
  bool inkWhite;
  bool paperWhite;
  bool paintPaper;

  void write(uint8_t *line, size_t stride, uint32_t firstBit, int count, uint64_t ink) const {
    const uint64_t cell = firstBits(count);
    const uint64_t paper = paintPaper ? cell & ~ink : 0;
    const uint64_t white = (inkWhite ? ink : 0) | (paperWhite ? paper : 0);
    const uint64_t black = (inkWhite ? 0 : ink) | (paperWhite ? 0 : paper);
    writeRun(line, stride, firstBit, count, white, black);
  }
};

}  // namespace

GlyphWriter::GlyphWriter(const GuiImage &target, const GuiFont &font, uint16_t background,
                         uint16_t foreground)
    : font_(font),
      background_(background),
      foreground_(foreground),
      placement_(recordPlacement(target)) {}

// Every pixel as Gui_SetPixel sets it, for cells that cross the 16-bit wrap.
// The record does not change while a text is drawn, so the placement worked
// out for it at the start is its placement throughout.
void GlyphWriter::drawByPixels(uint16_t x, uint16_t y, const uint8_t *glyph) const {
  const size_t rowBytes = bytesPerGlyphRow(font_.width);
  for (uint16_t r = 0; r < font_.height; ++r) {
    const uint8_t *row = glyph ? glyph + r * rowBytes : nullptr;
    for (uint16_t k = 0; k < font_.width; ++k) {
      const bool ink = row && (row[k / 8] & (0x80 >> (k % 8)));
      const uint16_t px = static_cast<uint16_t>(x + k);
      const uint16_t py = static_cast<uint16_t>(y + r);
      if (ink) {
        setKeptPixel(placement_, px, py, foreground_);
      } else if (background_ != EPD_TRANSPARENT) {
        setKeptPixel(placement_, px, py, background_);
      }
    }
  }
}

void GlyphWriter::draw(uint16_t x, uint16_t y, const uint8_t *glyph) const {
  const GuiFont &font = font_;
  if (font.width > kWordBits || font.height > kWordBits || x + font.width > kCoordinates ||
      y + font.height > kCoordinates) {
    drawByPixels(x, y, glyph);
    return;
  }
  const Placement &f = placement_;
  if (x > f.lastX() || y > f.lastY()) return;
  // The part of the cell that Gui_SetPixel keeps.
  const int columns = std::min<int32_t>(font.width, f.lastX() - x + 1);
  const int rows = std::min<int32_t>(font.height, f.lastY() - y + 1);
  const Colours colours{foreground_ != EPD_BLACK, background_ != EPD_BLACK,
                        background_ != EPD_TRANSPARENT};
  const size_t rowBytes = bytesPerGlyphRow(font.width);
  const size_t stride = f.stride();
  if (!f.xSelectsRow()) {
    // A glyph row is a run of one buffer row.
    const uint32_t firstBit = f.reverseColumns() ? f.memWidth() - x - columns : x;
    for (int r = 0; r < rows; ++r) {
      const uint64_t word =
          glyph ? rowWord(glyph + r * rowBytes, rowBytes) & firstBits(columns) : 0;
      const uint32_t row = f.reverseRows() ? f.memHeight() - 1u - (y + r) : y + r;
      const uint64_t ink = f.reverseColumns() ? reversed(word, columns) : word;
      colours.write(f.buffer() + row * stride, stride, firstBit, columns, ink);
    }
    return;
  }
  // A glyph column is a run of one buffer row: rotations 90 and 270. The
  // glyph is turned eight rows by eight columns, one byte of each row, at a time.
  uint64_t turned[kWordBits];
  for (int k = 0; k < columns; ++k) turned[k] = 0;
  for (int k0 = 0; glyph != nullptr && k0 < columns; k0 += kByteBits) {
    const int kept = std::min(kByteBits, columns - k0);
    const uint8_t keptBits = static_cast<uint8_t>(0xFF << (kByteBits - kept));
    const uint8_t *column = glyph + k0 / kByteBits;
    for (int r0 = 0; r0 < rows; r0 += kByteBits) {
      uint64_t block = 0;
      for (int i = 0; i < kByteBits && r0 + i < rows; ++i) {
        block |= uint64_t{static_cast<uint8_t>(column[(r0 + i) * rowBytes] & keptBits)}
                 << (kWordBits - kByteBits * (i + 1));
      }
      block = turnedBlock(block);
      for (int j = 0; j < kept; ++j) {
        turned[k0 + j] |= ((block << (kByteBits * j)) >> (kWordBits - kByteBits))
                          << (kWordBits - kByteBits - r0);
      }
    }
  }
  const uint32_t firstBit = f.reverseColumns() ? f.memWidth() - y - rows : y;
  for (int k = 0; k < columns; ++k) {
    const uint64_t ink = f.reverseColumns() ? reversed(turned[k], rows) : turned[k];
    const uint32_t row = f.reverseRows() ? f.memHeight() - 1u - (x + k) : x + k;
    colours.write(f.buffer() + row * stride, stride, firstBit, rows, ink);
  }
}

}  // namespace drawing
