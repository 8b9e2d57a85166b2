#include "fit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

namespace imaging {
namespace {

constexpr std::uint8_t kPaper = 255;
constexpr int kFullScale = 255;

// The source pixels under each destination pixel along one axis: from the
// one it starts in to the one its end is nearest, at least one; when
// enlarging, the one source pixel it lies on.
struct Span {
  int first;
  int end;
  double inverse;  // 1 / its length
};

std::vector<Span> spansAlong(int sourceSize, int placedSize) {
  const double step = static_cast<double>(sourceSize) / placedSize;
  std::vector<Span> spans(static_cast<std::size_t>(placedSize));
  for (int i = 0; i < placedSize; ++i) {
    const int first = std::min(static_cast<int>(i * step), sourceSize - 1);
    const int end = std::clamp(static_cast<int>((i + 1) * step + 0.5), first + 1, sourceSize);
    spans[i] = {first, end, 1.0 / (end - first)};
  }
  return spans;
}

// The rounded mean sum / count, where the mean is a grey (at most 255): a
// multiplication by (nearly) the inverse, off by at most one, then put
// right, which gives exactly what dividing gives at a fraction of its cost.
std::uint8_t roundedMean(std::uint32_t sum, std::uint32_t count, double inverse) {
  const std::uint32_t numerator = sum + count / 2;
  auto mean = static_cast<std::uint32_t>(numerator * inverse);
  mean += (mean + 1) * count <= numerator;
  mean -= mean * count > numerator;
  return static_cast<std::uint8_t>(mean);
}

// Each column's sum over the rows of `down`, a block of columns at a time,
// each row's block copied out first: the compiler then knows that the sums
// and the greys do not overlap and adds many columns an instruction, at -O2
// as at -O3.
constexpr int kColumnBlock = 32;

void sumColumns(const support::GrayPicture &source, Span down, std::vector<std::uint32_t> &sums) {
  const std::uint8_t *top = &source.pixels[static_cast<std::size_t>(down.first) * source.width];
  const int rows = down.end - down.first;
  int x = 0;
  for (; x + kColumnBlock <= source.width; x += kColumnBlock) {
    std::uint32_t block[kColumnBlock] = {};
    const std::uint8_t *pixel = top + x;
    for (int row = 0; row < rows; ++row, pixel += source.width) {
      std::uint8_t greys[kColumnBlock];
      std::memcpy(greys, pixel, sizeof greys);
      for (int i = 0; i < kColumnBlock; ++i) block[i] += greys[i];
    }
    std::copy(std::begin(block), std::end(block), &sums[x]);
  }
  for (; x < source.width; ++x) {
    std::uint32_t sum = 0;
    for (int row = 0; row < rows; ++row)
      sum += top[static_cast<std::size_t>(row) * source.width + x];
    sums[x] = sum;
  }
}

// How many greys lie above `level` (-1 to 255): a block at a time, each
// copied out first, so that the compiler compares many an instruction at -O2
// as at -O3.
constexpr std::size_t kCountBlock = 64;

std::size_t countAbove(const std::vector<std::uint8_t> &greys, int level) {
  if (level < 0) return greys.size();
  if (level >= kFullScale) return 0;
  const auto above = static_cast<std::uint8_t>(level);
  std::size_t count = 0;
  std::size_t i = 0;
  for (; i + kCountBlock <= greys.size(); i += kCountBlock) {
    std::uint8_t block[kCountBlock];
    std::memcpy(block, &greys[i], sizeof block);
    unsigned inBlock = 0;
    for (std::uint8_t grey : block) inBlock += grey > above;
    count += inBlock;
  }
  for (; i < greys.size(); ++i) count += greys[i] > above;
  return count;
}

}  // namespace

Placement placementIn(const support::GrayPicture &source, int width, int height) {
  const double scale = std::min(static_cast<double>(width) / source.width,
                                static_cast<double>(height) / source.height);
  Placement placed;
  placed.width = std::clamp(static_cast<int>(source.width * scale + 0.5), 1, width);
  placed.height = std::clamp(static_cast<int>(source.height * scale + 0.5), 1, height);
  placed.left = (width - placed.width) / 2;
  placed.top = (height - placed.height) / 2;
  return placed;
}

// The mean of the source pixels under each destination pixel, summed a
// row of the destination at a time: first the source rows under it, column
// by column (a plain pass over whole rows), then across, from running totals
// of those columns.
support::GrayPicture fitInto(const support::GrayPicture &source, int width, int height) {
  support::GrayPicture fitted{
      width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, kPaper)};
  const Placement placed = placementIn(source, width, height);
  const std::vector<Span> columns = spansAlong(source.width, placed.width);
  const std::vector<Span> rows = spansAlong(source.height, placed.height);
  std::vector<std::uint32_t> columnSums(static_cast<std::size_t>(source.width));
  std::vector<std::uint32_t> runningTotals(columnSums.size() + 1, 0);
  for (int y = 0; y < placed.height; ++y) {
    const Span down = rows[y];
    sumColumns(source, down, columnSums);
    for (int x = 0; x < source.width; ++x) runningTotals[x + 1] = runningTotals[x] + columnSums[x];
    const std::uint32_t rowCount = static_cast<std::uint32_t>(down.end - down.first);
    std::uint8_t *out =
        &fitted.pixels[static_cast<std::size_t>(placed.top + y) * width + placed.left];
    for (int x = 0; x < placed.width; ++x) {
      const Span across = columns[x];
      const std::uint32_t count = rowCount * static_cast<std::uint32_t>(across.end - across.first);
      out[x] = roundedMean(runningTotals[across.end] - runningTotals[across.first], count,
                           down.inverse * across.inverse);
    }
  }
  return fitted;
}

bool fitLostLines(const support::GrayPicture &source, const Placement &placement, const Bits &bits,
                  const Quantise &quantise) {
  if (placement.width >= source.width) return false;
  // Inverted, a grey is dark above the threshold's mirror.
  const std::size_t dark =
      quantise.invert ? countAbove(source.pixels, kFullScale - quantise.threshold)
                      : source.pixels.size() - countAbove(source.pixels, quantise.threshold - 1);
  if (dark == 0) return false;
  std::size_t black = 0;
  for (int y = placement.top; y < placement.top + placement.height; ++y) {
    for (int x = placement.left; x < placement.left + placement.width; ++x) black += !bits.at(x, y);
  }
  const double darkShare = static_cast<double>(dark) / source.pixels.size();
  const double placedPixels = static_cast<double>(placement.width) * placement.height;
  return 2.0 * static_cast<double>(black) < darkShare * placedPixels;
}

}  // namespace imaging
