// The real driver's initialisations and frame write, seen on the glass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "2in13_epd.h"
#include "glass_reading.h"
#include "panel_emulator.h"
#include "panel_terms.h"
#include "patterns.h"

namespace {

using namespace tests;
using emulator::panel;

struct InitCase {
  const char *name;
  void (*init)();
  int firstVisibleColumn;  // with the all-sources column set to 6
};

class DriverOnPanel : public ::testing::TestWithParam<InitCase> {};

// The frame's first row goes to memory line 249 (lines are filled from the
// bottom up), its first byte to the line's leftmost eight pixels.
TEST_P(DriverOnPanel, AFrameWriteShowsTheFrameWithItsFirstRowOnLine249) {
  emulator::Settings settings;
  settings.firstVisibleColumnAllSources = 6;
  panel().powerOn(settings);
  std::vector<std::uint8_t> frame(kFrameBytes, 0xFF);
  frame[0] = 0x00;
  frame[kFrameBytes - 1] = 0x0F;

  EPD_GPIO_Init();
  GetParam().init();
  EPD_WhiteScreen_ALL(frame.data());

  const emulator::Glass &glass = panel().glass();
  EXPECT_EQ(glassByte(kLastLine, 0), 0x00);
  EXPECT_EQ(glassByte(kLastLine, 1), 0xFF);
  EXPECT_EQ(glassByte(0, kLastByte), 0x0F);
  EXPECT_EQ(glassByte(0, 14), 0xFF);
  EXPECT_EQ(glass.firstVisibleColumn, GetParam().firstVisibleColumn);
  ASSERT_EQ(panel().refreshes().size(), 1u);
  EXPECT_EQ(panel().refreshes()[0].kind, emulator::RefreshKind::Full);
  EXPECT_TRUE(panel().warnings().empty()) << panel().warnings().front().text;
}

INSTANTIATE_TEST_SUITE_P(Driver, DriverOnPanel,
                         ::testing::Values(InitCase{"Full", EPD_HW_Init, 0},
                                           InitCase{"Gui", EPD_HW_Init_GUI, 6}),
                         [](const auto &testInfo) { return std::string(testInfo.param.name); });

emulator::Glass glassAfter(void (*init)(), void (*write)(const std::uint8_t *)) {
  panel().powerOn({});
  const std::vector<std::uint8_t> frame = patternFrame();
  EPD_GPIO_Init();
  init();
  write(frame.data());
  EXPECT_TRUE(panel().warnings().empty()) << panel().warnings().front().text;
  return panel().glass();
}

TEST(DriverOnPanelFast, AFastFrameShowsOnTheGlassExactlyAsTheSameFrameThroughDisplay) {
  const emulator::Glass full = glassAfter(EPD_HW_Init, EPD_Display);
  const emulator::Glass fast = glassAfter(EPD_HW_Init_Fast, EPD_WhiteScreen_ALL_Fast);
  ASSERT_EQ(panel().refreshes().back().kind, emulator::RefreshKind::Fast);
  EXPECT_TRUE(fast.sources == full.sources);
  EXPECT_EQ(fast.firstVisibleColumn, full.firstVisibleColumn);
}

// A program run keeps only the latest records; what the API shows of them is
// that latest one, in words made from it.
TEST(DriverOnPanelRecords, WithoutKeepingRecordsOnlyTheLatestOfEachIsShown) {
  emulator::Settings settings;
  settings.keepRecords = false;
  panel().powerOn(settings);
  EPD_GPIO_Init();
  EPD_HW_Init();
  EPD_WhiteScreen_White();
  ASSERT_EQ(panel().protocolLog().size(), 1u);  // read once early: not kept for later
  std::vector<std::uint8_t> frame(kFrameBytes, 0xFF);
  EPD_HW_Init_Fast();
  EPD_WhiteScreen_ALL_Fast(frame.data());
  EPD_DeepSleep();
  for (int i = 0; i < 3; ++i) Epaper_Write_Data(0xFF);  // into the sleeping panel: warned
  panel().flush();

  ASSERT_EQ(panel().refreshes().size(), 1u);
  EXPECT_EQ(panel().refreshes()[0].kind, emulator::RefreshKind::Fast);
  ASSERT_EQ(panel().protocolLog().size(), 1u);
  EXPECT_EQ(panel().protocolLog()[0].text, "0x10 deep sleep mode: 01 (mode 1, memories kept)");
  ASSERT_EQ(panel().warnings().size(), 1u);
  EXPECT_EQ(panel().warnings()[0].text.rfind("byte ignored: the controller is in deep sleep", 0),
            0u);
}

}  // namespace

namespace {

// Every update sequence our driver sends, as the log names it: the lines that
// select and run each activation, the same as before activations had names
// but for the busy lines' words.
TEST(DriverOnPanelSequences, EachActivationIsLoggedByWhatItDidWithoutAWarning) {
  panel().powerOn({});
  std::vector<std::uint8_t> frame(kFrameBytes, 0xFF);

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
  for (const emulator::LogLine &line : panel().protocolLog()) {
    if (line.text.find("0x22") != std::string::npos) activations.push_back(line.text);
  }
  const std::vector<std::string> expected = {
      "0x22 display update control 2: F7 (full refresh)",
      "busy for 3500.000 ms: full refresh (0x22 F7)",
      "0x22 display update control 2: B1 (read temperature, load waveform)",
      "busy for 100.000 ms: read temperature, load waveform (0x22 B1)",
      "0x22 display update control 2: 91 (load waveform for the temperature register)",
      "busy for 100.000 ms: load waveform for the temperature register (0x22 91)",
      "0x22 display update control 2: C7 (fast refresh)",
      "busy for 1617.000 ms: fast refresh (0x22 C7)",
      "0x22 display update control 2: F7 (full refresh)",
      "busy for 3500.000 ms: full refresh (0x22 F7)",
      "0x22 display update control 2: FF (partial refresh)",
      "busy for 690.000 ms: partial refresh (0x22 FF)",
  };
  EXPECT_EQ(activations, expected);
  EXPECT_TRUE(panel().warnings().empty()) << panel().warnings().front().text;
}

}  // namespace
