#include "fit.h"

#include <algorithm>
#include <cstdint>

namespace imaging {
namespace {

constexpr std::uint8_t kPaper = 255;
constexpr int kFullScale = 255;

// The mean of the source pixels under the destination pixel; when enlarging,
// the one source pixel it lies on.
std::uint8_t sample(const support::GrayPicture &source, double x0, double y0, double x1,
                    double y1) {
  const int left = std::min(static_cast<int>(x0), source.width - 1);
  const int top = std::min(static_cast<int>(y0), source.height - 1);
  const int right = std::clamp(static_cast<int>(x1 + 0.5), left + 1, source.width);
  const int bottom = std::clamp(static_cast<int>(y1 + 0.5), top + 1, source.height);
  std::uint32_t sum = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) sum += source.at(x, y);
  }
  const std::uint32_t count = static_cast<std::uint32_t>((right - left) * (bottom - top));
  return static_cast<std::uint8_t>((sum + count / 2) / count);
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

support::GrayPicture fitInto(const support::GrayPicture &source, int width, int height) {
  support::GrayPicture fitted{
      width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, kPaper)};
  const Placement placed = placementIn(source, width, height);
  const double stepX = static_cast<double>(source.width) / placed.width;
  const double stepY = static_cast<double>(source.height) / placed.height;
  for (int y = 0; y < placed.height; ++y) {
    for (int x = 0; x < placed.width; ++x) {
      fitted.pixels[static_cast<std::size_t>(placed.top + y) * width + placed.left + x] =
          sample(source, x * stepX, y * stepY, (x + 1) * stepX, (y + 1) * stepY);
    }
  }
  return fitted;
}

bool fitLostLines(const support::GrayPicture &source, const Placement &placement, const Bits &bits,
                  const Quantise &quantise) {
  if (placement.width >= source.width) return false;
  std::size_t dark = 0;
  for (std::uint8_t grey : source.pixels) {
    const int level = quantise.invert ? kFullScale - grey : grey;
    dark += level < quantise.threshold;
  }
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
