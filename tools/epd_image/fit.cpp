/*
 * Scales by walking over the destination: each placed pixel is mapped back to a rectangle of the
 * source, whose grey values are averaged. The source must be at least one pixel wide and tall,
 * because its size is divided by.
 */
#include "fit.h"

#include <algorithm>
#include <cstdint>

namespace epd_image {
namespace {

constexpr std::uint8_t kPaper = 255;

// The mean of the source pixels under the destination pixel; when enlarging,
// the one source pixel it lies on.
std::uint8_t sample(const epd::GrayPicture &source, double x0, double y0, double x1, double y1) {
  const int left = std::min(static_cast<int>(x0), source.width - 1);
  const int top = std::min(static_cast<int>(y0), source.height - 1);
  // At least one column is taken, so count is never zero. Shrinking 10 columns to 4 gives steps of
  // 2.5: pixel 1 spans 2.5 to 5 and takes columns 2, 3 and 4.
  const int right = std::clamp(static_cast<int>(x1 + 0.5), left + 1, source.width);
  const int bottom = std::clamp(static_cast<int>(y1 + 0.5), top + 1, source.height);
  std::uint32_t sum = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) sum += source.at(x, y);
  }
  const std::uint32_t count = static_cast<std::uint32_t>((right - left) * (bottom - top));
  // Adding half the count rounds to nearest: a sum of 5 over 2 pixels gives 3.
  return static_cast<std::uint8_t>((sum + count / 2) / count);
}

}  // namespace

epd::GrayPicture fitInto(const epd::GrayPicture &source, int width, int height) {
  epd::GrayPicture fitted{
      width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, kPaper)};
  // The smaller ratio lets both sides fit: 400 x 200 into 250 x 122 scales by 0.61 to 244 x 122,
  // with 3 white columns on the left.
  const double scale = std::min(static_cast<double>(width) / source.width,
                                static_cast<double>(height) / source.height);
  // At least 1, so a very thin picture does not vanish and the steps below do not divide by zero.
  const int placedWidth = std::clamp(static_cast<int>(source.width * scale + 0.5), 1, width);
  const int placedHeight = std::clamp(static_cast<int>(source.height * scale + 0.5), 1, height);
  const int left = (width - placedWidth) / 2;
  const int top = (height - placedHeight) / 2;
  // Taken from the rounded size, not from scale, so the last pixel ends at the source's edge.
  const double stepX = static_cast<double>(source.width) / placedWidth;
  const double stepY = static_cast<double>(source.height) / placedHeight;
  for (int y = 0; y < placedHeight; ++y) {
    for (int x = 0; x < placedWidth; ++x) {
      fitted.pixels[static_cast<std::size_t>(top + y) * width + left + x] =
          sample(source, x * stepX, y * stepY, (x + 1) * stepX, (y + 1) * stepY);
    }
  }
  return fitted;
}

}  // namespace epd_image
