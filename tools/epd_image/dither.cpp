#include "dither.h"

#include <vector>

namespace epd_image {
namespace {

constexpr int kWhite = 255;

// One neighbour's share of the error: offset right and down, in parts of
// `divisor`.
struct Share {
  int dx;
  int dy;
  int parts;
};

struct Kernel {
  std::vector<Share> shares;
  int divisor;
};

const Kernel kFloydSteinberg{{{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}}, 16};
// Passes on only three quarters of the error, which keeps highlights and
// shadows clean at the cost of some contrast.
const Kernel kAtkinson{{{1, 0, 1}, {2, 0, 1}, {-1, 1, 1}, {0, 1, 1}, {1, 1, 1}, {0, 2, 1}}, 8};

// Error diffusion in reading order; rows of the pending error are kept for
// the three rows a kernel reaches.
Bits diffuse(const std::vector<int> &levels, int width, int height, int threshold,
             const Kernel &kernel) {
  Bits bits{width, height, std::vector<bool>(levels.size())};
  std::vector<int> work = levels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * width + x;
      const bool white = work[at] >= threshold;
      bits.white[at] = white;
      const int error = work[at] - (white ? kWhite : 0);
      for (const Share &share : kernel.shares) {
        const int nx = x + share.dx;
        const int ny = y + share.dy;
        if (nx < 0 || nx >= width || ny >= height) continue;
        work[static_cast<std::size_t>(ny) * width + nx] += error * share.parts / kernel.divisor;
      }
    }
  }
  return bits;
}

}  // namespace

Bits toBits(const epd::GrayPicture &grey, const Quantise &quantise) {
  std::vector<int> levels(grey.pixels.size());
  for (std::size_t i = 0; i < levels.size(); ++i) {
    levels[i] = quantise.invert ? kWhite - grey.pixels[i] : grey.pixels[i];
  }
  switch (quantise.dither) {
    case Dither::FloydSteinberg:
      return diffuse(levels, grey.width, grey.height, quantise.threshold, kFloydSteinberg);
    case Dither::Atkinson:
      return diffuse(levels, grey.width, grey.height, quantise.threshold, kAtkinson);
    case Dither::Threshold:
      break;
  }
  Bits bits{grey.width, grey.height, std::vector<bool>(levels.size())};
  for (std::size_t i = 0; i < levels.size(); ++i) bits.white[i] = levels[i] >= quantise.threshold;
  return bits;
}

}  // namespace epd_image
