// Where each pixel of a landscape picture lives in the bytes sent to the panel.
//
// Frame: the frame writes fill memory from line 249 down, and the glass shows
// line 249 at the left, so landscape column x is line x of the frame (the
// drawing library's rotation 90, mirror 1). Window: the window operations
// start with a reset pulse, after which the controller fills lines upwards,
// so a window's lines run right to left: its line i holds landscape column
// width - 1 - i. In both, landscape row y is bit y of the line (most
// significant bit first), and a set bit is white.
#ifndef EPD_IMAGE_MEMORY_ORDER_H
#define EPD_IMAGE_MEMORY_ORDER_H

#include <cstdint>
#include <string>
#include <vector>

#include "png_file.h"

namespace epd_image {

// Icon: a picture for Gui_Draw_Icon, in the order icon_order.h says.
enum class Destination { Frame, Window, Icon };

struct Layout {
  Destination destination = Destination::Frame;
  int width = 0;   // landscape columns: memory lines
  int height = 0;  // landscape rows: pixels per memory line, a multiple of 8
  // Pictures of this size back to back (a strip of windows); 0 while a
  // strip's length is not yet known from its input.
  int count = 1;

  static Layout frame();
  // An icon's lines are its rows.
  int lineBytes() const { return destination == Destination::Icon ? (width + 7) / 8 : height / 8; }
  int lines() const { return destination == Destination::Icon ? height : width; }
  std::size_t pictureBytes() const { return static_cast<std::size_t>(lines()) * lineBytes(); }
  std::size_t totalBytes() const { return pictureBytes() * count; }
  // The landscape size of the whole input: count pictures side by side.
  int stripWidth() const { return width * count; }
  // "250 x 128", or "3 windows of 32 x 64 side by side (96 x 64)".
  std::string describe() const;
};

// One pixel a byte of a stripWidth() x height landscape picture, row-major,
// 1 for white, 0 for black (no other value).
struct Bits {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> white;

  bool at(int x, int y) const { return white[static_cast<std::size_t>(y) * width + x] != 0; }
};

// Rows below the bits, up to the layout's height, are white.
std::vector<std::uint8_t> toMemoryOrder(const Bits &bits, const Layout &layout);
// bytes must hold layout.totalBytes().
epd::GrayPicture toLandscape(const std::vector<std::uint8_t> &bytes, const Layout &layout);

}  // namespace epd_image

#endif
