// An asymmetric picture made by epd-image reads the right way round on the
// emulated glass through each path it is made for.
#include <gtest/gtest.h>

#include "2in13_epd.h"
#include "glass_render.h"
#include "panel_emulator.h"
#include "tool_run.h"
#include "wire.h"

namespace {

constexpr int kGlassRows = 122;

std::vector<std::uint8_t> converted(const epd::GrayPicture &picture,
                                    const std::vector<std::string> &destination,
                                    const std::string &folder) {
  const std::string in = folder + "/in.png";
  EXPECT_TRUE(epd::writeGrayPng(in, picture));
  std::vector<std::string> args = {"to-source", in, "--name", "picture"};
  args.insert(args.end(), destination.begin(), destination.end());
  const ToolRun run = runTool(args);
  EXPECT_EQ(run.status, 0) << run.err;
  return arrayBytes(run.out);
}

// The glass picture's pixels in the area of the landscape picture placed at
// (left, top); rows past the glass are left out.
void expectOnGlass(const epd::GrayPicture &picture, int left, int top) {
  const epd::GrayPicture glass = epdemu::renderGlass(epdemu::panel().glass(), 1);
  int mismatches = 0;
  for (int y = 0; y < picture.height && top + y < kGlassRows; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      mismatches += glass.at(left + x, top + y) != picture.at(x, y);
    }
  }
  EXPECT_EQ(mismatches, 0);
}

class GlassOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    epdemu::panel().powerOn(epdemu::Settings{});
    EPD_GPIO_Init();
  }
};

TEST_F(GlassOrder, FrameThroughTheFrameWrites) {
  const epd::GrayPicture picture = asymmetricPicture(250, 128);
  const std::vector<std::uint8_t> frame =
      converted(picture, {"--frame"}, scratchFolder("glass_frame"));
  ASSERT_EQ(frame.size(), static_cast<std::size_t>(EPD_FRAME_BYTES));

  EPD_HW_Init();
  EPD_WhiteScreen_ALL(frame.data());
  expectOnGlass(picture, 0, 0);

  EPD_HW_Init();
  EPD_SetRAMValue_BaseMap(frame.data());
  expectOnGlass(picture, 0, 0);
}

// The window sequence a partial update sends, written out from the
// controller's behaviour: after the reset pulse the entry mode is the
// power-on one, lines filled upwards from the window's first line.
void writeWindow(int x, int y, const std::vector<std::uint8_t> &bytes, int lines, int pixels) {
  const auto low = [](int v) { return static_cast<std::uint8_t>(v & 0xFF); };
  const auto high = [](int v) { return static_cast<std::uint8_t>(v >> 8); };
  const int last = y + lines - 1;
  wire::resetPulse();
  wire::waitWhileBusy();  // the emulated controller ignores bytes while it leaves reset
  wire::command(0x3C, {0x80});
  wire::command(0x44, {low(x / 8), low(x / 8 + pixels / 8 - 1)});
  wire::command(0x45, {low(y), high(y), low(last), high(last)});
  wire::command(0x4E, {low(x / 8)});
  wire::command(0x4F, {low(y), high(y)});
  wire::command(0x24);
  wire::data(bytes);
  wire::command(0x22, {0xFF});
  wire::command(0x20);
  wire::waitWhileBusy();
}

TEST_F(GlassOrder, WindowThroughThePartialUpdate) {
  // 40 landscape columns of 24 rows: 40 memory lines of 24 pixels.
  const epd::GrayPicture picture = asymmetricPicture(40, 24);
  const std::vector<std::uint8_t> window =
      converted(picture, {"--window", "40x24"}, scratchFolder("glass_window"));
  // A white base in both memories: a partial refresh drives what differs.
  const std::vector<std::uint8_t> white(EPD_FRAME_BYTES, 0xFF);
  EPD_HW_Init();
  EPD_SetRAMValue_BaseMap(white.data());
  constexpr int kFirstColumn = 64;
  constexpr int kFirstLine = 100;
  writeWindow(kFirstColumn, kFirstLine, window, 40, 24);
  // Memory lines 100 to 139 are landscape columns 149 down to 110.
  expectOnGlass(picture, 249 - (kFirstLine + 40 - 1), kFirstColumn);
}

}  // namespace
