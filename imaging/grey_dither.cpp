#include "grey_dither.h"

#include <algorithm>

#include "bit_orders.h"
#include "floyd_steinberg_kernel.h"

namespace imaging {
namespace {

constexpr int kLevels = 4;
constexpr int kBlack = 0;
constexpr int kWhite = 255;
// The diffusion as Pillow's convert to a palette runs it.
using namespace floyd_steinberg;
// Pillow picks a colour for a cell of 4 x 4 x 4 values at once, by the
// cell's lowest corner.
constexpr int kCellMask = ~3;

// Pillow dithers the picture's red, green and blue apart. They stay equal
// but at each row's end, where green and blue carry to the next row's last
// pixel only that pixel's own error, red the sum the kernel gives it; so
// green and blue are carried as one channel beside red, and the colour is
// the palette's nearest to the three (green and blue counting twice), the
// first of equals.
int nearestIndex(int red, int greenBlue) {
  int best = 0;
  long bestDistance = -1;
  for (int i = 0; i < kLevels; ++i) {
    const long r = (red & kCellMask) - kFourGreys[i];
    const long gb = (greenBlue & kCellMask) - kFourGreys[i];
    const long distance = r * r + 2 * gb * gb;
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

// One channel's errors along a row and the next.
struct Channel {
  std::vector<int> below;  // what the row below receives, from index 1
  int right = 0;
  int belowHere = 0;   // this pixel's share for the pixel below (5), and the last one's 1
  int belowRight = 0;  // the pixel before's own error, its share (1) for the pixel below this

  explicit Channel(int width) : below(static_cast<std::size_t>(width) + 2, 0) {}

  int level(int grey, int x) const {
    return std::clamp(grey + (right + below[static_cast<std::size_t>(x) + 1]) / kSixteenths, kBlack,
                      kWhite);
  }
  void pass(int error, int x) {
    below[static_cast<std::size_t>(x)] = kBelowLeftShare * error + belowHere;
    belowHere = kBelowShare * error + belowRight;
    belowRight = error;
    right = kRightShare * error;
  }
  void endRow(int width, bool ownErrorOnly) {
    below[static_cast<std::size_t>(width)] = ownErrorOnly ? belowRight : belowHere;
    right = belowHere = belowRight = 0;
  }
};

}  // namespace

std::vector<std::uint8_t> ditherToFourGreys(const support::GrayPicture &grey) {
  std::vector<std::uint8_t> indices(grey.pixels.size());
  Channel red(grey.width), greenBlue(grey.width);
  for (int y = 0; y < grey.height; ++y) {
    for (int x = 0; x < grey.width; ++x) {
      const int value = grey.at(x, y);
      const int r = red.level(value, x);
      const int gb = greenBlue.level(value, x);
      const int index = nearestIndex(r, gb);
      indices[static_cast<std::size_t>(y) * grey.width + x] = static_cast<std::uint8_t>(index);
      red.pass(r - kFourGreys[index], x);
      greenBlue.pass(gb - kFourGreys[index], x);
    }
    red.endRow(grey.width, false);
    greenBlue.endRow(grey.width, true);
  }
  return indices;
}

std::vector<std::uint8_t> nearestOfFourGreys(const support::GrayPicture &grey) {
  std::vector<std::uint8_t> indices(grey.pixels.size());
  for (std::size_t i = 0; i < indices.size(); ++i) {
    indices[i] = static_cast<std::uint8_t>((grey.pixels[i] * (kLevels - 1) + kWhite / 2) / kWhite);
  }
  return indices;
}

std::vector<std::uint8_t> greyFramePlanes(const std::vector<std::uint8_t> &indices,
                                          const FrameGeometry &frame) {
  const BitOrder &order = bitOrder(Order::Frame);
  const int lineBytes = imaging::lineBytes(order, frame.width, frame.memoryRows);
  const std::size_t plane = static_cast<std::size_t>(lineBytes) * frame.width;
  std::vector<std::uint8_t> planes(2 * plane, 0);
  for (int y = 0; y < frame.memoryRows; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      // Index 3 is white, level 0; index 0 black, level 3.
      const int level = kLevels - 1 - indices[static_cast<std::size_t>(y) * frame.width + x];
      const BitPlace place = placeOf(order, frame.width, frame.memoryRows, x, y);
      if (level & 2) planes[place.byte] |= place.bit;
      if (level & 1) planes[plane + place.byte] |= place.bit;
    }
  }
  return planes;
}

support::GrayPicture greysOfPlanes(const std::vector<std::uint8_t> &planes,
                                   const FrameGeometry &frame) {
  const BitOrder &order = bitOrder(Order::Frame);
  const std::size_t plane = planes.size() / 2;
  support::GrayPicture picture{
      frame.width, frame.memoryRows,
      std::vector<std::uint8_t>(static_cast<std::size_t>(frame.width) * frame.memoryRows)};
  for (int y = 0; y < frame.memoryRows; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const BitPlace place = placeOf(order, frame.width, frame.memoryRows, x, y);
      const int level = ((planes[place.byte] & place.bit) ? 2 : 0) +
                        ((planes[plane + place.byte] & place.bit) ? 1 : 0);
      picture.pixels[static_cast<std::size_t>(y) * frame.width + x] =
          kFourGreys[kLevels - 1 - level];
    }
  }
  return picture;
}

ConvertedFrame convertToGreyFrame(const support::GrayPicture &picture, const FrameConversion &how) {
  ConvertedFrame converted = placeOnFrame(picture, how);
  if (converted.status != FrameStatus::Done) return converted;
  support::GrayPicture &placed = converted.placed;
  if (how.quantise.invert) {
    for (std::uint8_t &grey : placed.pixels) grey = static_cast<std::uint8_t>(kWhite - grey);
  }
  const std::vector<std::uint8_t> indices = how.quantise.dither == Dither::FloydSteinberg
                                                ? ditherToFourGreys(placed)
                                                : nearestOfFourGreys(placed);
  converted.bytes = greyFramePlanes(indices, how.frame);
  if (!how.withPlacedPicture) converted.placed = {};
  return converted;
}

}  // namespace imaging
