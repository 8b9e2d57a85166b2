// Icons from epd-image: the bytes --icon writes, read back by to-png, and the
// same picture on the frame when Gui_Draw_Icon draws the array.
#include <gtest/gtest.h>

#include "epd_gui.h"
#include "epd_icon.h"
#include "panel_terms.h"
#include "text_files.h"
#include "tool_run.h"

namespace {

using namespace tests;

TEST(EpdImageIcon, WritesRowsOfWholeBytesMostSignificantBitLeftmost) {
  // 10 x 2: the top row black but its last pixel, the bottom row white but
  // its first.
  support::GrayPicture picture{10, 2, std::vector<uint8_t>(20, 0)};
  picture.pixels[9] = 255;
  for (int x = 11; x < 20; ++x) picture.pixels[x] = 255;
  const std::string folder = scratchFolder("icon_bytes");
  ASSERT_TRUE(support::writeGrayPng(folder + "/in.png", picture));
  const ToolRun run = runTool({"to-source", folder + "/in.png", "--name", "tiny", "--icon", "10x2",
                               "-o", folder + "/tiny.c"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string source = fileText(folder + "/tiny.c");
  EXPECT_EQ(arrayBytes(source), (std::vector<uint8_t>{0x00, 0x40, 0x7F, 0xC0}));
  EXPECT_NE(source.find("--icon 10x2"), std::string::npos) << source;
}

TEST(EpdImageIcon, ToPngReadsTheIconBackAndGuiDrawIconDrawsIt) {
  const support::GrayPicture picture = asymmetricPicture(21, 13);
  const std::string folder = scratchFolder("icon_round_trip");
  ASSERT_TRUE(support::writeGrayPng(folder + "/in.png", picture));
  ASSERT_EQ(runTool({"to-source", folder + "/in.png", "--name", "icon", "--icon", "21x13", "-o",
                     folder + "/icon.c"})
                .status,
            0);
  const ToolRun back =
      runTool({"to-png", folder + "/icon.c", "--icon", "21x13", folder + "/out.png"});
  ASSERT_EQ(back.status, 0) << back.err;
  support::GrayPicture out;
  ASSERT_TRUE(support::readGrayPng(folder + "/out.png", out));
  EXPECT_EQ(out.pixels, picture.pixels);

  // Drawn at (30, 40) of a landscape frame set up as the demo's.
  const std::vector<uint8_t> icon = arrayBytes(fileText(folder + "/icon.c"));
  std::vector<uint8_t> frame(kFrameBytes, kWhite);
  Image_Init(frame.data(), kMemoryColumns, kLines, EPD_ROTATE_90, EPD_WHITE);
  Gui_Draw_Icon(30, 40, icon.data(), 21, 13);
  for (int y = 0; y < 13; ++y) {
    for (int x = 0; x < 21; ++x) {
      // Rotation 90 and mirror 1: drawing column x is buffer row x, row y bit y.
      const bool white = isWhiteAt(frame.data(), 30 + x, 40 + y);
      EXPECT_EQ(white, picture.pixels[y * 21 + x] != 0) << x << ", " << y;
    }
  }
}

TEST(EpdImageIcon, APictureOfAnotherSizeIsRefusedOrFitted) {
  const std::string folder = scratchFolder("icon_size");
  ASSERT_TRUE(support::writeGrayPng(folder + "/in.png", asymmetricPicture(30, 20)));
  const ToolRun refused =
      runTool({"to-source", folder + "/in.png", "--name", "i", "--icon", "24x24"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("is 30 x 20; the icon takes 24 x 24; --fit scales it"),
            std::string::npos)
      << refused.err;
  const ToolRun fitted =
      runTool({"to-source", folder + "/in.png", "--name", "i", "--icon", "24x24", "--fit"});
  ASSERT_EQ(fitted.status, 0) << fitted.err;
  EXPECT_EQ(arrayBytes(fitted.out).size(), 3u * 24u);
}

}  // namespace
