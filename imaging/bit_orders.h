// The panel's bit orders: where pixel (x, y) of a picture lives in the bytes
// that go to the panel, one row per order. In every order the picture is cut
// into lines of whole bytes along one of its axes, a line holds the other axis
// from its start with the first pixel in the most significant bit, and a set
// bit is white.
//
// The conversion places every pixel by these rows. The drawing library's
// landscape frame (src/drawing/gui_fill.h), the driver's partial windows
// (src/epd_part_window.h) and the Python module's pasting of a box
// (python/epaper/panel.py) work it out in code of their own, for speed or for
// want of this header; tests/imaging/bit_orders_test.cpp and
// tests/python/pasting_test.py hold them to these rows.
#pragma once

#include <cstddef>
#include <cstdint>

namespace imaging {

enum class Order { Frame, Window, Icon, PanelMemory };

// The picture's axis that a line runs across: every column of the picture is
// one line (Column), or every row (Row).
enum class LineAxis { Column, Row };
// Line i holds column (or row) i, or the one i from the far end.
enum class LineRun { Forwards, Backwards };

struct BitOrder {
  Order order;
  LineAxis lineAxis;
  LineRun lineRun;
};

constexpr int kBitsPerByte = 8;
constexpr std::uint8_t kFirstPixelBit = 0x80;

constexpr BitOrder kBitOrders[] = {
    // The frame writes (EPD_WhiteScreen_ALL and the others), and the frame the
    // drawing library draws landscape (rotation 90, mirror X): line x is
    // landscape column x, its bits rows 0 to 127.
    {Order::Frame, LineAxis::Column, LineRun::Forwards},
    // The window operations (EPD_Dis_Part, EPD_Dis_Part_myself): they start
    // with a reset pulse, after which the controller fills lines upwards, so
    // a window's line i holds its landscape column width - 1 - i.
    {Order::Window, LineAxis::Column, LineRun::Backwards},
    // Gui_Draw_Icon: line y is row y, top row first; the bits past the width
    // in a row's last byte are not pixels.
    {Order::Icon, LineAxis::Row, LineRun::Forwards},
    // The controller's memory lines as their addresses count them (a
    // window's y): the frame writes fill them from line 249 down and the
    // glass shows line 249 at the left, so landscape column x of the whole
    // 250 x 128 memory is line 249 - x, for a frame and a window alike.
    {Order::PanelMemory, LineAxis::Column, LineRun::Backwards},
};

constexpr const BitOrder &bitOrder(Order order) { return kBitOrders[static_cast<int>(order)]; }

constexpr bool eachRowAtItsOrder() {
  int index = 0;
  for (const BitOrder &row : kBitOrders) {
    if (static_cast<int>(row.order) != index++) return false;
  }
  return true;
}
static_assert(eachRowAtItsOrder(), "bitOrder() finds a row by its order's value");

// A width x height picture's lines in the order, and the bytes of each.
constexpr int lineCount(const BitOrder &order, int width, int height) {
  return order.lineAxis == LineAxis::Column ? width : height;
}
constexpr int lineBytes(const BitOrder &order, int width, int height) {
  return ((order.lineAxis == LineAxis::Column ? height : width) + kBitsPerByte - 1) / kBitsPerByte;
}

// The line of `lines` that holds column (or row) `index`.
constexpr int lineOf(const BitOrder &order, int lines, int index) {
  return order.lineRun == LineRun::Forwards ? index : lines - 1 - index;
}

struct BitPlace {
  std::size_t byte;
  std::uint8_t bit;
};

// Where pixel (x, y) of a width x height picture lives.
constexpr BitPlace placeOf(const BitOrder &order, int width, int height, int x, int y) {
  const bool columns = order.lineAxis == LineAxis::Column;
  const int line = lineOf(order, lineCount(order, width, height), columns ? x : y);
  const int along = columns ? y : x;
  return {static_cast<std::size_t>(line) * lineBytes(order, width, height) + along / kBitsPerByte,
          static_cast<std::uint8_t>(kFirstPixelBit >> (along % kBitsPerByte))};
}

}  // namespace imaging
