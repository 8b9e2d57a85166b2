// The real driver's initialisations and frame write, seen on the glass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "2in13_epd.h"
#include "panel_emulator.h"

namespace {

using epdemu::panel;

struct InitCase {
  const char *name;
  void (*init)();
  int firstVisibleColumn;  // with the all-sources column set to 6
};

class DriverOnPanel : public ::testing::TestWithParam<InitCase> {};

// The frame's first row goes to memory line 249 (lines are filled from the
// bottom up), its first byte to the line's leftmost eight pixels.
TEST_P(DriverOnPanel, AFrameWriteShowsTheFrameWithItsFirstRowOnLine249) {
  epdemu::Settings settings;
  settings.firstVisibleColumnAllSources = 6;
  panel().powerOn(settings);
  std::vector<std::uint8_t> frame(EPD_FRAME_BYTES, 0xFF);
  frame[0] = 0x00;
  frame[EPD_FRAME_BYTES - 1] = 0x0F;

  EPD_GPIO_Init();
  GetParam().init();
  EPD_WhiteScreen_ALL(frame.data());

  const epdemu::Glass &glass = panel().glass();
  EXPECT_EQ(glass.pixels[249 * 16 + 0], 0x00);
  EXPECT_EQ(glass.pixels[249 * 16 + 1], 0xFF);
  EXPECT_EQ(glass.pixels[0 * 16 + 15], 0x0F);
  EXPECT_EQ(glass.pixels[0 * 16 + 14], 0xFF);
  EXPECT_EQ(glass.firstVisibleColumn, GetParam().firstVisibleColumn);
  ASSERT_EQ(panel().refreshes().size(), 1u);
  EXPECT_EQ(panel().refreshes()[0].kind, epdemu::RefreshKind::Full);
  EXPECT_TRUE(panel().warnings().empty()) << panel().warnings().front().text;
}

INSTANTIATE_TEST_SUITE_P(Driver, DriverOnPanel,
                         ::testing::Values(InitCase{"Full", EPD_HW_Init, 0},
                                           InitCase{"Gui", EPD_HW_Init_GUI, 6}),
                         [](const auto &testInfo) { return std::string(testInfo.param.name); });

// The fast initialisation sets no window: the software reset leaves the whole
// 22-byte-wide memory as the window, X and Y increasing, so a 16-byte-wide
// frame runs on over 22-byte lines from line 0.
TEST(DriverOnPanelFast, AFrameAfterTheFastInitialisationRunsOverTheResetWindow) {
  panel().powerOn({});
  std::vector<std::uint8_t> frame(EPD_FRAME_BYTES, 0xFF);
  frame[0] = 0x01;
  frame[22] = 0x02;
  frame[16] = 0x03;

  EPD_GPIO_Init();
  EPD_HW_Init_Fast();
  EPD_WhiteScreen_ALL_Fast(frame.data());

  const epdemu::Frame shown = panel().memory(epdemu::Ram::Shown);
  EXPECT_EQ(shown[0 * 16 + 0], 0x01);
  EXPECT_EQ(shown[1 * 16 + 0], 0x02);
  EXPECT_EQ(shown[0 * 16 + 15], 0xFF);
  EXPECT_NE(shown[1 * 16 + 0], 0x03) << "frame byte 16 went to column 16, off the panel";
  ASSERT_FALSE(panel().refreshes().empty());
  EXPECT_EQ(panel().refreshes().back().kind, epdemu::RefreshKind::Fast);
  EXPECT_EQ(panel().glass().pixels[16], 0x02);
  EXPECT_TRUE(panel().warnings().empty()) << panel().warnings().front().text;
}

}  // namespace

namespace {

// Every update sequence our driver sends, as the log names it: the lines that
// select and run each activation, the same as before activations had names
// but for the busy lines' words.
TEST(DriverOnPanelSequences, EachActivationIsLoggedByWhatItDidWithoutAWarning) {
  panel().powerOn({});
  std::vector<std::uint8_t> frame(EPD_FRAME_BYTES, 0xFF);

  EPD_GPIO_Init();
  EPD_HW_Init();
  EPD_Display(frame.data());
  EPD_HW_Init_Fast();
  EPD_WhiteScreen_ALL_Fast(frame.data());
  EPD_HW_Init();
  EPD_SetRAMValue_BaseMap(frame.data());
  EPD_Part_Update();
  EPD_DeepSleep();

  std::vector<std::string> activations;
  for (const epdemu::LogLine &line : panel().protocolLog()) {
    if (line.text.find("0x22") != std::string::npos) activations.push_back(line.text);
  }
  const std::vector<std::string> expected = {
      "0x22 display update control 2: F7 (full refresh)",
      "busy for 2000.000 ms: full refresh (0x22 F7)",
      "0x22 display update control 2: B1 (read temperature, load waveform)",
      "busy for 100.000 ms: read temperature, load waveform (0x22 B1)",
      "0x22 display update control 2: 91 (load waveform for the temperature register)",
      "busy for 100.000 ms: load waveform for the temperature register (0x22 91)",
      "0x22 display update control 2: C7 (fast refresh)",
      "busy for 1500.000 ms: fast refresh (0x22 C7)",
      "0x22 display update control 2: F7 (full refresh)",
      "busy for 2000.000 ms: full refresh (0x22 F7)",
      "0x22 display update control 2: FF (partial refresh)",
      "busy for 400.000 ms: partial refresh (0x22 FF)",
  };
  EXPECT_EQ(activations, expected);
  EXPECT_TRUE(panel().warnings().empty()) << panel().warnings().front().text;
}

}  // namespace
