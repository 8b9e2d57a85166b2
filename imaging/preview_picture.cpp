/*
 * Draws two pictures side by side, enlarged by dividing each output position by the scale to find
 * its source pixel; the gap is the fill that the loops leave untouched.
 */
#include "preview_picture.h"

namespace imaging {
namespace {

constexpr std::uint8_t kGap = 160;
constexpr int kGapWidth = 8;
constexpr int kFullScale = 255;
// The greys the emulator's pictures give white and black off the glass:
// still readable, plainly not part of what the panel shows.
constexpr int kHiddenWhite = 200;
constexpr int kHiddenBlack = 72;

std::uint8_t dimmed(std::uint8_t level) {
  // Maps 0..255 onto 72..200, multiplying before the integer division so that middle levels
  // survive: 128 gives 72 + 128 * 128 / 255 = 136.
  return static_cast<std::uint8_t>(kHiddenBlack +
                                   level * (kHiddenWhite - kHiddenBlack) / kFullScale);
}

}  // namespace

int previewWidth(int width) { return 2 * width + kGapWidth; }

support::GrayPicture previewPicture(const support::GrayPicture &source,
                                    const support::GrayPicture &shown, int firstHiddenRow,
                                    int scale) {
  support::GrayPicture preview;
  preview.width = previewWidth(source.width) * scale;
  preview.height = source.height * scale;
  preview.pixels.assign(static_cast<std::size_t>(preview.width) * preview.height, kGap);
  // Counted before scaling: a source 250 wide at scale 2 starts its right half at (250 + 8) * 2 =
  // 516.
  const int rightHalf = source.width + kGapWidth;
  for (int y = 0; y < preview.height; ++y) {
    const int row = y / scale;
    const bool hidden = row >= firstHiddenRow;
    std::uint8_t *line = &preview.pixels[static_cast<std::size_t>(y) * preview.width];
    for (int x = 0; x < source.width * scale; ++x) {
      const std::uint8_t left = source.at(x / scale, row);
      const std::uint8_t right = shown.at(x / scale, row);
      line[x] = hidden ? dimmed(left) : left;
      line[rightHalf * scale + x] = hidden ? dimmed(right) : right;
    }
  }
  return preview;
}

}  // namespace imaging
