#include "memory_order.h"

#include <cstring>

namespace imaging {
namespace {

constexpr std::uint8_t kWhite = 255;
constexpr std::uint8_t kBlack = 0;
// Rows are packed eight at a time with the first shifted furthest up.
static_assert(kFirstPixelBit == 1u << (kBitsPerByte - 1), "the first row is a byte's top bit");

// Where pixel (x, y) of picture `index` lives in the bytes of the layout.
BitPlace placeIn(const Layout &layout, int index, int x, int y) {
  BitPlace place = placeOf(layout.order(), layout.width, layout.height, x, y);
  place.byte += static_cast<std::size_t>(index) * layout.pictureBytes();
  return place;
}

// Pixel by pixel, for the orders whose lines are rows (icons): the bits past
// the width in a line's last byte stay clear.
std::vector<std::uint8_t> placedBitByBit(const Bits &bits, const Layout &layout) {
  std::vector<std::uint8_t> bytes(layout.totalBytes(), 0);
  for (int index = 0; index < layout.count; ++index) {
    for (int y = 0; y < layout.height; ++y) {
      for (int x = 0; x < layout.width; ++x) {
        if (!bits.at(index * layout.width + x, y)) continue;
        const BitPlace place = placeIn(layout, index, x, y);
        bytes[place.byte] |= place.bit;
      }
    }
  }
  return bytes;
}

}  // namespace

Layout Layout::frame() { return frame(defaultGeometry()); }

Layout Layout::frame(const FrameGeometry &geometry) {
  return {Destination::Frame, geometry.width, geometry.memoryRows, 1};
}

const BitOrder &Layout::order() const {
  switch (destination) {
    case Destination::Window:
      return bitOrder(Order::Window);
    case Destination::Icon:
      return bitOrder(Order::Icon);
    case Destination::Frame:
      break;
  }
  return bitOrder(Order::Frame);
}

std::string Layout::describe() const {
  const std::string size = std::to_string(width) + " x " + std::to_string(height);
  if (count == 1) return size;
  return std::to_string(count) + " windows of " + size + " side by side (" +
         std::to_string(stripWidth()) + " x " + std::to_string(height) + ")";
}

std::vector<std::uint8_t> toMemoryOrder(const Bits &bits, const Layout &layout) {
  const BitOrder &order = layout.order();
  if (order.lineAxis != LineAxis::Column) return placedBitByBit(bits, layout);
  const std::size_t lineBytes = static_cast<std::size_t>(layout.lineBytes());
  const std::size_t width = static_cast<std::size_t>(bits.width);
  const std::vector<std::uint8_t> paper(width, 1);
  // Eight landscape rows at a time make byte b of every memory line: packed
  // along the rows first (byte b of column x at packed[b * width + x]), then
  // put in place a line at a time.
  std::vector<std::uint8_t> packed(lineBytes * width);
  for (std::size_t b = 0; b < lineBytes; ++b) {
    const std::uint8_t *rows[kBitsPerByte];
    for (int bit = 0; bit < kBitsPerByte; ++bit) {
      const std::size_t y = b * kBitsPerByte + bit;
      rows[bit] = y < static_cast<std::size_t>(bits.height) ? &bits.white[y * width] : paper.data();
    }
    std::uint8_t *const out = &packed[b * width];
    // Eight columns at once: each byte of a word is 0 or 1, so shifting the
    // word by up to 7 moves every byte's bit within that byte.
    std::size_t x = 0;
    for (; x + sizeof(std::uint64_t) <= width; x += sizeof(std::uint64_t)) {
      std::uint64_t word = 0;
      for (const std::uint8_t *row : rows) {
        std::uint64_t eight;
        std::memcpy(&eight, row + x, sizeof eight);
        word = word << 1 | eight;
      }
      std::memcpy(out + x, &word, sizeof word);
    }
    for (; x < width; ++x) {
      unsigned byte = 0;
      for (const std::uint8_t *row : rows) byte = byte << 1 | row[x];
      out[x] = static_cast<std::uint8_t>(byte);
    }
  }
  std::vector<std::uint8_t> bytes(layout.totalBytes());
  // A plain pointer: byte stores through the vector would make the compiler
  // reload its start after every byte.
  const std::uint8_t *const from = packed.data();
  std::size_t x = 0;
  for (int index = 0; index < layout.count; ++index) {
    std::uint8_t *const picture = &bytes[static_cast<std::size_t>(index) * layout.pictureBytes()];
    for (int column = 0; column < layout.width; ++column, ++x) {
      std::uint8_t *const line =
          picture + static_cast<std::size_t>(lineOf(order, layout.width, column)) * lineBytes;
      for (std::size_t b = 0; b < lineBytes; ++b) line[b] = from[b * width + x];
    }
  }
  return bytes;
}

support::GrayPicture toLandscape(const std::vector<std::uint8_t> &bytes, const Layout &layout) {
  support::GrayPicture picture;
  picture.width = layout.stripWidth();
  picture.height = layout.height;
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  for (int index = 0; index < layout.count; ++index) {
    for (int y = 0; y < layout.height; ++y) {
      for (int x = 0; x < layout.width; ++x) {
        const BitPlace place = placeIn(layout, index, x, y);
        picture.pixels[static_cast<std::size_t>(y) * picture.width + index * layout.width + x] =
            (bytes[place.byte] & place.bit) != 0 ? kWhite : kBlack;
      }
    }
  }
  return picture;
}

}  // namespace imaging
