// Pictures in the bytes sent to the panel: a frame for the frame writes, a
// window (or a strip of windows back to back) for the window operations, an
// icon for Gui_Draw_Icon, each in its row of the bit orders (bit_orders.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bit_orders.h"
#include "panel_geometry.h"
#include "png_file.h"

namespace imaging {

enum class Destination { Frame, Window, Icon };

struct Layout {
  Destination destination = Destination::Frame;
  int width = 0;   // pixels across: a frame's or a window's memory lines
  int height = 0;  // pixels down: a frame's or window's pixels a line, a multiple of 8
  // Pictures of this size back to back (a strip of windows); 0 while a
  // strip's length is not yet known from its input.
  int count = 1;

  // The default panel's frame (250 x 128 on the 2.13-inch panel), or a row's.
  static Layout frame();
  static Layout frame(const FrameGeometry &geometry);
  const BitOrder &order() const;
  // An icon's lines are its rows.
  int lineBytes() const { return imaging::lineBytes(order(), width, height); }
  int lines() const { return lineCount(order(), width, height); }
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
support::GrayPicture toLandscape(const std::vector<std::uint8_t> &bytes, const Layout &layout);

}  // namespace imaging
