#include "dither.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

namespace imaging {
namespace {

constexpr int kWhite = 255;
constexpr int kBlack = 0;

// Floyd and Steinberg's kernel in sixteenths, the way Pillow's convert("1")
// runs it: each pixel's error is handed on in whole sixteenths, what reaches a
// pixel is divided by 16 once, the pixel plus its error is clamped to 0..255
// (so a saturated area does not pile up error that bleeds into the next edge),
// and a pixel is white only above the threshold. Agreeing bit for bit lets a
// script written for Pillow show the same picture.
constexpr int kSixteenths = 16;
constexpr int kRightShare = 7;
constexpr int kBelowLeftShare = 3;
constexpr int kBelowShare = 5;
constexpr int kBelowRightShare = 1;

Bits floydSteinberg(const std::vector<int> &levels, int width, int height, int threshold) {
  Bits bits{width, height, std::vector<std::uint8_t>(levels.size())};
  // One pixel of margin at each end takes what falls off the edges.
  std::vector<int> thisRow(static_cast<std::size_t>(width) + 2, 0);
  std::vector<int> nextRow(thisRow.size(), 0);
  for (int y = 0; y < height; ++y) {
    int fromLeft = 0;
    for (int x = 0; x < width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * width + x;
      const int level =
          std::clamp(levels[at] + (fromLeft + thisRow[x + 1]) / kSixteenths, kBlack, kWhite);
      const bool white = level > threshold;
      bits.white[at] = white;
      const int error = level - (white ? kWhite : kBlack);
      fromLeft = kRightShare * error;
      nextRow[x] += kBelowLeftShare * error;
      nextRow[x + 1] += kBelowShare * error;
      nextRow[x + 2] += kBelowRightShare * error;
    }
    thisRow.swap(nextRow);
    std::fill(nextRow.begin(), nextRow.end(), 0);
  }
  return bits;
}

// Atkinson's kernel passes on only three quarters of the error, which keeps
// highlights and shadows clean at the cost of some contrast. It reaches two
// pixels left or right and two rows down: a margin that wide round the
// picture takes the error that falls off its edges.
constexpr int kAtkinsonMargin = 2;
constexpr int kAtkinsonShare = 8;  // each of six neighbours gets an eighth

Bits atkinson(const std::vector<int> &levels, int width, int height, int threshold) {
  Bits bits{width, height, std::vector<std::uint8_t>(levels.size())};
  const int stride = width + 2 * kAtkinsonMargin;
  std::vector<int> work(static_cast<std::size_t>(stride) * (height + kAtkinsonMargin), 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      work[static_cast<std::size_t>(y) * stride + kAtkinsonMargin + x] =
          levels[static_cast<std::size_t>(y) * width + x];
    }
  }
  for (int y = 0; y < height; ++y) {
    int *row = &work[static_cast<std::size_t>(y) * stride + kAtkinsonMargin];
    for (int x = 0; x < width; ++x) {
      const bool white = row[x] >= threshold;
      bits.white[static_cast<std::size_t>(y) * width + x] = white;
      const int share = (row[x] - (white ? kWhite : kBlack)) / kAtkinsonShare;
      int *here = &row[x];
      here[1] += share;
      here[2] += share;
      here[stride - 1] += share;
      here[stride] += share;
      here[stride + 1] += share;
      here[2 * stride] += share;
    }
  }
  return bits;
}

// Eight pixels at a time, as a picture goes to the panel on every show: each
// byte of a word compared with the threshold without a branch or a carry into
// its neighbours (x >= y where the high bits say so, or where they agree and
// the low seven bits do).
constexpr std::uint64_t kEveryByte = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x80 * kEveryByte;
constexpr int kHighBit = 7;

std::uint64_t atLeast(std::uint64_t x, std::uint64_t y) {
  const std::uint64_t lowAtLeast = (x | kHighBits) - (y & ~kHighBits);
  return (((x & ~y) | (~(x ^ y) & lowAtLeast)) & kHighBits) >> kHighBit;
}

Bits thresholded(const support::GrayPicture &grey, const Quantise &quantise) {
  Bits bits{grey.width, grey.height, std::vector<std::uint8_t>(grey.pixels.size())};
  if (quantise.threshold > kWhite) return bits;  // nothing reaches it
  const std::uint8_t flip = quantise.invert ? kWhite : kBlack;
  const std::uint64_t flips = flip * kEveryByte;
  const std::uint64_t thresholds = static_cast<std::uint64_t>(quantise.threshold) * kEveryByte;
  const std::uint8_t *in = grey.pixels.data();
  std::uint8_t *out = bits.white.data();
  const std::size_t count = grey.pixels.size();
  std::size_t i = 0;
  for (; i + sizeof(std::uint64_t) <= count; i += sizeof(std::uint64_t)) {
    std::uint64_t eight;
    std::memcpy(&eight, in + i, sizeof eight);
    const std::uint64_t white = atLeast(eight ^ flips, thresholds);
    std::memcpy(out + i, &white, sizeof white);
  }
  for (; i < count; ++i) out[i] = (in[i] ^ flip) >= quantise.threshold;
  return bits;
}

}  // namespace

const DitherName kDitherNames[3] = {
    {"threshold", Dither::Threshold},
    {"floyd-steinberg", Dither::FloydSteinberg},
    {"atkinson", Dither::Atkinson},
};

const char *ditherName(Dither dither) {
  for (const DitherName &entry : kDitherNames) {
    if (entry.dither == dither) return entry.name;
  }
  return "";
}

std::vector<std::string> ditherNamesFrom(Dither first) {
  const std::size_t count = std::size(kDitherNames);
  std::size_t at = 0;
  while (at < count && kDitherNames[at].dither != first) ++at;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < count; ++i) names.push_back(kDitherNames[(at + i) % count].name);
  return names;
}

Bits toBits(const support::GrayPicture &grey, const Quantise &quantise) {
  if (quantise.dither == Dither::Threshold) return thresholded(grey, quantise);
  std::vector<int> levels(grey.pixels.size());
  for (std::size_t i = 0; i < levels.size(); ++i) {
    levels[i] = quantise.invert ? kWhite - grey.pixels[i] : grey.pixels[i];
  }
  return quantise.dither == Dither::FloydSteinberg
             ? floydSteinberg(levels, grey.width, grey.height, quantise.threshold)
             : atkinson(levels, grey.width, grey.height, quantise.threshold);
}

}  // namespace imaging
