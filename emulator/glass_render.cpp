/*
 * Turns the glass's one-bit pixels into an 8-bit grey landscape picture: memory columns become
 * picture rows, and memory lines run from right to left. Columns that are off the glass are still
 * drawn, in their own two greys.
 */
#include "glass_render.h"

#include <algorithm>

namespace epdemu {
namespace {

constexpr int kMemoryColumns = kPanelLineBytes * 8;
constexpr std::uint8_t kWhite = 255;
constexpr std::uint8_t kBlack = 0;

// Bits run from the most significant down: column 10 is bit 5 of byte 1 of its line.
bool isWhite(const Frame &memory, int line, int column) {
  const std::uint8_t byte = memory[static_cast<std::size_t>(line) * kPanelLineBytes + column / 8];
  return (byte >> (7 - column % 8)) & 1;
}

}  // namespace

int clampedScale(int scale) { return std::clamp(scale, 1, kMaxScale); }

epd::GrayPicture renderGlass(const Glass &glass, int scale) {
  scale = clampedScale(scale);
  epd::GrayPicture picture;
  picture.width = kPanelLines * scale;
  picture.height = kMemoryColumns * scale;
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);

  for (int column = 0; column < kMemoryColumns; ++column) {
    const bool visible =
        column >= glass.firstVisibleColumn && column < glass.firstVisibleColumn + kVisibleColumns;
    const std::uint8_t white = visible ? kWhite : kHiddenWhite;
    const std::uint8_t black = visible ? kBlack : kHiddenBlack;
    std::uint8_t *row = &picture.pixels[static_cast<std::size_t>(column) * scale * picture.width];
    for (int line = 0; line < kPanelLines; ++line) {
      std::fill_n(row + (kPanelLines - 1 - line) * scale, scale,
                  isWhite(glass.pixels, line, column) ? white : black);
    }
    // Only the first of each group of scale rows is computed; the others are copied from it, so it
    // must be complete by here.
    for (int copy = 1; copy < scale; ++copy) {
      std::copy_n(row, picture.width, row + copy * picture.width);
    }
  }
  return picture;
}

}  // namespace epdemu
