#include "dither.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include "floyd_steinberg_kernel.h"

namespace imaging {
namespace {

constexpr int kWhite = 255;
constexpr int kBlack = 0;

// Floyd and Steinberg's kernel as Pillow's convert("1") runs it, a pixel
// white only above the threshold. Agreeing bit for bit lets a script written
// for Pillow show the same picture.
using namespace floyd_steinberg;

// One row's walk: its greys and dots, the errors it takes from the row above
// (index x + 1 for pixel x, the first entry the left margin) and those it
// hands to the row below, with the shares it has not yet handed on.
struct DiffusionRow {
  const std::uint8_t *grey;
  std::uint8_t *white;
  const int *above;
  int *below;
  int fromLeft = 0;
  int belowHere = 0;  // 5/16 and 1/16 shares waiting for the pixel under this one
  int belowNext = 0;  // the 1/16 share for the pixel under the next one

  // Each pixel below is written once, when its last share arrives, so the
  // row below reads it without clearing and no pixel is bounds-checked.
  void step(int x, std::uint8_t flip, int threshold) {
    const int incoming = (fromLeft + above[x + 1]) / kSixteenths;
    const int level = std::clamp((grey[x] ^ flip) + incoming, kBlack, kWhite);
    const bool isWhite = level > threshold;
    white[x] = isWhite;
    const int error = level - (isWhite ? kWhite : kBlack);
    fromLeft = kRightShare * error;
    below[x] = belowHere + kBelowLeftShare * error;
    belowHere = belowNext + kBelowShare * error;
    belowNext = kBelowRightShare * error;
  }
  void finish(int width) { below[width] = belowHere; }
};

// A pixel waits only for its left neighbour and the three above it, so rows
// run together, each two pixels behind the one above: their steps do not
// wait on each other and the processor overlaps them. Each pixel still sees
// exactly the errors, in whole sixteenths, that a walk row by row gives it.
constexpr int kRowsTogether = 2;
constexpr int kLag = 2;

template <int kRows, std::size_t... k>
void stepAll(DiffusionRow (&rows)[kRows], int x, std::uint8_t flip, int threshold,
             std::index_sequence<k...>) {
  (rows[k].step(x - kLag * static_cast<int>(k), flip, threshold), ...);
}

template <int kRows>
void diffuseRows(DiffusionRow (&rows)[kRows], int width, std::uint8_t flip, int threshold) {
  constexpr int kSpan = kLag * (kRows - 1);
  // Where the later rows have not started, or the earlier ones have reached
  // their last pixel, after which the row below needs their last error.
  const auto someRows = [&](int at) {
    for (int k = 0; k < kRows; ++k) {
      const int own = at - kLag * k;
      if (own < 0 || own >= width) continue;
      rows[k].step(own, flip, threshold);
      if (own == width - 1) rows[k].finish(width);
    }
  };
  int x = 0;
  for (; x < kSpan; ++x) someRows(x);
  for (; x < width - 1; ++x) stepAll(rows, x, flip, threshold, std::make_index_sequence<kRows>{});
  for (; x < width + kSpan; ++x) someRows(x);
}

Bits floydSteinberg(const support::GrayPicture &grey, int threshold, bool invert) {
  const int width = grey.width;
  const int height = grey.height;
  Bits bits{width, height, std::vector<std::uint8_t>(grey.pixels.size())};
  const std::uint8_t flip = invert ? kWhite : kBlack;
  // One error row between each pair of rows in flight, the first the one the
  // previous band left; nothing comes from above the picture.
  const std::size_t errorRow = static_cast<std::size_t>(width) + 1;
  std::vector<int> errors(errorRow * (kRowsTogether + 1), 0);
  const auto errorsAt = [&](int k) { return errors.data() + errorRow * k; };
  const auto rowAt = [&](int y, int k) {
    const std::size_t at = static_cast<std::size_t>(y) * width;
    return DiffusionRow{grey.pixels.data() + at, bits.white.data() + at, errorsAt(k),
                        errorsAt(k + 1)};
  };
  int y = 0;
  for (; y + kRowsTogether <= height; y += kRowsTogether) {
    DiffusionRow rows[kRowsTogether] = {};
    for (int k = 0; k < kRowsTogether; ++k) rows[k] = rowAt(y + k, k);
    diffuseRows(rows, width, flip, threshold);
    std::copy_n(errorsAt(kRowsTogether), errorRow, errorsAt(0));
  }
  for (; y < height; ++y) {
    DiffusionRow rows[1] = {rowAt(y, 0)};
    diffuseRows(rows, width, flip, threshold);
    std::copy_n(errorsAt(1), errorRow, errorsAt(0));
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
    int *below = row + stride;
    // The shares for the next two pixels of this row, and those of the last
    // two pixels for the row below, are carried rather than stored: each
    // pixel below is then added to once, not three times in turn, which the
    // processor would have to wait for.
    int ahead = 0, afterAhead = 0, shareBefore = 0, shareTwoBefore = 0;
    for (int x = 0; x < width; ++x) {
      const int level = row[x] + ahead;
      const bool white = level >= threshold;
      bits.white[static_cast<std::size_t>(y) * width + x] = white;
      const int share = (level - (white ? kWhite : kBlack)) / kAtkinsonShare;
      ahead = afterAhead + share;
      afterAhead = share;
      below[x - 1] += shareTwoBefore + shareBefore + share;
      shareTwoBefore = shareBefore;
      shareBefore = share;
      below[x + stride] += share;
    }
    below[width - 1] += shareTwoBefore + shareBefore;
    below[width] += shareBefore;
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
  if (quantise.dither == Dither::FloydSteinberg) {
    return floydSteinberg(grey, quantise.threshold, quantise.invert);
  }
  std::vector<int> levels(grey.pixels.size());
  for (std::size_t i = 0; i < levels.size(); ++i) {
    levels[i] = quantise.invert ? kWhite - grey.pixels[i] : grey.pixels[i];
  }
  return atkinson(levels, grey.width, grey.height, quantise.threshold);
}

}  // namespace imaging
