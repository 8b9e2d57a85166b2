/*
 * Converts between landscape pictures stored row by row and the panel's memory, where a memory
 * line holds one landscape column. toMemoryOrder packs pixels into bits and toLandscape unpacks
 * them; both locate a line through lineOf and take the top row as the highest bit, so a change to
 * one direction has to be made in the other too. Icon layouts leave early for the functions of
 * icon_order.h.
 */
#include "memory_order.h"

#include "2in13_epd.h"
#include "epd_part_window.h"
#include "icon_order.h"

namespace epd_image {
namespace {

constexpr std::uint8_t kWhite = 255;
constexpr std::uint8_t kBlack = 0;
constexpr int kBitsPerByte = 8;
constexpr int kFrameRows = EPD_WIDTH;

// The memory line that holds landscape column x of picture `index`.
std::size_t lineOf(const Layout &layout, int index, int x) {
  const EPD_LandscapeRect window = {0, 0, static_cast<std::uint16_t>(layout.width),
                                    static_cast<std::uint16_t>(layout.height)};
  // Frame lines run with x, while window lines are counted down from the window's first row, so
  // their columns lie in reverse.
  const int line = layout.destination == Destination::Frame
                       ? x
                       : static_cast<int>(EPD_Landscape_Window(window).firstRow) - x;
  return static_cast<std::size_t>(index) * layout.width + line;
}

// Row 0 gives 0x80, row 7 gives 0x01, and row 10 gives 0x20 in the next byte.
std::uint8_t bitOf(int y) { return static_cast<std::uint8_t>(0x80 >> (y % kBitsPerByte)); }

}  // namespace

Layout Layout::frame() { return {Destination::Frame, EPD_HEIGHT, kFrameRows, 1}; }

std::string Layout::describe() const {
  const std::string size = std::to_string(width) + " x " + std::to_string(height);
  if (count == 1) return size;
  return std::to_string(count) + " windows of " + size + " side by side (" +
         std::to_string(stripWidth()) + " x " + std::to_string(height) + ")";
}

std::vector<std::uint8_t> toMemoryOrder(const Bits &bits, const Layout &layout) {
  if (layout.destination == Destination::Icon) return toIconOrder(bits);
  std::vector<std::uint8_t> bytes(layout.totalBytes(), 0);
  const std::size_t rowStride = static_cast<std::size_t>(bits.width);
  for (int index = 0; index < layout.count; ++index) {
    for (int x = 0; x < layout.width; ++x) {
      std::uint8_t *line = &bytes[lineOf(layout, index, x) * layout.lineBytes()];
      // Down the landscape column: eight rows to a byte, the top one first.
      const std::uint8_t *pixel = &bits.white[static_cast<std::size_t>(index) * layout.width + x];
      // This reads eight rows for every byte of the line, so bits must be at least that tall.
      for (int b = 0; b < layout.lineBytes(); ++b) {
        unsigned byte = 0;
        for (int bit = 0; bit < kBitsPerByte; ++bit, pixel += rowStride) {
          // Earlier rows move up as later ones enter: white, six black, white becomes 0x81.
          byte = byte << 1 | (*pixel != 0);
        }
        line[b] = static_cast<std::uint8_t>(byte);
      }
    }
  }
  return bytes;
}

epd::GrayPicture toLandscape(const std::vector<std::uint8_t> &bytes, const Layout &layout) {
  if (layout.destination == Destination::Icon) {
    return fromIconOrder(bytes, layout.width, layout.height);
  }
  epd::GrayPicture picture;
  picture.width = layout.stripWidth();
  picture.height = layout.height;
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  for (int index = 0; index < layout.count; ++index) {
    for (int x = 0; x < layout.width; ++x) {
      const std::uint8_t *line = &bytes[lineOf(layout, index, x) * layout.lineBytes()];
      for (int y = 0; y < layout.height; ++y) {
        const bool white = (line[y / kBitsPerByte] & bitOf(y)) != 0;
        // Pictures stand side by side: column 3 of picture 1 at width 50 lands in strip column 53.
        picture.pixels[static_cast<std::size_t>(y) * picture.width + index * layout.width + x] =
            white ? kWhite : kBlack;
      }
    }
  }
  return picture;
}

}  // namespace epd_image
