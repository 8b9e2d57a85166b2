/*
 * Packs black and white pixels into icon bytes and unpacks such bytes to grey. Both directions
 * find a pixel through the same row length and bit mask, so unpacking needs the width the bytes
 * were packed with.
 */
#include "icon_order.h"

namespace epd_image {
namespace {

constexpr int kBitsPerByte = 8;
constexpr std::uint8_t kWhite = 255;
constexpr std::uint8_t kBlack = 0;

std::uint8_t bitOf(int x) { return static_cast<std::uint8_t>(0x80 >> (x % kBitsPerByte)); }

}  // namespace

// Rounds up to whole bytes: 10 pixels take (10 + 7) / 8 = 2.
int iconRowBytes(int width) { return (width + kBitsPerByte - 1) / kBitsPerByte; }

std::vector<std::uint8_t> toIconOrder(const Bits &bits) {
  const int rowBytes = iconRowBytes(bits.width);
  // Starts all clear because the loop only sets bits, which leaves black pixels and the padding at
  // 0.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(rowBytes) * bits.height, 0);
  for (int y = 0; y < bits.height; ++y) {
    for (int x = 0; x < bits.width; ++x) {
      if (bits.at(x, y))
        bytes[static_cast<std::size_t>(y) * rowBytes + x / kBitsPerByte] |= bitOf(x);
    }
  }
  return bytes;
}

epd::GrayPicture fromIconOrder(const std::vector<std::uint8_t> &bytes, int width, int height) {
  epd::GrayPicture picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.resize(static_cast<std::size_t>(width) * height);
  const int rowBytes = iconRowBytes(width);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool white =
          bytes[static_cast<std::size_t>(y) * rowBytes + x / kBitsPerByte] & bitOf(x);
      picture.pixels[static_cast<std::size_t>(y) * width + x] = white ? kWhite : kBlack;
    }
  }
  return picture;
}

}  // namespace epd_image
