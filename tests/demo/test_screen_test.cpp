// The demonstration screen on the emulated panel: what the panel receives and
// what its glass shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "console_capture.h"
#include "demo/demo.h"
#include "demo_picture.h"
#include "glass_reading.h"
#include "panel_emulator.h"
#include "panel_terms.h"
#include "reference_picture.h"
#include "rendered_screen.h"
#include "transactions.h"

namespace {

using namespace tests;
TEST(TestScreen, RendersTheSameFrameEveryTime) {
  const std::vector<std::uint8_t> first = renderedTestScreen();
  std::fill(image, image + kFrameBytes, 0x5A);
  EXPECT_EQ(renderedTestScreen(), first);
  // The shapes alone blacken 2461 pixels and the text adds more; the paper
  // stays mostly white.
  int blackPixels = 0;
  for (std::uint8_t byte : first) blackPixels += 8 - __builtin_popcount(byte);
  EXPECT_GT(blackPixels, 2461);
  EXPECT_LT(blackPixels, kFrameBytes * 8 / 4);
}

// The approved look of the screen, text included: the README's picture.
TEST(TestScreen, TheGlassMatchesTheReadmePicture) {
  support::GrayPicture picture;
  consoleLinesOf([&] { picture = tools::demo_picture::demoScreenPicture(); });
  ASSERT_FALSE(picture.pixels.empty());
  EXPECT_EQ(
      differenceFromReference(picture, EPD_DEMO_SCREEN_PNG, EPD_TEST_OUTPUT_DIR, "demo-screen",
                              "If the change is intended, run: cmake --preset default && "
                              "cmake --build --preset default --target demo_screen"),
      "");
}

TEST(TestScreen, ThePanelReceivesTheFrameAndOnlyCommandParametersBesides) {
  emulator::panel().powerOn(emulator::Settings{});
  consoleLinesOf([] { EPD_GPIO_Init(); });
  emulator::panel().recordBoardCalls(true);
  consoleLinesOf(Demo_TestScreen);
  const std::vector<Transaction> commands = transactionsOf(emulator::panel().boardCalls());

  // The initialisation for drawing output, one frame, a full refresh, deep sleep.
  const std::vector<Transaction> expected = {
      {0x12, {}},
      {0x01, {0xF9, 0x00, 0x00}},
      {0x11, {0x01}},
      {0x44, {0x00, 0x0F}},
      {0x45, {0xF9, 0x00, 0x00, 0x00}},
      {0x3C, {0x05}},
      {0x18, {0x80}},
      {0x4E, {0x00}},
      {0x4F, {0xF9, 0x00}},
      {0x24, std::vector<std::uint8_t>(image, image + kFrameBytes)},
      {0x22, {0xF7}},
      {0x20, {}},
      {0x10, {0x01}},
  };
  EXPECT_EQ(commands, expected);
}

TEST(TestScreen, TheGlassShowsTheFrameWithItsFirstRowOnTheLastLine) {
  emulator::panel().powerOn(emulator::Settings{});
  consoleLinesOf(Demo_Run);
  const std::vector<emulator::RefreshRecord> &refreshes = emulator::panel().refreshes();
  ASSERT_EQ(refreshes.size(), 3u);
  for (const emulator::RefreshRecord &refresh : refreshes) {
    EXPECT_EQ(refresh.kind, emulator::RefreshKind::Full);
  }
  const emulator::Frame glass = glassFrame(refreshes[1].glass);
  // The full initialisation writes from line 249 down; columns 122 to 127 (the
  // low six bits of each line's last byte) are not on the glass.
  constexpr std::uint8_t kGlassBitsOfLastByte = 0xC0;
  for (int row = 0; row < kLines; ++row) {
    for (int byte = 0; byte < kBytesPerLine; ++byte) {
      const std::uint8_t mask = byte == kLastByte ? kGlassBitsOfLastByte : 0xFF;
      const std::uint8_t shown = glass[frameOffset(kLastLine - row, byte)] & mask;
      ASSERT_EQ(shown, image[frameOffset(row, byte)] & mask)
          << "frame row " << row << ", byte " << byte;
    }
  }
  EXPECT_EQ(emulator::panel().state(), emulator::ControllerState::DeepSleep);
}

}  // namespace
