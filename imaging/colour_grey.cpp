/*
 * Turns interleaved colour pixels into greys by one weighted sum, compiled once for each pixel
 * size so that the stride is a constant.
 */
#include "colour_grey.h"

namespace imaging {
namespace {

// The weights sum to kWhole, so no grey passes 255: white gives 255000 / 1000 = 255.
constexpr unsigned kRed = 299, kGreen = 587, kBlue = 114, kWhole = 1000;

template <int kBytes>
void greyOfEach(const std::uint8_t *colour, std::size_t count, std::uint8_t *grey) {
  for (std::size_t i = 0; i < count; ++i, colour += kBytes) {
    grey[i] = static_cast<std::uint8_t>(
        (kRed * colour[0] + kGreen * colour[1] + kBlue * colour[2]) / kWhole);
  }
}

}  // namespace

void greyOfColour(const std::uint8_t *colour, int bytesPerPixel, std::size_t count,
                  std::uint8_t *grey) {
  constexpr int kRgb = 3;
  if (bytesPerPixel == kRgb) {
    greyOfEach<kRgb>(colour, count, grey);
  } else {
    greyOfEach<kRgb + 1>(colour, count, grey);
  }
}

}  // namespace imaging
