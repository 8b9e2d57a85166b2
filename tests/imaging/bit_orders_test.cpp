// The one table of bit orders against everything that places pixels in the
// panel's bytes: the conversion's fast packing, the drawing library's landscape
// frame, Gui_Draw_Icon, and the driver's partial windows, whose code works the
// orders out for itself.
#include "bit_orders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "2in13_epd.h"
#include "dither.h"
#include "epd_gui.h"
#include "epd_icon.h"
#include "epd_part_window.h"
#include "memory_order.h"
#include "tool_run.h"

namespace {

using imaging::BitOrder;
using imaging::BitPlace;
using imaging::Order;

constexpr int kFrameWidth = EPD_HEIGHT;
constexpr int kFrameHeight = EPD_WIDTH;
constexpr std::uint8_t kWhiteByte = 0xFF;

bool isBlack(const support::GrayPicture &picture, int x, int y) { return picture.at(x, y) == 0; }

// The picture's bytes as the table places them, pixel by pixel; bits that are
// no pixel stay as `padding` (all set or all clear).
std::vector<std::uint8_t> placedByTheTable(const support::GrayPicture &picture, Order order,
                                           std::uint8_t padding) {
  const BitOrder &row = imaging::bitOrder(order);
  const int w = picture.width;
  const int h = picture.height;
  std::vector<std::uint8_t> bytes(
      static_cast<std::size_t>(imaging::lineCount(row, w, h)) * imaging::lineBytes(row, w, h),
      padding);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const BitPlace place = imaging::placeOf(row, w, h, x, y);
      bytes[place.byte] = static_cast<std::uint8_t>(
          isBlack(picture, x, y) ? bytes[place.byte] & ~place.bit : bytes[place.byte] | place.bit);
    }
  }
  return bytes;
}

// Whether pixel (x, y) of the landscape frame is white, read by the table.
bool frameIsWhiteAt(const std::vector<std::uint8_t> &frame, int x, int y) {
  const BitPlace place =
      imaging::placeOf(imaging::bitOrder(Order::Frame), kFrameWidth, kFrameHeight, x, y);
  return (frame[place.byte] & place.bit) != 0;
}

support::GrayPicture cut(const support::GrayPicture &picture, int left, int top, int width,
                         int height) {
  support::GrayPicture part{width, height, {}};
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) part.pixels.push_back(picture.at(x, y));
  }
  return part;
}

imaging::Bits bitsOf(const support::GrayPicture &picture) {
  return imaging::toBits(picture, imaging::Quantise{});
}

TEST(BitOrders, TheConversionPacksEveryDestinationAsTheTablePlacesIt) {
  struct Case {
    const char *what;
    imaging::Layout layout;
    Order order;
  };
  const Case cases[] = {
      {"frame", imaging::Layout::frame(), Order::Frame},
      {"window 40 x 24", {imaging::Destination::Window, 40, 24, 1}, Order::Window},
      {"window 3 x 8", {imaging::Destination::Window, 3, 8, 1}, Order::Window},
      {"icon 21 x 13", {imaging::Destination::Icon, 21, 13, 1}, Order::Icon},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const support::GrayPicture picture = tests::asymmetricPicture(c.layout.width, c.layout.height);
    const std::uint8_t padding = c.order == Order::Icon ? 0 : kWhiteByte;
    EXPECT_EQ(imaging::toMemoryOrder(bitsOf(picture), c.layout),
              placedByTheTable(picture, c.order, padding));
  }
}

TEST(BitOrders, AStripOfWindowsIsItsWindowsBackToBack) {
  const support::GrayPicture strip = tests::asymmetricPicture(3 * 16, 8);
  std::vector<std::uint8_t> expected;
  for (int i = 0; i < 3; ++i) {
    const std::vector<std::uint8_t> window =
        placedByTheTable(cut(strip, i * 16, 0, 16, 8), Order::Window, kWhiteByte);
    expected.insert(expected.end(), window.begin(), window.end());
  }
  EXPECT_EQ(imaging::toMemoryOrder(bitsOf(strip), {imaging::Destination::Window, 16, 8, 3}),
            expected);
}

