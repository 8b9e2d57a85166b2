// An asymmetric picture made by epd-image reads the right way round on the
// emulated glass through each path it is made for.
#include <gtest/gtest.h>

#include "2in13_epd.h"
#include "frame_conversion.h"
#include "glass_render.h"
#include "panel_emulator.h"
#include "panel_terms.h"
#include "tool_run.h"

namespace {

using namespace tests;

std::vector<std::uint8_t> converted(const support::GrayPicture &picture,
                                    const std::vector<std::string> &destination,
                                    const std::string &folder) {
  const std::string in = folder + "/in.png";
  EXPECT_TRUE(support::writeGrayPng(in, picture));
  std::vector<std::string> args = {"to-source", in, "--name", "picture"};
  args.insert(args.end(), destination.begin(), destination.end());
  const ToolRun run = runTool(args);
  EXPECT_EQ(run.status, 0) << run.err;
  return arrayBytes(run.out);
}

// The glass picture's pixels in the area of the landscape picture placed at
// (left, top); rows past the glass are left out.
void expectOnGlass(const support::GrayPicture &picture, int left, int top) {
  SCOPED_TRACE("at landscape " + std::to_string(left) + ", " + std::to_string(top));
  const support::GrayPicture glass = emulator::renderGlass(emulator::panel().glass(), 1);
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
    emulator::panel().powerOn(emulator::Settings{});
    EPD_GPIO_Init();
  }
};

TEST_F(GlassOrder, FrameThroughTheFrameWrites) {
  const support::GrayPicture picture = asymmetricPicture(kLandscapeWidth, kLandscapeHeight);
  const std::vector<std::uint8_t> frame =
      converted(picture, {"--frame"}, scratchFolder("glass_frame"));
  ASSERT_EQ(frame.size(), kFrameBytes);

  EPD_HW_Init();
  EPD_WhiteScreen_ALL(frame.data());
  expectOnGlass(picture, 0, 0);

  EPD_HW_Init();
  EPD_SetRAMValue_BaseMap(frame.data());
  expectOnGlass(picture, 0, 0);
}

TEST_F(GlassOrder, PortraitPictureReadsUprightInThePortraitView) {
  // 122 columns: the glass's, which the portrait view shows from its column 6.
  const support::GrayPicture picture = asymmetricPicture(kColumnsOnGlass, kLines);
  imaging::FrameConversion how;
  how.orientation = imaging::Orientation::Portrait;
  const imaging::ConvertedFrame frame = imaging::convertToFrame(picture, how);
  ASSERT_EQ(frame.status, imaging::FrameStatus::Done) << frame.problem;

  EPD_HW_Init();
  EPD_WhiteScreen_ALL(frame.bytes.data());
  const support::GrayPicture glass =
      emulator::renderGlass(emulator::panel().glass(), 1, emulator::View::Portrait);
  int mismatches = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      mismatches += glass.at(kHiddenColumns + x, y) != picture.at(x, y);
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// A window picture at landscape column `left`: its lines run right to left, so
// its first memory line is that of its right edge.
unsigned firstLine(int left, int width) { return static_cast<unsigned>(kLines - left - width); }

TEST_F(GlassOrder, WindowThroughTheWindowOperations) {
  // 40 landscape columns of 24 rows: 40 memory lines of 24 pixels.
  constexpr int kWidth = 40;
  constexpr int kHeight = 24;
  const support::GrayPicture picture = asymmetricPicture(kWidth, kHeight);
  const std::vector<std::uint8_t> window =
      converted(picture, {"--window", "40x24"}, scratchFolder("glass_window"));
  // A white base in both memories: a partial refresh drives what differs.
  const std::vector<std::uint8_t> white(kFrameBytes, 0xFF);
  EPD_HW_Init();
  EPD_SetRAMValue_BaseMap(white.data());

  constexpr int kTop = 64;
  constexpr int kLeft = 110;
  EPD_Dis_Part(kTop, firstLine(kLeft, kWidth), window.data(), kWidth, kHeight);
  expectOnGlass(picture, kLeft, kTop);

  // Five windows of one size, each opened one line before its y.
  const int lefts[5] = {0, 45, 90, 135, 180};
  unsigned y[5];
  for (int i = 0; i < 5; ++i) y[i] = firstLine(lefts[i], kWidth) + 1;
  const uint8_t *data = window.data();
  constexpr unsigned kRow = 16;
  EPD_Dis_Part_myself(kRow, y[0], data, kRow, y[1], data, kRow, y[2], data, kRow, y[3], data, kRow,
                      y[4], data, kWidth, kHeight);
  for (int left : lefts) expectOnGlass(picture, left, kRow);
}

}  // namespace
