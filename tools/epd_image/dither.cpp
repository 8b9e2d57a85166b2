#include "dither.h"

#include <vector>

namespace epd_image {
namespace {

constexpr int kWhite = 255;

// How each kernel spreads a pixel's error over the pixels after it (row
// points at the pixel, stride is one row down).
struct FloydSteinberg {
  static void spread(int *row, int stride, int error) {
    row[1] += error * 7 / 16;
    row[stride - 1] += error * 3 / 16;
    row[stride] += error * 5 / 16;
    row[stride + 1] += error / 16;
  }
};

// Passes on only three quarters of the error, which keeps highlights and
// shadows clean at the cost of some contrast.
struct Atkinson {
  static void spread(int *row, int stride, int error) {
    const int share = error / 8;
    row[1] += share;
    row[2] += share;
    row[stride - 1] += share;
    row[stride] += share;
    row[stride + 1] += share;
    row[2 * stride] += share;
  }
};

// The kernels reach two pixels left or right and two rows down: a margin that
// wide round the picture takes the error that falls off its edges.
constexpr int kMargin = 2;

// Error diffusion in reading order.
template <typename Kernel>
Bits diffuse(const std::vector<int> &levels, int width, int height, int threshold) {
  Bits bits{width, height, std::vector<std::uint8_t>(levels.size())};
  const int stride = width + 2 * kMargin;
  std::vector<int> work(static_cast<std::size_t>(stride) * (height + kMargin), 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      work[static_cast<std::size_t>(y) * stride + kMargin + x] =
          levels[static_cast<std::size_t>(y) * width + x];
    }
  }
  for (int y = 0; y < height; ++y) {
    int *row = &work[static_cast<std::size_t>(y) * stride + kMargin];
    for (int x = 0; x < width; ++x) {
      const bool white = row[x] >= threshold;
      bits.white[static_cast<std::size_t>(y) * width + x] = white;
      const int error = row[x] - (white ? kWhite : 0);
      Kernel::spread(&row[x], stride, error);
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
      return diffuse<FloydSteinberg>(levels, grey.width, grey.height, quantise.threshold);
    case Dither::Atkinson:
      return diffuse<Atkinson>(levels, grey.width, grey.height, quantise.threshold);
    case Dither::Threshold:
      break;
  }
  Bits bits{grey.width, grey.height, std::vector<std::uint8_t>(levels.size())};
  for (std::size_t i = 0; i < levels.size(); ++i) bits.white[i] = levels[i] >= quantise.threshold;
  return bits;
}

}  // namespace epd_image