// The landscape set-up of the demo and the examples: Image_Init's rotation 90
// with its first mirror, one pixel at a time and a rectangle at a time.
TEST(BitOrders, TheDrawingLibrarysLandscapeFrameIsTheFrameOrder) {
  const support::GrayPicture picture = tests::asymmetricPicture(kFrameWidth, kFrameHeight);
  std::vector<std::uint8_t> drawn(EPD_FRAME_BYTES);
  Image_Init(drawn.data(), EPD_WIDTH, EPD_HEIGHT, EPD_ROTATE_90, EPD_WHITE);
  Gui_Clear(EPD_WHITE);
  for (int y = 0; y < kFrameHeight; ++y) {
    for (int x = 0; x < kFrameWidth; ++x) {
      if (isBlack(picture, x, y)) {
        Gui_SetPixel(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), EPD_BLACK);
      }
    }
  }
  EXPECT_EQ(drawn, placedByTheTable(picture, Order::Frame, kWhiteByte));

  // Rows 3 to 12 of columns 5 to 204: no byte boundary at either end.
  support::GrayPicture block{kFrameWidth, kFrameHeight,
                             std::vector<std::uint8_t>(EPD_FRAME_BYTES * 8, 255)};
  for (int y = 3; y < 13; ++y) {
    for (int x = 5; x < 205; ++x) block.pixels[static_cast<std::size_t>(y) * kFrameWidth + x] = 0;
  }
  Gui_Clear(EPD_WHITE);
  Gui_ClearWindows(5, 3, 205, 13, EPD_BLACK);
  EXPECT_EQ(drawn, placedByTheTable(block, Order::Frame, kWhiteByte));
}

TEST(BitOrders, GuiDrawIconReadsTheIconOrder) {
  const support::GrayPicture icon = tests::asymmetricPicture(21, 13);
  const std::vector<std::uint8_t> bytes = placedByTheTable(icon, Order::Icon, 0);
  std::vector<std::uint8_t> frame(EPD_FRAME_BYTES);
  Image_Init(frame.data(), EPD_WIDTH, EPD_HEIGHT, EPD_ROTATE_90, EPD_WHITE);
  Gui_Clear(EPD_WHITE);
  Gui_Draw_Icon(30, 40, bytes.data(), 21, 13);
  int mismatches = 0;
  for (int y = 0; y < kFrameHeight; ++y) {
    for (int x = 0; x < kFrameWidth; ++x) {
      const bool inIcon = x >= 30 && x < 51 && y >= 40 && y < 53;
      const bool white = !inIcon || !isBlack(icon, x - 30, y - 40);
      mismatches += frameIsWhiteAt(frame, x, y) != white;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// A window of the landscape frame: its data in the window order, its first
// line (the rectangle's right edge) at the memory line that the panel's
// memory order gives that column, its rows widened to whole bytes.
TEST(BitOrders, ThePartialWindowsAreTheWindowAndPanelMemoryOrders) {
  const support::GrayPicture picture = tests::asymmetricPicture(kFrameWidth, kFrameHeight);
  const std::vector<std::uint8_t> frame = placedByTheTable(picture, Order::Frame, kWhiteByte);
  const EPD_LandscapeRect rects[] = {
      {0, 0, 250, 128}, {110, 64, 40, 24}, {0, 5, 1, 1}, {249, 120, 1, 8}, {37, 13, 86, 38},
  };
  const BitOrder &memory = imaging::bitOrder(Order::PanelMemory);
  for (const EPD_LandscapeRect &rect : rects) {
    SCOPED_TRACE(std::to_string(rect.x) + "," + std::to_string(rect.y) + " " +
                 std::to_string(rect.width) + " x " + std::to_string(rect.height));
    const int top = rect.y / 8 * 8;
    const int bottom = std::min((rect.y + rect.height + 7) / 8 * 8, kFrameHeight);
    const int right = rect.x + rect.width;
    EPD_PartWindow window{};
    std::vector<std::uint8_t> data(EPD_FRAME_BYTES);
    ASSERT_TRUE(EPD_Part_Window(frame.data(), rect, &window, data.data(), data.size()));

    const std::vector<std::uint8_t> expected = placedByTheTable(
        cut(picture, rect.x, top, rect.width, bottom - top), Order::Window, kWhiteByte);
    data.resize(expected.size());
    EXPECT_EQ(data, expected);
    const std::size_t firstLine =
        imaging::placeOf(memory, kFrameWidth, kFrameHeight, right - 1, 0).byte /
        static_cast<std::size_t>(imaging::lineBytes(memory, kFrameWidth, kFrameHeight));
    EXPECT_EQ(window.y, firstLine);
    EXPECT_EQ(window.x, static_cast<unsigned>(top));
    EXPECT_EQ(window.lines, rect.width);
    EXPECT_EQ(window.pixels, static_cast<unsigned>(bottom - top));
  }
}

}  // namespace
